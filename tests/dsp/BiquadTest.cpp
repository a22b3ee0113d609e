/*
 * Checks second-order filter designs and the filter that runs them. Designs are measured by
 * evaluating their transfer function and compared with the analogue curves they should follow,
 * with known gains at single frequencies, or with the flat default when the request is unusable.
 * The later tests run the filter itself: its coefficient ramp, its gain on real sines with
 * separate state for each channel, and its decay to zero.
 */
#include "biquad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <numbers>
#include <vector>

using sivaro::dsp::Biquad;
using sivaro::dsp::BiquadCoefficients;

namespace {

using Complex = std::complex<double>;

// Evaluates the transfer function on the unit circle. `z` holds the one-sample delay, e^(-jw), so
// its powers multiply b1, b2, a1 and a2 directly, with a0 taken as 1. At 0 Hz it is 1 and the
// result is (b0 + b1 + b2) / (1 + a1 + a2).
double digitalMagnitude(const BiquadCoefficients& c, double frequency, double rate)
{
    const Complex z = std::polar(1.0, -2.0 * std::numbers::pi * frequency / rate);
    return std::abs((c.b0 + c.b1 * z + c.b2 * z * z) / (1.0 + c.a1 * z + c.a2 * z * z));
}

enum class Shape { peaking, lowShelf, highShelf };

// The analogue prototype that the bilinear transform maps onto the digital section, at the
// frequency normalised to the band's centre (s = j tan(w/2) / tan(w0/2)).
double analogueMagnitude(Shape shape, double gainDb, double q, double frequency, double centre, double rate)
{
    // Dividing by 40 makes `a` the square root of the linear gain. For the peak at its centre s =
    // j, so s * s + 1 vanishes and (a / q) / (1 / (a * q)) leaves a * a: 12 dB gives a = 1.995 and
    // a gain of 3.98.
    const double a = std::pow(10.0, gainDb / 40.0);
    const Complex s { 0.0, std::tan(std::numbers::pi * frequency / rate) / std::tan(std::numbers::pi * centre / rate) };
    const double shelfDamping = std::sqrt(a) * std::numbers::sqrt2;
    switch (shape) {
    case Shape::peaking:
        return std::abs((s * s + s * (a / q) + 1.0) / (s * s + s / (a * q) + 1.0));
    case Shape::lowShelf:
        // At s = 0 this is a * a, the full gain, and far above the corner it tends to 1. At s = j
        // numerator and denominator have equal magnitude, which leaves `a`, half the gain in dB.
        // The high shelf mirrors it.
        return std::abs(a * (s * s + shelfDamping * s + a) / (a * s * s + shelfDamping * s + 1.0));
    case Shape::highShelf:
        return std::abs(a * (a * s * s + shelfDamping * s + 1.0) / (s * s + shelfDamping * s + a));
    }
    return 0.0;
}

// The shelves take no q, which is why their rows in the case table carry 0 there.
BiquadCoefficients design(Shape shape, double rate, double frequency, double gainDb, double q)
{
    switch (shape) {
    case Shape::peaking:
        return Biquad::peaking(rate, frequency, gainDb, q);
    case Shape::lowShelf:
        return Biquad::lowShelf(rate, frequency, gainDb);
    case Shape::highShelf:
        return Biquad::highShelf(rate, frequency, gainDb);
    }
    return {};
}

struct DesignCase {
    Shape shape;
    double rate;
    double frequency;
    double gainDb;
    double q;
};

} // namespace

TEST(Biquad, DesignsFollowTheirAnaloguePrototypesAtEveryFrequency)
{
    const DesignCase cases[] = {
        { Shape::peaking, 48000, 1000, 6, 1 },
        { Shape::peaking, 44100, 14000, -12, 1 },
        { Shape::peaking, 96000, 60, 12, 0.7 },
        { Shape::peaking, 88200, 230, -3.5, 4 },
        { Shape::lowShelf, 48000, 100, 12, 0 },
        { Shape::lowShelf, 44100, 120, -4, 0 },
        { Shape::highShelf, 48000, 3000, 3.5, 0 },
        { Shape::highShelf, 96000, 3000, -9, 0 },
    };
    for (const DesignCase& c : cases) {
        const BiquadCoefficients coefficients = design(c.shape, c.rate, c.frequency, c.gainDb, c.q);
        // Climbs in steps of 10 per cent from 10 Hz and stays below half the rate, where the
        // tangent in the prototype would run off to infinity.
        for (double f = 10.0; f < 0.5 * c.rate; f *= 1.1) {
            const double expected = analogueMagnitude(c.shape, c.gainDb, c.q, f, c.frequency, c.rate);
            EXPECT_NEAR(20 * std::log10(digitalMagnitude(coefficients, f, c.rate)), 20 * std::log10(expected), 1e-9)
                << "shape " << static_cast<int>(c.shape) << " at " << c.rate << " Hz, " << f << " Hz";
        }
    }
}

TEST(Biquad, PeakingReachesItsGainAtTheCentreAndShelvesHalfOfItAtTheCorner)
{
    const double rate = 48000;
    EXPECT_NEAR(20 * std::log10(digitalMagnitude(Biquad::peaking(rate, 910, 7, 1), 910, rate)), 7.0, 1e-9);
    EXPECT_NEAR(20 * std::log10(digitalMagnitude(Biquad::lowShelf(rate, 100, 12), 100, rate)), 6.0, 1e-9);
    // A low shelf has its full gain at 0 Hz and a high shelf at half the rate; at the corner each
    // gives half its decibels.
    EXPECT_NEAR(20 * std::log10(digitalMagnitude(Biquad::lowShelf(rate, 100, 12), 0, rate)), 12.0, 1e-9);
    EXPECT_NEAR(20 * std::log10(digitalMagnitude(Biquad::highShelf(rate, 3000, 3.5), 3000, rate)), 1.75, 1e-9);
    EXPECT_NEAR(20 * std::log10(digitalMagnitude(Biquad::highShelf(rate, 3000, 3.5), rate / 2, rate)), 3.5, 1e-9);
}

TEST(Biquad, DesignsThatCannotBeMadeAreFlat)
{
    const double nan = std::nan("");
    const double inf = INFINITY;
    // Covers zero gain, a centre too close to or beyond half the rate, and zero, negative or
    // non-finite arguments. 21600 Hz is 0.45 x 48 kHz, so the limit itself already counts as too
    // high. Each result must equal default coefficients, which pass the signal unchanged.
    const std::function<BiquadCoefficients()> cases[] = {
        [] { return Biquad::peaking(48000, 1000, 0.0, 1); },
        [] { return Biquad::peaking(48000, 22000, 6, 1); },
        [] { return Biquad::peaking(48000, 21600, 6, 1); },
        [] { return Biquad::lowShelf(48000, 30000, 6); },
        [] { return Biquad::peaking(48000, 1000, 6, 0); },
        [] { return Biquad::peaking(48000, 1000, 6, -1); },
        [=] { return Biquad::peaking(48000, 1000, 6, nan); },
        [=] { return Biquad::peaking(48000, 1000, nan, 1); },
        [=] { return Biquad::highShelf(48000, 3000, inf); },
        [=] { return Biquad::lowShelf(48000, nan, 6); },
        [] { return Biquad::lowShelf(48000, -100, 6); },
        [] { return Biquad::highShelf(0, 3000, 6); },
        [=] { return Biquad::peaking(nan, 1000, 6, 1); },
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i](), BiquadCoefficients {}) << "case " << i;

    EXPECT_NE(Biquad::peaking(44100, 14000, 6, 1), BiquadCoefficients {}) << "14 kHz is below 0.45 x 44.1 kHz";
}

TEST(Biquad, RampGlidesLinearlyAndLandsExactlyOnTheTarget)
{
    const BiquadCoefficients target = Biquad::peaking(48000, 3600, 6, 1);
    Biquad biquad;
    // The ramp sets out from the default b0 = 1 with the other coefficients 0, so after 64 of the
    // 256 frames b0 has covered a quarter of the way to its target.
    biquad.rampTo(target, 256);
    for (int frame = 1; frame <= 256; ++frame) {
        // Advances the ramp by one frame, so the first frame already sits at 1/256 rather than at
        // the starting point.
        biquad.beginFrame();
        const double t = frame / 256.0;
        const BiquadCoefficients& c = biquad.coefficients();
        if (frame < 256) {
            EXPECT_NEAR(c.b0, 1.0 + t * (target.b0 - 1.0), 1e-12);
            EXPECT_NEAR(c.b1, t * target.b1, 1e-12);
            EXPECT_NEAR(c.b2, t * target.b2, 1e-12);
            EXPECT_NEAR(c.a1, t * target.a1, 1e-12);
            EXPECT_NEAR(c.a2, t * target.a2, 1e-12);
            EXPECT_NE(c, target);
        }
    }
    // Compared exactly: 256 rounded additions need not add up to the target, so the end of the
    // ramp has to land on it. A further beginFrame() must not move past it.
    EXPECT_EQ(biquad.coefficients(), target);
    EXPECT_FALSE(biquad.ramping());
    biquad.beginFrame();
    EXPECT_EQ(biquad.coefficients(), target);
}

TEST(Biquad, ARampOfNoFramesJumps)
{
    const BiquadCoefficients target = Biquad::lowShelf(48000, 100, 6);
    Biquad biquad;
    // With no frames to glide over, the target is in force without a call to beginFrame().
    biquad.rampTo(target, 0);
    EXPECT_EQ(biquad.coefficients(), target);
}

TEST(Biquad, SineComesOutScaledByTheDesignedMagnitudeOnEachChannel)
{
    const double rate = 48000;
    const BiquadCoefficients coefficients = Biquad::peaking(rate, 1000, 9, 1);
    for (double frequency : { 200.0, 1000.0, 5000.0 }) {
        Biquad biquad;
        biquad.setCoefficients(coefficients);
        double peak[2] = { 0, 0 };
        for (int n = 0; n < 48000; ++n) {
            const double phase = 2 * std::numbers::pi * frequency * n / rate;
            // The channels get different amplitudes and phases, so state shared between them would
            // spoil both measured gains.
            const float left = biquad.process(static_cast<float>(0.5 * std::sin(phase)), 0);
            const float right = biquad.process(static_cast<float>(0.25 * std::cos(phase)), 1);
            // The first half second is left out so that the filter's starting transient has died
            // away before the peaks are taken.
            if (n > 24000) {
                peak[0] = std::max(peak[0], std::fabs(double(left)) / 0.5);
                peak[1] = std::max(peak[1], std::fabs(double(right)) / 0.25);
            }
        }
        const double expected = digitalMagnitude(coefficients, frequency, rate);
        // The largest sample can fall slightly short of the sine's true crest, which the 0.2 per
        // cent tolerance absorbs.
        EXPECT_NEAR(peak[0], expected, 2e-3 * expected) << frequency;
        EXPECT_NEAR(peak[1], expected, 2e-3 * expected) << frequency;
    }
}

TEST(Biquad, DecayingStateFlushesToExactZeroInsteadOfDenormals)
{
    Biquad biquad;
    biquad.setCoefficients(Biquad::lowShelf(48000, 100, 12));
    biquad.process(1.0f, 0);
    // The poles sit near 100 Hz: after one second the state is far below the flush floor.
    for (int n = 0; n < 48000; ++n)
        biquad.process(0.0f, 0);
    for (int n = 0; n < 16; ++n)
        EXPECT_EQ(biquad.process(0.0f, 0), 0.0f);
}
