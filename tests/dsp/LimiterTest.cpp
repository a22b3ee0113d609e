/*
 * Feeds generated stereo signals through the limiter and checks its ceiling, its delay and the way
 * its gain falls and recovers. A helper builds each signal from a function of frame and channel,
 * and another runs it through a limiter that overwrites the samples in place. Output frame n
 * carries input frame n - kDelay, so the expected values are shifted by that much. The limiter
 * keeps its gain and delayed samples between runs, which some tests use to prepare a state.
 */
#include "limiter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <vector>

using sivaro::dsp::Limiter;

namespace {

constexpr int kDelay = Limiter::kLookAheadFrames;

struct Stereo {
    std::vector<float> left;
    std::vector<float> right;
};

// Works on a copy, so the input stays available for comparison. The limiter is taken by reference
// and carries its state into the next call.
Stereo run(Limiter& limiter, const Stereo& input, bool enabled)
{
    Stereo output = input;
    for (std::size_t n = 0; n < input.left.size(); ++n)
        limiter.process(output.left[n], output.right[n], enabled);
    return output;
}

// Calls sample for the left and then the right channel of each frame, in frame order, so a
// function that draws random numbers gives a repeatable signal.
Stereo signal(int frames, const std::function<float(int, int)>& sample)
{
    Stereo s { std::vector<float>(static_cast<std::size_t>(frames)),
        std::vector<float>(static_cast<std::size_t>(frames)) };
    for (int n = 0; n < frames; ++n) {
        s.left[static_cast<std::size_t>(n)] = sample(n, 0);
        s.right[static_cast<std::size_t>(n)] = sample(n, 1);
    }
    return s;
}

Limiter configured(double rate)
{
    Limiter limiter;
    limiter.configure(rate);
    return limiter;
}

} // namespace

TEST(Limiter, NothingLeavesAboveTheCeiling)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> noise(-8.0f, 8.0f);
    // The signals are built once, before the loop over rates, so both rates get the same noise.
    // The one-sided impulse is negative and on the right only, which catches a peak detector that
    // ignores sign or one channel.
    const std::pair<const char*, Stereo> signals[] = {
        { "full-scale impulse", signal(512, [](int n, int) { return n == 10 ? 1.0f : 0.0f; }) },
        { "one-sided impulse", signal(512, [](int n, int c) { return n == 10 && c == 1 ? -1.0f : 0.0f; }) },
        { "loud sine", signal(48000, [](int n, int c) { return 3.0f * float(std::sin(0.05 * n + c)); }) },
        { "step", signal(4000, [](int n, int) { return n < 100 ? 0.0f : 1.0f; }) },
        { "loud noise", signal(48000, [&](int, int) { return noise(random); }) },
    };
    for (const auto& [name, input] : signals) {
        for (double rate : { 44100.0, 96000.0 }) {
            Limiter limiter = configured(rate);
            const Stereo output = run(limiter, input, true);
            for (std::size_t n = 0; n < output.left.size(); ++n) {
                ASSERT_LE(std::fabs(output.left[n]), Limiter::kCeiling) << name << " frame " << n;
                ASSERT_LE(std::fabs(output.right[n]), Limiter::kCeiling) << name << " frame " << n;
            }
        }
    }
}

TEST(Limiter, AFullScaleSampleLeavesSixtyFourFramesLaterReducedBelowTheCeiling)
{
    Limiter limiter = configured(48000);
    const Stereo output = run(limiter, signal(256, [](int n, int) { return n == 0 ? 1.0f : 0.0f; }), true);
    for (int n = 0; n < 256; ++n) {
        if (n == kDelay) {
            // The lower bound matters as much as the ceiling: a limiter that muted the peak would
            // pass the ceiling check alone.
            EXPECT_GT(output.left[kDelay], 0.85f);
            EXPECT_LE(output.left[kDelay], Limiter::kCeiling);
        } else {
            EXPECT_EQ(output.left[static_cast<std::size_t>(n)], 0.0f) << n;
        }
    }
}

TEST(Limiter, GainFallsAheadOfAPeakSoTheFramesBeforeItAreAlreadyReduced)
{
    Limiter limiter = configured(48000);
    const Stereo output = run(limiter, signal(400, [](int n, int) { return n == 200 ? 1.0f : 0.5f; }), true);
    // Output frame 199 is input frame 199 - kDelay, still at 0.5, and the peak at input frame 200
    // has not been seen yet.
    EXPECT_EQ(output.left[199], 0.5f) << "nothing is reduced before the peak enters";
    EXPECT_LT(output.left[200], 0.5f) << "the reduction starts as the peak enters the delay";
    // This is the last frame before the peak comes out. It must lie below 0.45, so at least a
    // tenth of the level is already gone.
    EXPECT_LT(output.left[200 + kDelay - 1], 0.5f * 0.9f) << "and is nearly complete when it leaves";
    EXPECT_LE(output.left[200 + kDelay], Limiter::kCeiling);
    EXPECT_GT(output.left[200 + kDelay], 0.85f);
}

TEST(Limiter, SustainedHalfLevelPassesBitForBitAfterTheDelay)
{
    Limiter limiter = configured(48000);
    const Stereo output = run(limiter, signal(2048, [](int, int c) { return c == 0 ? 0.5f : -0.5f; }), true);
    for (int n = 0; n < 2048; ++n) {
        // The first kDelay frames come from the empty delay line. After them the gain must be
        // exactly 1, since the comparison has no tolerance.
        const float expected = n < kDelay ? 0.0f : 0.5f;
        ASSERT_EQ(output.left[static_cast<std::size_t>(n)], expected) << n;
        ASSERT_EQ(output.right[static_cast<std::size_t>(n)], -expected) << n;
    }
}

TEST(Limiter, DisabledWithItsGainRecoveredIsAnExactDelay)
{
    Limiter limiter = configured(44100);
    run(limiter, signal(4410, [](int, int) { return 2.0f; }), true);
    // Two seconds of silence are twenty time constants of 0.1 s, enough to bring the gain back to
    // 1 within 1e-6. The input that follows peaks near 1.5, so it also shows that a disabled
    // limiter starts no new reduction.
    run(limiter, signal(2 * 44100, [](int, int) { return 0.0f; }), false);
    ASSERT_GT(limiter.gain(), 0.999999);

    const Stereo input = signal(1000, [](int n, int c) { return 1.5f * float(std::sin(0.01 * n + c)); });
    const Stereo output = run(limiter, input, false);
    // Starts at kDelay because the earlier frames still emit the silence of the previous run.
    for (std::size_t n = kDelay; n < input.left.size(); ++n) {
        ASSERT_EQ(output.left[n], input.left[n - kDelay]) << n;
        ASSERT_EQ(output.right[n], input.right[n - kDelay]) << n;
    }
}

TEST(Limiter, GainRecoversWithAHundredMillisecondTimeConstantAfterTheHold)
{
    const double rate = 48000;
    Limiter limiter = configured(rate);
    float left = 2.0f;
    float right = 0.0f;
    limiter.process(left, right, true);
    // Carries the peak through the delay, during which the gain is held down. Both samples are
    // zeroed before each call because process overwrites them with its output.
    for (int n = 0; n < kDelay; ++n) {
        left = right = 0.0f;
        limiter.process(left, right, true);
    }
    const double reduced = limiter.gain();
    // 4800 frames are 0.1 s at 48000. A reduction of 0.5, for example, would have shrunk to about
    // 0.184 by then.
    for (int n = 0; n < 4800; ++n) {
        left = right = 0.0f;
        limiter.process(left, right, true);
    }
    // One time constant later the remaining reduction has fallen to 1/e.
    EXPECT_NEAR((1.0 - limiter.gain()) / (1.0 - reduced), std::exp(-1.0), 1e-3);
}
