/*
 * Drives a surround renderer one stereo frame at a time and checks both the sound it returns and
 * the gains, delays, stage angle and room weights it reports. A test takes a configured renderer,
 * sets parameters, then pushes frames, because glides and fades advance only as frames are
 * processed. Silent frames serve as a clock where only reported state matters, and seeded noise or
 * single impulses serve where the output is measured. Frame counts such as 1200 and 2400 assume
 * the default rate of 48000, where 2400 frames last 50 ms.
 */
#include "AllocationGuard.h"
#include "spatial/constants.h"
#include "surround_renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

using namespace sivaro::dsp;
using sivaro::test::AllocationGuard;

namespace {

using Stereo = std::vector<float>;

enum Speaker { C, FL, FR, SL, SR, RL, RR, LFE };

// Interleaves left and right, so the vector holds two floats per frame. The fixed seed makes each
// run repeat the same samples.
Stereo noise(int frames, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> uniform(-0.5f, 0.5f);
    Stereo signal(static_cast<std::size_t>(2 * frames));
    for (float& sample : signal)
        sample = uniform(random);
    return signal;
}

// Needs an even number of samples, since each step reads a left and right pair. The third and
// fourth inputs of processFrame stay at zero throughout these tests.
Stereo render(SurroundRenderer& renderer, const Stereo& input)
{
    Stereo output(input.size());
    for (std::size_t i = 0; i < input.size(); i += 2)
        renderer.processFrame(input[i], input[i + 1], 0.0f, 0.0f, output[i], output[i + 1]);
    return output;
}

// Advances the renderer's time with silence and discards the output, so that a glide or fade can
// be stopped at an exact frame.
void run(SurroundRenderer& renderer, int frames)
{
    float l = 0.0f, r = 0.0f;
    for (int i = 0; i < frames; ++i)
        renderer.processFrame(0.0f, 0.0f, 0.0f, 0.0f, l, r);
}

// Uses EXPECT because a gtest ASSERT cannot return from a function that yields a value. A refused
// rate is therefore reported, but the caller still gets the renderer.
std::unique_ptr<SurroundRenderer> configured(double rate = 48000.0)
{
    auto renderer = std::make_unique<SurroundRenderer>();
    EXPECT_TRUE(renderer->configure(rate));
    return renderer;
}

// Sums squares over one channel of an interleaved signal. For channel 1 from frame 256 the walk
// starts at index 513 and moves in steps of two.
double energy(const Stereo& signal, int channel, std::size_t fromFrame)
{
    double sum = 0.0;
    for (std::size_t i = 2 * fromFrame + static_cast<std::size_t>(channel); i < signal.size(); i += 2)
        sum += static_cast<double>(signal[i]) * signal[i];
    return sum;
}

SurroundParameters listenerAt(float x, float y)
{
    SurroundParameters p;
    p.listenerX = x;
    p.listenerY = y;
    return p;
}

}  // namespace

TEST(SurroundRenderer, PassesTheInputThroughUntilConfigured)
{
    SurroundRenderer renderer;
    float l = 0.0f, r = 0.0f;
    renderer.processFrame(0.3f, -0.2f, 0.0f, 0.0f, l, r);
    // The comparison is exact, so the unconfigured path may not scale or filter the samples.
    EXPECT_EQ(l, 0.3f);
    EXPECT_EQ(r, -0.2f);
}

TEST(SurroundRenderer, ConfiguresOnlyTheFourRates)
{
    for (double rate : {44100.0, 48000.0, 88200.0, 96000.0})
        EXPECT_TRUE(SurroundRenderer().configure(rate)) << rate;
    // 48001 shows that a rate close to a supported one is not rounded to it, and NaN shows that a
    // value unequal to everything is refused as well.
    for (double rate : {22050.0, 0.0, 48001.0, static_cast<double>(NAN)})
        EXPECT_FALSE(SurroundRenderer().configure(rate)) << rate;
}

TEST(SurroundRenderer, IsSilentForTheFirstBlockAfterConfigureAndAfterReset)
{
    auto renderer = configured();
    const Stereo input = noise(2048, 3);
    Stereo output = render(*renderer, input);
    // 512 interleaved samples are the 256 frames of one block, which must be exactly zero. The
    // energy check after it keeps a renderer that never sounds from passing.
    EXPECT_EQ(Stereo(output.begin(), output.begin() + 512), Stereo(512, 0.0f));
    EXPECT_GT(energy(output, 0, 256), 0.0);

    renderer->reset();
    // Replays the same input, so sound still held from the first pass would appear within the
    // opening 256 frames.
    output = render(*renderer, input);
    EXPECT_EQ(Stereo(output.begin(), output.begin() + 512), Stereo(512, 0.0f));
    EXPECT_GT(energy(output, 0, 256), 0.0);
}

TEST(SurroundRenderer, AllocatesNothingWhileRenderingOrResetting)
{
    if (!AllocationGuard::available())
        GTEST_SKIP() << "the sanitizer runtime owns the allocator";
    auto renderer = configured(96000.0);
    const Stereo input = noise(4096, 5);
    Stereo output(input.size());
    // A moving listener, a turning stage and a room change are combined, so their transitions run
    // together while allocations are counted.
    SurroundParameters moving = listenerAt(0.5f, -0.5f);
    moving.rotate = true;
    moving.rotationRpm = 12.0f;
    moving.room = 2;
    // Armed only after the renderer and both buffers exist, because their own allocations would
    // otherwise be counted.
    AllocationGuard guard;
    renderer->setParameters(moving);
    for (std::size_t i = 0; i < input.size(); i += 2)
        renderer->processFrame(input[i], input[i + 1], 0.0f, 0.0f, output[i], output[i + 1]);
    renderer->reset();
    run(*renderer, 1000);
    EXPECT_EQ(guard.allocations(), 0);
}

// Gain is the inverse of the relative distance and delay is 72 frames times it. With the listener
// at (0, 1), C is 1.6 times as far away, giving 1 / 1.6 = 0.625 and 72 * 1.6 = 115.2 frames. At
// (1, 1) RR is at 0.2207, whose inverse is about 4.53, yet the expected gain stops at 2.818383,
// which is +9 dB. The delay has no such limit there and falls to about 15.9 frames.
TEST(SurroundRenderer, GivesEachSpeakerTheGainAndDelayOfItsDistanceToTheListener)
{
    struct Case {
        float x, y;
        Speaker speaker;
        float gain;
        float delayFrames;
    };
    for (const Case& c : {Case{0, 0, C, 1.0f, 72.0f}, Case{0, 0, FL, 1.0f, 72.0f}, Case{0, 0, RR, 1.0f, 72.0f},
                          Case{0, 0, LFE, 1.0f, 72.0f}, Case{0, 1, C, 0.625f, 115.2f},
                          Case{0, 1, RL, 1.6286f, 44.2f}, Case{0, 1, RR, 1.6286f, 44.2f},
                          Case{1, 1, RR, 2.818383f, 0.2207f * 72.0f}}) {
        auto renderer = configured();
        renderer->setParameters(listenerAt(c.x, c.y));
        // Lets the whole 2400-frame glide finish, so the values read are the final ones.
        run(*renderer, 2400);
        EXPECT_NEAR(renderer->speakerGain(c.speaker), c.gain, 1e-4f) << c.x << "," << c.y << " speaker " << c.speaker;
        EXPECT_NEAR(renderer->speakerDelayFrames(c.speaker), c.delayFrames, 0.05f)
            << c.x << "," << c.y << " speaker " << c.speaker;
    }
}

TEST(SurroundRenderer, RestartsAListenerGlideFromTheValuesReached)
{
    auto renderer = configured();
    renderer->setParameters(listenerAt(0, 1));
    run(*renderer, 1200);
    const float halfway = renderer->speakerGain(C);
    // The glide is linear: 1200 of 2400 frames take the gain from 1 to 0.8125, halfway to 0.625.
    EXPECT_NEAR(halfway, (1.0f + 0.625f) / 2, 1e-3f);

    renderer->setParameters(listenerAt(0, 0));
    run(*renderer, 1);
    // A new target starts a full 2400-frame glide from the value reached. The first step adds
    // 0.1875 / 2400 to 0.8125, so a jump back to either end point would fail here.
    EXPECT_NEAR(renderer->speakerGain(C), halfway + (1.0f - halfway) / 2400, 1e-5f);
    // Together with the frame above this makes 2399, one short of the end, so the gain must still
    // be below 1. The next frame must land on 1 exactly, without leftover rounding from the steps.
    run(*renderer, 2398);
    EXPECT_LT(renderer->speakerGain(C), 1.0f);
    run(*renderer, 1);
    EXPECT_EQ(renderer->speakerGain(C), 1.0f);
}

TEST(SurroundRenderer, HomesTheStageTheShortWayRoundWhenRotationStops)
{
    auto renderer = configured();
    SurroundParameters spinning;
    spinning.rotate = true;
    spinning.rotationRpm = 24.0f;
    spinning.clockwise = false;  // the angle grows
    renderer->setParameters(spinning);
    // Spin past half a turn: +200 degrees reads as -160.
    while (!(renderer->stagePhase() < 0.0 && renderer->stagePhase() > -160.0 * std::numbers::pi / 180))
        run(*renderer, 32);

    // Default parameters end the rotation. From about -160 degrees the short way home is upward
    // through 160 degrees, while undoing the spin would take 200.
    renderer->setParameters(SurroundParameters{});
    double previous = renderer->stagePhase();
    for (int i = 0; i < 3 * 48000; i += 32) {
        run(*renderer, 32);
        const double now = renderer->stagePhase();
        // The angle may neither pass zero nor turn back. The 1e-12 allowance in the next check
        // covers rounding only.
        ASSERT_LE(now, 0.0);
        ASSERT_GE(now, previous - 1e-12);
        previous = now;
    }
    // After three seconds the stage must be within 0.01 radians of home, a little over half a
    // degree.
    EXPECT_GT(previous, -0.01);
}

TEST(SurroundRenderer, CrossfadesTheReflectionsOfTwoRoomsOverFiftyMilliseconds)
{
    auto renderer = configured();
    renderer->setParameters(SurroundParameters{});
    // Room 1 is the default and has full weight before any frame is processed, so the fade below
    // starts from a known state.
    EXPECT_EQ(renderer->roomWeight(1), 1.0f);
    SurroundParameters hall;
    hall.room = 2;
    renderer->setParameters(hall);
    run(*renderer, 1200);
    // Halfway through the 2400 frames both weights are 0.5. At the end they must be exactly 0 and
    // 1, so the old room contributes nothing more.
    EXPECT_NEAR(renderer->roomWeight(1), 0.5f, 1e-4f);
    EXPECT_NEAR(renderer->roomWeight(2), 0.5f, 1e-4f);
    run(*renderer, 1200);
    EXPECT_EQ(renderer->roomWeight(1), 0.0f);
    EXPECT_EQ(renderer->roomWeight(2), 1.0f);
}

TEST(SurroundRenderer, KeepsListenerAndStageWhereTheyAreOnReset)
{
    auto renderer = configured();
    renderer->setParameters(listenerAt(0, 1));
    run(*renderer, 2400);
    renderer->reset();
    // No frame runs between the reset and this read, so the gain must have kept its place and not
    // restarted a glide from 1.
    EXPECT_NEAR(renderer->speakerGain(C), 0.625f, 1e-4f);
    EXPECT_EQ(renderer->parameters().listenerY, 1.0f);
}

TEST(SurroundRenderer, PutsTheLeftChannelOnTheListenersLeft)
{
    auto renderer = configured();
    Stereo input = noise(24000, 7);
    // Odd indices hold the right channel, so clearing them leaves noise on the left only.
    for (std::size_t i = 1; i < input.size(); i += 2)
        input[i] = 0.0f;
    const Stereo output = render(*renderer, input);
    // More than 3 dB means the left ear gets about twice the energy of the right or more. Counting
    // starts at frame 256 to skip the silent first block.
    EXPECT_GT(10.0 * std::log10(energy(output, 0, 256) / energy(output, 1, 256)), 3.0);
}

TEST(SurroundRenderer, DelaysAFrameAtTheEndOfABlockExactlyAsOneAtItsStart)
{
    // With the stage standing still the renderer is time-invariant, across block edges too:
    // every frame waits the same one block before it is decoded and played.
    auto atStart = configured();
    auto atEnd = configured();
    Stereo first(2 * 2048, 0.0f), last(2 * 2048, 0.0f);
    // One impulse sits on frame 0 and the other on frame 255, the last of the same block. The two
    // outputs must then match with a shift of 255 frames.
    first[0] = 1.0f;
    last[2 * 255] = 1.0f;
    const Stereo early = render(*atStart, first);
    const Stereo late = render(*atEnd, last);
    // The bound keeps n + 255 inside the 2048 rendered frames, so n ends at 1792.
    for (std::size_t n = 0; n + 255 < 2048; ++n) {
        ASSERT_NEAR(late[2 * (n + 255)], early[2 * n], 1e-6f) << n;
        ASSERT_NEAR(late[2 * (n + 255) + 1], early[2 * n + 1], 1e-6f) << n;
    }
}
