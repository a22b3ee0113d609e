#pragma once

#include <span>
#include <vector>

namespace sivaro {

// Turns a block of mono output samples into a few logarithmically spaced band levels in 0..1
// with a peak-hold decay, for the bar display of the now-playing view. Everything it works on is
// allocated at construction; one owner calls it from one thread, so it takes no lock.
class SpectrumAnalyzer final {
public:
    // The transform size, fixed: the display's bin ranges are worked out for it.
    static constexpr int n = 2048;

    // Where one band lies: its edges in hertz and its bins first .. end - 1.
    struct Band {
        double low = 0;
        double high = 0;
        int first = 0;
        int end = 0;
    };

    // A negative band count is taken as 0, which gives an empty list of levels.
    explicit SpectrumAnalyzer(int bands);

    [[nodiscard]] int bands() const { return bands_; }

    // Analyses the first n samples and returns the new levels, each the larger of the block's
    // level and the previous level times decay, never above 1. A block shorter than n or a rate
    // that is not a positive number leaves the previous levels as they are.
    const std::vector<float>& analyze(std::span<const float> samples, double sampleRate, float decay);

    // Band c (0 <= c < bands, bands > 0) of `bands` geometric bands from 40 Hz up to 95 % of the Nyquist frequency (at most
    // 16 kHz). Every band holds at least one bin unless the rate is too low for the bands to fit,
    // and bin 0 (DC) never belongs to a band.
    [[nodiscard]] static Band band(int c, int bands, double sampleRate);

    // The forward, unnormalised radix-2 transform that analyze runs in place on its buffers.
    // Twiddles advance by repeated multiplication from one sine/cosine pair per stage, so it needs
    // no tables.
    static void fft(std::span<float, n> re, std::span<float, n> im);

private:
    int bands_;
    std::vector<float> window_;
    std::vector<float> re_;
    std::vector<float> im_;
    std::vector<float> levels_;
};

} // namespace sivaro
