/*
 * Drives the reverb with noise, tones and silence, and checks its delay lengths, preset changes
 * and decay. The output holds only the wet signal, so an idle reverb must return exact zeros
 * whatever comes in. A preset chosen while nothing sounds applies at once, but one chosen while
 * another plays waits for that one to fade out over 50 ms. The tests therefore run enough frames
 * to finish a fade before they look at the result.
 */
#include "reverb.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

using sivaro::dsp::Reverb;
using sivaro::dsp::ReverbPreset;

namespace {

struct Frame {
    float left = 0.0f;
    float right = 0.0f;
};

// Feeds the same sample to both inputs, so any difference between left and right arises inside the
// reverb.
Frame step(Reverb& reverb, float input)
{
    Frame out;
    reverb.process(input, input, out.left, out.right);
    return out;
}

// Noise for `frames`, returning the loudest output seen.
float excite(Reverb& reverb, int frames, unsigned seed = 3)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> noise(-0.5f, 0.5f);
    float loudest = 0.0f;
    for (int n = 0; n < frames; ++n) {
        const Frame out = step(reverb, noise(random));
        loudest = std::max({ loudest, std::fabs(out.left), std::fabs(out.right) });
    }
    return loudest;
}

// The preset is set on a freshly configured reverb, so its delay lengths can be read without
// processing a frame.
Reverb configured(double rate, ReverbPreset preset)
{
    Reverb reverb;
    reverb.configure(rate);
    reverb.setPreset(preset);
    return reverb;
}

} // namespace

TEST(Reverb, HallLinesAtNinetySixKilohertzFitTheirCapacity)
{
    const Reverb reverb = configured(96000, ReverbPreset::hall);
    // Each capacity must exceed the length in use by exactly 8 frames, so a change to the longest
    // preset or the highest rate has to keep both in step.
    const int expected[] = { 3995, 4583, 5076, 5541 };
    for (int line = 0; line < Reverb::kLineCount; ++line) {
        EXPECT_EQ(reverb.lineLength(line), expected[line]) << line;
        EXPECT_EQ(reverb.lineCapacity(line), expected[line] + 8) << line;
    }
    EXPECT_EQ(reverb.preDelayLength(), 2112);
}

TEST(Reverb, PreDelayLengthsAreWholeFramesOfTheirSeconds)
{
    // The hall's 1056 frames at 48000 are 22 ms, which matches its 2112 frames at 96000. Without a
    // preset the length is 1 rather than 0.
    const struct {
        ReverbPreset preset;
        double rate;
        int frames;
    } cases[] = {
        { ReverbPreset::hall, 48000, 1056 },
        { ReverbPreset::mediumSurroundRoom, 48000, 480 },
        { ReverbPreset::room, 44100, 352 },
        { ReverbPreset::stage, 88200, 1323 },
        { ReverbPreset::none, 48000, 1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(configured(c.rate, c.preset).preDelayLength(), c.frames)
            << static_cast<int>(c.preset) << " " << c.rate;
}

TEST(Reverb, ConfiguredIsSilentAndIdle)
{
    Reverb reverb;
    reverb.configure(48000);
    EXPECT_FALSE(reverb.active());
    EXPECT_EQ(excite(reverb, 4800), 0.0f);
}

TEST(Reverb, PresetOutsideTheTableMeansNone)
{
    for (int value : { 9, -1, 6 }) {
        Reverb reverb = configured(48000, ReverbPreset::room);
        // Makes the room audible first, so the invalid value has to go through a real fade-out.
        // The 2400 frames after it are the 50 ms of that fade at 48000.
        ASSERT_GT(excite(reverb, 4800), 0.0f);
        reverb.setPreset(static_cast<ReverbPreset>(value));
        excite(reverb, 2400);
        EXPECT_EQ(reverb.preset(), ReverbPreset::none) << value;
        EXPECT_FALSE(reverb.active()) << value;
        EXPECT_EQ(excite(reverb, 4800), 0.0f) << value;
    }
}

TEST(Reverb, ChoosingTheCurrentPresetAgainChangesNothing)
{
    Reverb touched = configured(48000, ReverbPreset::stage);
    Reverb untouched = configured(48000, ReverbPreset::stage);
    std::mt19937 random(11);
    std::uniform_real_distribution<float> noise(-0.5f, 0.5f);
    for (int n = 0; n < 9600; ++n) {
        // Repeats the choice at frame 0, during the fade-in, and every 256 frames after it. If it
        // restarted a fade or cleared the lines, the two outputs would part at once.
        if (n % 256 == 0)
            touched.setPreset(ReverbPreset::stage);
        const float x = noise(random);
        const Frame a = step(touched, x);
        const Frame b = step(untouched, x);
        ASSERT_EQ(a.left, b.left) << n;
        ASSERT_EQ(a.right, b.right) << n;
    }
}

TEST(Reverb, HallToRoomFadesOutDropsTheTailAndFadesTheRoomIn)
{
    const double rate = 48000;
    Reverb reverb = configured(rate, ReverbPreset::hall);
    // One second of noise completes the fade-in and fills the lines, so there is a loud tail to
    // lose.
    excite(reverb, 48000);
    ASSERT_NEAR(reverb.wetLevel(), 0.20f, 1e-6f);

    reverb.setPreset(ReverbPreset::room);
    EXPECT_EQ(reverb.preset(), ReverbPreset::hall) << "the hall plays on while it fades";
    // 50 ms are 2400 frames at 48000. The loops allow one more, in case the summed steps of the
    // fade end just short of their goal.
    const int fadeFrames = static_cast<int>(0.05 * rate);
    int silentAt = -1;
    for (int n = 0; n < fadeFrames + 1 && silentAt < 0; ++n) {
        const Frame out = step(reverb, 0.0f);
        // The first frame at level zero ends the loop through silentAt. From that frame on
        // preset() names the room.
        if (reverb.wetLevel() == 0.0f) {
            EXPECT_EQ(out.left, 0.0f);
            silentAt = n;
        }
    }
    ASSERT_GE(silentAt, 0) << "the fade-out takes at most 50 ms";
    EXPECT_EQ(reverb.preset(), ReverbPreset::room);

    // Without new input nothing of the hall tail comes back while the room fades in.
    for (int n = 0; n < fadeFrames + 1; ++n) {
        const Frame out = step(reverb, 0.0f);
        // The level is rising here, so any hall sound left in the lines would become audible.
        // Exact zeros show that they were emptied at the change.
        ASSERT_EQ(out.left, 0.0f) << n;
        ASSERT_EQ(out.right, 0.0f) << n;
    }
    EXPECT_FLOAT_EQ(reverb.wetLevel(), 0.16f) << "the room fades in within 50 ms";
    EXPECT_GT(excite(reverb, 4800), 0.0f);
}

TEST(Reverb, PresetNoneAfterAFadeOutGivesExactZero)
{
    Reverb reverb = configured(44100, ReverbPreset::hall);
    excite(reverb, 44100);
    reverb.setPreset(ReverbPreset::none);
    // 2205 frames are 50 ms at 44100, with one extra frame for rounding. Noise keeps coming in, so
    // the zeros afterwards are not due to a silent input.
    excite(reverb, 2205 + 1);
    EXPECT_FALSE(reverb.active());
    EXPECT_EQ(excite(reverb, 44100), 0.0f);
}

TEST(Reverb, TailDecaysAtSixtyDecibelsPerDecayTime)
{
    const double rate = 48000;
    const struct {
        ReverbPreset preset;
        double decaySeconds;
    } cases[]
        = { { ReverbPreset::hall, 1.8 }, { ReverbPreset::stage, 1.1 }, { ReverbPreset::mediumSurroundRoom, 0.75 } };
    for (const auto& c : cases) {
        Reverb reverb = configured(rate, c.preset);
        // A low tone, which the damping in the loop leaves alone, so the decay is the lines' own.
        for (int n = 0; n < static_cast<int>(0.1 * rate); ++n)
            step(reverb, 0.5f * static_cast<float>(std::sin(2.0 * std::numbers::pi * 150.0 * n / rate)));
        // Energy of successive 50 ms windows of the free tail, once the early echoes have mixed.
        const int window = static_cast<int>(0.05 * rate);
        std::vector<double> levelsDb;
        // Twelve windows of 50 ms cover 0.6 s of the tail, with no input to feed it.
        for (int w = 0; w < 12; ++w) {
            double energy = 0.0;
            for (int n = 0; n < window; ++n) {
                const Frame out = step(reverb, 0.0f);
                energy += double(out.left) * out.left + double(out.right) * out.right;
            }
            levelsDb.push_back(10.0 * std::log10(energy));
        }
        // The first three windows are left out while the echoes mix. From window 3 to window 11
        // there are 8 steps of 50 ms, so the slope is taken over 0.4 s.
        const double seconds = 0.05 * (levelsDb.size() - 4);
        const double slopeDbPerSecond = (levelsDb.back() - levelsDb[3]) / seconds;
        // For the hall, 60 dB in 1.8 s is -33.3 dB per second, a fall of about 13.3 dB over the
        // measured span. The slope may be off by a tenth, here 3.3 dB per second.
        EXPECT_NEAR(slopeDbPerSecond, -60.0 / c.decaySeconds, 0.1 * 60.0 / c.decaySeconds)
            << static_cast<int>(c.preset);
    }
}
