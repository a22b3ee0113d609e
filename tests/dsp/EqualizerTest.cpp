/*
 * Checks the equalizer through the coefficients its sections hold and the samples it returns. The
 * tests configure first, then set gains, then call beginFrame once per frame, because a new gain
 * reaches its curve over 256 such calls. Sections 0 to kBandCount - 1 belong to the bands, and
 * section kBandCount holds the bass shelf.
 */
#include "equalizer.h"

#include <gtest/gtest.h>

#include <cmath>

using sivaro::dsp::Biquad;
using sivaro::dsp::BiquadCoefficients;
using sivaro::dsp::Equalizer;
using sivaro::dsp::kEqFrequenciesHz;

TEST(Equalizer, BandChangeReachesItsCurveAfterExactly256Frames)
{
    Equalizer equalizer;
    equalizer.configure(48000);
    equalizer.setBandGainDb(2, 6.0);
    const BiquadCoefficients target = Biquad::peaking(48000, 910, 6.0, 1.0);
    // Frames 1 to 255 must still differ from the target, so a ramp that ends early fails here. The
    // 256th call must land on it exactly, with no rounding left over.
    for (int frame = 1; frame < 256; ++frame) {
        equalizer.beginFrame();
        ASSERT_NE(equalizer.section(2).coefficients(), target) << frame;
    }
    equalizer.beginFrame();
    EXPECT_EQ(equalizer.section(2).coefficients(), target);
}

TEST(Equalizer, GainsAreClampedAndOutOfRangeBandsIgnored)
{
    struct Case {
        std::size_t section;
        double requested;
        BiquadCoefficients expected;
    };
    const double rate = 44100;
    // Finite gains clamp to 12 dB either way: 30 becomes 12 and -40 becomes -12. The bass does not
    // go below zero, so -3 stays flat. NaN and infinity also give the flat default, so infinity is
    // not treated as a large gain.
    const Case cases[] = {
        { 0, 30.0, Biquad::peaking(rate, 60, 12, 1) },
        { 4, -40.0, Biquad::peaking(rate, 14000, -12, 1) },
        { 1, std::nan(""), BiquadCoefficients {} },
        { 5, -3.0, BiquadCoefficients {} },
        { 5, 20.0, Biquad::lowShelf(rate, 100, 12) },
        { 5, INFINITY, BiquadCoefficients {} },
    };
    for (const Case& c : cases) {
        Equalizer equalizer;
        equalizer.configure(rate);
        if (c.section == Equalizer::kBandCount)
            equalizer.setBassDb(c.requested);
        else
            equalizer.setBandGainDb(c.section, c.requested);
        for (int frame = 0; frame < 256; ++frame)
            equalizer.beginFrame();
        EXPECT_EQ(equalizer.section(c.section).coefficients(), c.expected) << c.section << " " << c.requested;
    }
}

TEST(Equalizer, BandIndexPastTheLastLeavesEverySectionFlat)
{
    Equalizer equalizer;
    equalizer.configure(48000);
    // This index is the bass shelf's in section(), so a missing range check could write there. The
    // loop below therefore runs up to and including kBandCount.
    equalizer.setBandGainDb(Equalizer::kBandCount, 12.0);
    equalizer.setBandGainDb(1000, 12.0);
    for (int frame = 0; frame < 256; ++frame)
        equalizer.beginFrame();
    for (std::size_t section = 0; section <= Equalizer::kBandCount; ++section)
        EXPECT_EQ(equalizer.section(section).coefficients(), BiquadCoefficients {}) << section;
}

TEST(Equalizer, FlatBandsPassTheSignalBitForBit)
{
    Equalizer equalizer;
    equalizer.configure(96000);
    for (int n = 0; n < 1000; ++n) {
        const float x = static_cast<float>(std::sin(n * 0.37) * 0.9);
        equalizer.beginFrame();
        ASSERT_EQ(equalizer.process(x, n % 2), x);
    }
}

TEST(Equalizer, ResetClearsStatesButKeepsTheCurves)
{
    Equalizer equalizer;
    equalizer.configure(48000);
    equalizer.setBassDb(9.0);
    // 300 frames outlast the 256-frame ramp, and the constant input leaves the filters with
    // something to forget. A zero input after the reset then shows any state that survived.
    for (int n = 0; n < 300; ++n) {
        equalizer.beginFrame();
        equalizer.process(1.0f, 0);
    }
    equalizer.reset();
    EXPECT_EQ(equalizer.section(5).coefficients(), Biquad::lowShelf(48000, 100, 9.0));
    EXPECT_EQ(equalizer.process(0.0f, 0), 0.0f);
}
