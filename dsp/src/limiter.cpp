#include "limiter.h"

#include <algorithm>
#include <cmath>

namespace sivaro::dsp {

namespace {

// Disabled, a gain this close to unity passes the signal bit for bit.
constexpr double kUnityGain = 0.999999;

} // namespace

void Limiter::configure(double sampleRate)
{
    m_release = std::exp(-1.0 / (kReleaseSeconds * sampleRate));
    reset();
}

void Limiter::reset()
{
    m_delay.fill(0.0f);
    m_index = 0;
    m_heldGain = 1.0;
    m_holdRemaining = 0;
    m_gain = 1.0;
}

void Limiter::process(float& left, float& right, bool enabled)
{
    const double peak = std::max(std::fabs(static_cast<double>(left)), std::fabs(static_cast<double>(right)));
    const double wanted = enabled && peak > kThreshold ? kThreshold / peak : 1.0;

    // A new or deeper reduction is held for the look-ahead, so the gain cannot rise again
    // before the peak that caused it has left the delay.
    double target;
    if (m_heldGain >= wanted) {
        m_heldGain = wanted;
        m_holdRemaining = kLookAheadFrames;
        target = wanted;
    } else if (m_holdRemaining > 0) {
        --m_holdRemaining;
        target = m_heldGain;
    } else {
        m_heldGain = wanted;
        target = wanted;
    }

    const double coefficient = m_gain <= target ? m_release : kAttack;
    m_gain = coefficient * m_gain + (1.0 - coefficient) * target;

    float* slot = &m_delay[static_cast<std::size_t>(2 * m_index)];
    const float delayedLeft = slot[0];
    const float delayedRight = slot[1];
    slot[0] = left;
    slot[1] = right;
    if (++m_index == kLookAheadFrames)
        m_index = 0;

    if (!enabled && m_gain > kUnityGain) {
        left = delayedLeft;
        right = delayedRight;
        return;
    }
    left = static_cast<float>(std::clamp(delayedLeft * m_gain, -kCeiling, kCeiling));
    right = static_cast<float>(std::clamp(delayedRight * m_gain, -kCeiling, kCeiling));
}

} // namespace sivaro::dsp
