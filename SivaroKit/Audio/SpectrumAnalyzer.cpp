#include "Audio/SpectrumAnalyzer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace sivaro {

namespace {

constexpr double kLowestHz = 40.0;
constexpr double kHighestHz = 16000.0;
constexpr int kHalf = SpectrumAnalyzer::n / 2;
// A full-scale sine centred on a bin reaches about this magnitude through the Hann window.
constexpr float kFullScale = 512.0f;
constexpr float kFloor = 1e-9f;
constexpr float kRangeDb = 60.0f;

// The bin that frequency hz falls in, truncated toward zero and kept within the usable bins so
// that an absurd rate cannot overflow the conversion.
double binOf(double hz, double sampleRate)
{
    return std::clamp(std::trunc(hz / sampleRate * SpectrumAnalyzer::n), 0.0, double(kHalf));
}

} // namespace

SpectrumAnalyzer::SpectrumAnalyzer(int bands)
    : bands_(std::max(bands, 0))
    , window_(n)
    , re_(n)
    , im_(n)
    , levels_(std::size_t(bands_))
{
    // Symmetric Hann: both end entries are 0.
    for (int j = 0; j < n; ++j)
        window_[std::size_t(j)] = float(0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * j / (n - 1)));
}

SpectrumAnalyzer::Band SpectrumAnalyzer::band(int c, int bands, double sampleRate)
{
    const double top = std::min(0.5 * sampleRate * 0.95, kHighestHz);
    const double base = top / kLowestHz;
    Band b;
    b.low = kLowestHz * std::pow(base, double(c) / bands);
    b.high = kLowestHz * std::pow(base, double(c + 1) / bands);
    b.first = int(std::max(1.0, binOf(b.low, sampleRate)));
    b.end = int(std::min(double(kHalf), std::max(b.first + 1.0, binOf(b.high, sampleRate))));
    return b;
}

void SpectrumAnalyzer::fft(std::span<float, n> re, std::span<float, n> im)
{
    // Bit-reversal permutation, the reversed index kept incrementally.
    for (int i = 1, j = 0; i < n; ++i) {
        int bit = n >> 1;
        for (; (j & bit) != 0; bit >>= 1)
            j ^= bit;
        j |= bit;
        if (i < j) {
            std::swap(re[std::size_t(i)], re[std::size_t(j)]);
            std::swap(im[std::size_t(i)], im[std::size_t(j)]);
        }
    }

    for (int len = 2; len <= n; len <<= 1) {
        const float theta = -2.0f * std::numbers::pi_v<float> / float(len);
        const float stepRe = std::cos(theta);
        const float stepIm = std::sin(theta);
        const int half = len / 2;
        for (int s = 0; s < n; s += len) {
            float wRe = 1.0f;
            float wIm = 0.0f;
            for (int k = 0; k < half; ++k) {
                const auto a = std::size_t(s + k);
                const auto b = std::size_t(s + k + half);
                const float tRe = wRe * re[b] - wIm * im[b];
                const float tIm = wRe * im[b] + wIm * re[b];
                re[b] = re[a] - tRe;
                im[b] = im[a] - tIm;
                re[a] += tRe;
                im[a] += tIm;
                const float nextRe = wRe * stepRe - wIm * stepIm;
                wIm = wRe * stepIm + wIm * stepRe;
                wRe = nextRe;
            }
        }
    }
}

const std::vector<float>& SpectrumAnalyzer::analyze(std::span<const float> samples, double sampleRate, float decay)
{
    if (samples.size() < std::size_t(n) || !(sampleRate > 0.0) || !std::isfinite(sampleRate))
        return levels_;

    for (std::size_t j = 0; j < std::size_t(n); ++j) {
        re_[j] = samples[j] * window_[j];
        im_[j] = 0.0f;
    }
    fft(std::span<float, n>(re_), std::span<float, n>(im_));

    for (int c = 0; c < bands_; ++c) {
        const Band b = band(c, bands_, sampleRate);
        float peak = 0.0f;
        for (int k = b.first; k < b.end; ++k) {
            const auto i = std::size_t(k);
            peak = std::max(peak, std::sqrt(re_[i] * re_[i] + im_[i] * im_[i]) / kFullScale);
        }
        const float v = peak + kFloor;
        const float level = (20.0f * std::log10(v) + kRangeDb) / kRangeDb;
        // Written so that a non-finite sample or decay falls back to the block's own level or 0
        // instead of leaving a level outside 0..1.
        const float fresh = level > 0.0f ? std::min(level, 1.0f) : 0.0f;
        const float held = levels_[std::size_t(c)] * decay;
        levels_[std::size_t(c)] = std::min(held > fresh ? held : fresh, 1.0f);
    }
    return levels_;
}

} // namespace sivaro
