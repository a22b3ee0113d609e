/*
 * Sends the mono sum through a pre-delay into four damped delay lines that feed back into each
 * other through a mixing matrix, and outputs only the wet signal. configure allocates for the
 * largest size, so a later preset change merely sets lengths and coefficients. A change while the
 * reverb is audible first fades the wet level to zero; process then clears the lines, applies the
 * waiting preset and fades it in.
 */
#include "reverb.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sivaro::dsp {

namespace {

struct PresetValues {
    double dampingHz;
    double decaySeconds;
    double sizeFactor;
    double preDelaySeconds;
    float wetLevel;
};

// Rows are indexed by the preset's value, so their order matters. The first has no wet level,
// which lets process skip the lines.
constexpr std::array<PresetValues, 6> kPresets { {
    { 6000.0, 0.5, 1.0, 0.0, 0.0f },
    { 6500.0, 0.6, 0.7, 0.008, 0.16f },
    { 4500.0, 1.8, 1.4, 0.022, 0.20f },
    { 7500.0, 1.1, 1.1, 0.015, 0.22f },
    { 7000.0, 0.35, 0.55, 0.004, 0.10f },
    { 6000.0, 0.75, 0.85, 0.010, 0.15f },
} };

// Mutually prime lengths at 48 kHz, so that the lines' echoes do not pile up on one period.
constexpr std::array<double, Reverb::kLineCount> kBaseLengths { 1427.0, 1637.0, 1813.0, 1979.0 };
// Has to be at least the largest size factor in the table, because it fixes the capacity that
// apply clamps the lengths to.
constexpr double kLargestSizeFactor = 1.4;
constexpr double kLongestPreDelaySeconds = 0.03;
constexpr double kFadeSeconds = 0.05;
constexpr double kReferenceRate = 48000.0;
// Decaying filter states are set to zero below this, well before they reach the slow subnormal
// float range.
constexpr float kFlushFloor = 1e-25f;

// The result indexes the preset table, so a value outside 1..5 must not get past here.
ReverbPreset normalised(ReverbPreset preset)
{
    const auto value = static_cast<int32_t>(preset);
    return value >= 1 && value <= 5 ? preset : ReverbPreset::none;
}

} // namespace

void Reverb::configure(double sampleRate)
{
    m_sampleRate = sampleRate;
    const double scale = sampleRate / kReferenceRate;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const auto capacity = static_cast<std::size_t>(std::floor(kLargestSizeFactor * kBaseLengths[i] * scale)) + 8;
        m_lines[i].samples.assign(capacity, 0.0f);
    }
    m_preDelay.samples.assign(static_cast<std::size_t>(std::floor(kLongestPreDelaySeconds * sampleRate)) + 8, 0.0f);
    // The step is sized for a full travel from 0 to 1; a wet level of 0.20 is reached in a fifth
    // of that time, 10 ms.
    m_wetStep = static_cast<float>(1.0 / (kFadeSeconds * sampleRate));
    m_preset = ReverbPreset::none;
    m_pendingPreset = ReverbPreset::none;
    m_changePending = false;
    m_wet = 0.0f;
    m_wetTarget = 0.0f;
    for (DelayLine& line : m_lines)
        line.index = 0;
    m_preDelay.index = 0;
    apply(ReverbPreset::none);
    clearLines();
}

void Reverb::setPreset(ReverbPreset preset)
{
    preset = normalised(preset);
    // During a fade-out the request is compared with the waiting preset, so repeating it changes
    // nothing, while a different one replaces it.
    if (m_changePending ? preset == m_pendingPreset : preset == m_preset)
        return;
    if (m_wet > 0.0f) {
        m_pendingPreset = preset;
        m_changePending = true;
        m_wetTarget = 0.0f;
        return;
    }
    m_changePending = false;
    clearLines();
    apply(preset);
}

// The preset, the wet level and a waiting change stay as they are, so a running fade continues
// over emptied lines.
void Reverb::reset() { clearLines(); }

void Reverb::apply(ReverbPreset preset)
{
    m_preset = preset;
    const PresetValues& values = kPresets[static_cast<std::size_t>(preset)];
    const double rate = m_sampleRate;
    m_dampingCoefficient = static_cast<float>(std::exp(-2.0 * std::numbers::pi * values.dampingHz / rate));
    const double scale = values.sizeFactor * rate / kReferenceRate;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        DelayLine& line = m_lines[i];
        const int capacity = static_cast<int>(line.samples.size());
        line.length = std::clamp(static_cast<int>(std::floor(kBaseLengths[i] * scale)), 16, capacity - 1);
        line.index %= line.length;
        // One trip round a line loses length / (T60 x rate) of the 60 dB decay.
        m_feedback[i] = static_cast<float>(std::pow(10.0, -3.0 * line.length / (values.decaySeconds * rate)));
    }
    const int preDelayCapacity = static_cast<int>(m_preDelay.samples.size());
    // The minimum of 1 also keeps the remainder below from dividing by zero when a preset has no
    // pre-delay.
    m_preDelay.length
        = std::clamp(static_cast<int>(std::floor(values.preDelaySeconds * rate)), 1, preDelayCapacity - 1);
    m_preDelay.index %= m_preDelay.length;
    m_wetTarget = values.wetLevel;
}

void Reverb::clearLines()
{
    for (DelayLine& line : m_lines) {
        std::fill(line.samples.begin(), line.samples.end(), 0.0f);
        line.index = 0;
    }
    std::fill(m_preDelay.samples.begin(), m_preDelay.samples.end(), 0.0f);
    m_preDelay.index = 0;
    m_damping.fill(0.0f);
}

void Reverb::process(float inLeft, float inRight, float& outLeft, float& outRight)
{
    m_wet = m_wet < m_wetTarget ? std::min(m_wet + m_wetStep, m_wetTarget) : std::max(m_wet - m_wetStep, m_wetTarget);

    // Clearing is inaudible only at zero wet level. apply then raises the target, so the test
    // below lets this frame run the new lines.
    if (m_changePending && m_wet <= 0.0f) {
        m_changePending = false;
        clearLines();
        apply(m_pendingPreset);
    }
    if (m_wet <= 0.0f && m_wetTarget <= 0.0f) {
        outLeft = 0.0f;
        outRight = 0.0f;
        return;
    }

    const float excitation = 0.5f * m_preDelay.read();
    m_preDelay.writeAndAdvance((inLeft + inRight) * 0.5f);

    std::array<float, kLineCount> g;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const float y = m_lines[i].read();
        float& state = m_damping[i];
        state = y + m_dampingCoefficient * (state - y);
        if (std::fabs(state) < kFlushFloor)
            state = 0.0f;
        g[i] = state * m_feedback[i];
    }
    const auto [a, b, c, d] = g;
    // The matrix is orthogonal: a alone at 1 puts 0.5 into each line, and four times 0.25 is the
    // same energy. Only the feedback factors and the damping therefore make the tail decay.
    m_lines[0].writeAndAdvance(0.5f * (a + b + c + d) + excitation);
    m_lines[1].writeAndAdvance(0.5f * (a - b + c - d) - excitation);
    m_lines[2].writeAndAdvance(0.5f * (a + b - c - d) + excitation);
    m_lines[3].writeAndAdvance(0.5f * (a - b - c + d) - excitation);

    outLeft = (a + c) * m_wet;
    outRight = (b + d) * m_wet;
}

} // namespace sivaro::dsp
