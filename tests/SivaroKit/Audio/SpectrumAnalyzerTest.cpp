/*
 * Checks the analyzer in three layers: which FFT bins each band covers, the transform itself
 * against a slow direct sum, and the levels that analyze() gives for sines and silence. Levels
 * carry over from call to call within one analyzer, so the order of the calls in a test is part of
 * what it checks, and comparisons between separate inputs use separate analyzers.
 */
#include "Audio/SpectrumAnalyzer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <vector>

using sivaro::SpectrumAnalyzer;

namespace {

constexpr int kN = SpectrumAnalyzer::n;

// The default count fills exactly one analysis block; a smaller one makes a block that is too
// short.
std::vector<float> sine(double hz, double rate, double amplitude = 1.0, int count = kN)
{
    std::vector<float> out(static_cast<std::size_t>(count));
    for (int j = 0; j < count; ++j)
        out[std::size_t(j)] = float(amplitude * std::sin(2.0 * std::numbers::pi * hz * j / rate));
    return out;
}

const std::vector<float> kSilence(kN, 0.0f);

} // namespace

TEST(SpectrumAnalyzer, SixteenBandsAt48kHzStartAtTheListedBins)
{
    // A bin is 48000 / 2048 = 23.4375 Hz wide, and a band starts at its low edge divided by that,
    // rounded down: 58.2 Hz gives 2.48, so bin 2.
    const std::vector<int> firsts = {1, 2, 3, 5, 7, 11, 16, 23, 34, 49, 72, 104, 152, 221, 322, 469};
    for (int c = 0; c < 16; ++c) {
        const auto b = SpectrumAnalyzer::band(c, 16, 48000);
        EXPECT_EQ(b.first, firsts[std::size_t(c)]) << "band " << c;
        if (c + 1 < 16) {
            // `end` is one past the last bin, and a band holds at least one bin even if the next
            // one were to start at the same place.
            EXPECT_EQ(b.end, std::max(b.first + 1, firsts[std::size_t(c + 1)])) << "band " << c;
        }
    }
    EXPECT_EQ(SpectrumAnalyzer::band(15, 16, 48000).end, 682);

    // The edges grow by a constant factor from 40 to 16000 Hz, which is 400 times over 16 bands.
    // Band 8 is halfway, so it starts at 40 * sqrt(400) = 800 Hz.
    const std::vector<double> lowEdges = {40, 58.2, 84.6, 123.0};
    for (std::size_t c = 0; c < lowEdges.size(); ++c)
        EXPECT_NEAR(SpectrumAnalyzer::band(int(c), 16, 48000).low, lowEdges[c], 0.05);
    EXPECT_NEAR(SpectrumAnalyzer::band(15, 16, 48000).low, 11000, 50);
    EXPECT_NEAR(SpectrumAnalyzer::band(15, 16, 48000).high, 16000, 1e-6);
    const auto band8 = SpectrumAnalyzer::band(8, 16, 48000);
    EXPECT_NEAR(band8.low, 800, 1e-6);
    EXPECT_NEAR(band8.high, 1163, 1);
}

TEST(SpectrumAnalyzer, SixteenBandsAt44100HzEndWithBins510To742)
{
    const auto last = SpectrumAnalyzer::band(15, 16, 44100);
    EXPECT_NEAR(last.high, 16000, 1e-6);
    EXPECT_EQ(last.first, 510);
    // Bins are narrower at this rate, about 21.53 Hz, so 16000 Hz falls in bin 743, which is the
    // exclusive end.
    EXPECT_EQ(last.end, 743);
    int previousEnd = 1;
    for (int c = 0; c < 16; ++c) {
        const auto b = SpectrumAnalyzer::band(c, 16, 44100);
        EXPECT_GE(b.first, 1);
        EXPECT_GT(b.end, b.first) << "band " << c << " holds no bin";
        // The one bin of slack allows neighbours to share a bin, as may happen where low bands are
        // narrower than a bin.
        EXPECT_GE(b.first, previousEnd - 1) << "bands run upwards";
        previousEnd = b.end;
    }
}

TEST(SpectrumAnalyzer, TransformMatchesANaiveDft)
{
    // The fixed seed gives the same input on every run.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> uniform(-1.0f, 1.0f);
    std::vector<float> re(kN), im(kN);
    for (int j = 0; j < kN; ++j) {
        re[std::size_t(j)] = uniform(random);
        im[std::size_t(j)] = uniform(random);
    }

    std::vector<std::complex<double>> expected(kN);
    double largest = 0;
    for (int k = 0; k < kN; ++k) {
        std::complex<double> sum;
        for (int j = 0; j < kN; ++j) {
            // The angle repeats every kN steps, so taking the product modulo kN changes nothing
            // but keeps the angle small and the reference precise.
            const double angle = -2.0 * std::numbers::pi * double((std::int64_t(k) * j) % kN) / kN;
            sum += std::complex<double>(re[std::size_t(j)], im[std::size_t(j)]) * std::polar(1.0, angle);
        }
        expected[std::size_t(k)] = sum;
        largest = std::max(largest, std::abs(sum));
    }

    // Works in place and overwrites the input, which is why the reference sum is computed before
    // it.
    SpectrumAnalyzer::fft(std::span<float, kN>(re), std::span<float, kN>(im));

    double worst = 0;
    for (int k = 0; k < kN; ++k) {
        const std::complex<double> got(re[std::size_t(k)], im[std::size_t(k)]);
        worst = std::max(worst, std::abs(got - expected[std::size_t(k)]));
    }
    // The error is measured against the largest bin, as single-precision rounding grows with the
    // size of the whole spectrum and not of each bin.
    EXPECT_LT(worst / largest, 1e-3);
}

TEST(SpectrumAnalyzer, FullScaleSineAt1kHzDrivesBandEightToAboutOne)
{
    SpectrumAnalyzer analyzer(16);
    const auto& levels = analyzer.analyze(sine(1000, 48000), 48000, 0.85f);
    ASSERT_EQ(levels.size(), 16u);
    // 1000 Hz lies at bin 42.7, inside band 8 with its bins 34 to 48.
    EXPECT_NEAR(levels[8], 1.0f, 0.02f);
    // The Hann window's sidelobes fall fast: an octave and more away there is almost nothing.
    for (int c : {0, 1, 2, 3, 13, 14, 15})
        EXPECT_LT(levels[std::size_t(c)], 0.1f) << "band " << c;
    EXPECT_EQ(std::max_element(levels.begin(), levels.end()) - levels.begin(), 8);
}

TEST(SpectrumAnalyzer, LevelsFallByTheDecayAfterSilence)
{
    SpectrumAnalyzer analyzer(16);
    const float loud = analyzer.analyze(sine(1000, 48000), 48000, 0.5f)[8];
    // Silence adds nothing, so every call shows the held level times the decay: half after this
    // call, a quarter after the next.
    EXPECT_NEAR(analyzer.analyze(kSilence, 48000, 0.5f)[8], loud * 0.5f, 1e-6f);
    EXPECT_NEAR(analyzer.analyze(kSilence, 48000, 0.5f)[8], loud * 0.25f, 1e-6f);

    // A new block louder than the held level replaces it.
    const float fresh = analyzer.analyze(sine(1000, 48000, 0.5), 48000, 0.5f)[8];
    EXPECT_GT(fresh, loud * 0.25f);
}

TEST(SpectrumAnalyzer, DecayOfZeroShowsTheBlockAndDecayOfOneHoldsThePeak)
{
    SpectrumAnalyzer analyzer(4);
    analyzer.analyze(sine(1000, 48000), 48000, 0.0f);
    const auto& cleared = analyzer.analyze(kSilence, 48000, 0.0f);
    EXPECT_TRUE(std::all_of(cleared.begin(), cleared.end(), [](float v) { return v == 0.0f; }));

    // Kept as a copy, so the next call cannot change what it is compared with.
    const std::vector<float> peak = analyzer.analyze(sine(1000, 48000), 48000, 1.0f);
    EXPECT_EQ(analyzer.analyze(kSilence, 48000, 1.0f), peak);
}

TEST(SpectrumAnalyzer, DecayAboveOneNeverPushesALevelPastOne)
{
    SpectrumAnalyzer analyzer(16);
    // A factor of 3 would raise a held level 243-fold over the five silent calls if nothing
    // limited it.
    analyzer.analyze(sine(1000, 48000, 0.5), 48000, 3.0f);
    for (int i = 0; i < 5; ++i) {
        for (float level : analyzer.analyze(kSilence, 48000, 3.0f)) {
            EXPECT_GE(level, 0.0f);
            EXPECT_LE(level, 1.0f);
        }
    }
}

TEST(SpectrumAnalyzer, ZeroBandsGiveAnEmptyList)
{
    SpectrumAnalyzer analyzer(0);
    EXPECT_EQ(analyzer.bands(), 0);
    EXPECT_TRUE(analyzer.analyze(sine(1000, 48000), 48000, 0.85f).empty());
}

TEST(SpectrumAnalyzer, OnlyTheFirst2048SamplesAreAnalysed)
{
    std::vector<float> longer = sine(1000, 48000);
    longer.resize(3 * kN, 1.0f); // a full-scale DC tail, which would light the lowest band
    SpectrumAnalyzer a(16), b(16);
    EXPECT_EQ(a.analyze(longer, 48000, 0.85f), b.analyze(sine(1000, 48000), 48000, 0.85f));
}

TEST(SpectrumAnalyzer, ShortBlockOrMissingRateKeepsThePreviousLevels)
{
    SpectrumAnalyzer analyzer(16);
    const std::vector<float> before = analyzer.analyze(sine(1000, 48000), 48000, 0.85f);
    // One sample too few. The decay of 0 would clear the levels if the block were accepted, so
    // equal levels prove that it was left out.
    EXPECT_EQ(analyzer.analyze(sine(1000, 48000, 1.0, kN - 1), 48000, 0.0f), before);
    EXPECT_EQ(analyzer.analyze(kSilence, 0.0, 0.0f), before);
    EXPECT_EQ(analyzer.analyze(kSilence, -48000.0, 0.0f), before);
    // NaN compares false with everything, so a plain check for a rate of zero or less would let it
    // through.
    EXPECT_EQ(analyzer.analyze(kSilence, std::nan(""), 0.0f), before);
}
