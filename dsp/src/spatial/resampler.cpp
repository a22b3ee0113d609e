#include "spatial/resampler.h"

#include <cmath>
#include <numbers>
#include <numeric>

namespace sivaro::dsp {

namespace {

// Zero crossings of the sinc kept on each side, counted at the lower of the two rates.
constexpr int kZeroCrossings = 24;

double sinc(double x)
{
    if (x == 0.0)
        return 1.0;
    const double px = std::numbers::pi * x;
    return std::sin(px) / px;
}

}  // namespace

Resampler::Resampler(int fromRate, int toRate)
{
    const int divisor = std::gcd(fromRate, toRate);
    m_up = toRate / divisor;
    m_down = fromRate / divisor;
    // The pass band relative to the input rate: a full band when upsampling.
    const double cutoff = std::min(1.0, static_cast<double>(m_up) / m_down);
    m_halfTaps = static_cast<int>(std::ceil(kZeroCrossings / cutoff));

    const int taps = 2 * m_halfTaps;
    m_bank.resize(static_cast<std::size_t>(m_up) * static_cast<std::size_t>(taps));
    for (int phase = 0; phase < m_up; ++phase) {
        // Output instants with this phase lie `fraction` input samples after an input sample.
        const double fraction = static_cast<double>(phase) / m_up;
        for (int t = 0; t < taps; ++t) {
            const double offset = fraction - static_cast<double>(t - m_halfTaps + 1);
            const double window = 0.5 * (1.0 + std::cos(std::numbers::pi * offset / m_halfTaps));
            const double value = std::abs(offset) < m_halfTaps ? cutoff * sinc(cutoff * offset) * window : 0.0;
            m_bank[static_cast<std::size_t>(phase * taps + t)] = value;
        }
    }
}

std::size_t Resampler::outputFrames(std::size_t inputFrames) const
{
    const std::size_t up = static_cast<std::size_t>(m_up);
    const std::size_t down = static_cast<std::size_t>(m_down);
    return (inputFrames * up + down - 1) / down;
}

std::vector<float> Resampler::process(std::span<const float> input) const
{
    std::vector<float> output(outputFrames(input.size()));
    const int taps = 2 * m_halfTaps;
    const long long inputFrames = static_cast<long long>(input.size());
    for (std::size_t j = 0; j < output.size(); ++j) {
        const long long position = static_cast<long long>(j) * m_down;
        const long long base = position / m_up;  // the input sample at or before the instant
        const int phase = static_cast<int>(position % m_up);
        const double* coefficients = &m_bank[static_cast<std::size_t>(phase * taps)];
        double sum = 0.0;
        for (int t = 0; t < taps; ++t) {
            const long long i = base + t - m_halfTaps + 1;
            if (i >= 0 && i < inputFrames)
                sum += coefficients[t] * static_cast<double>(input[static_cast<std::size_t>(i)]);
        }
        output[j] = static_cast<float>(sum);
    }
    return output;
}

}  // namespace sivaro::dsp
