/*
 * Drives SVRenderer from a single thread and compares the samples it returns with computed values.
 * In the playback tests, frames enter a ring through write and leave through render, while
 * playedFrames, flush and readLatest tell where playback stands. The live tests use the callable
 * from makeLiveIOBlock instead, which takes input buffers and fills output buffers in the same
 * call. Expected positions are built from the chain's latency and the fade length, so changing
 * either in the renderer moves them. Order matters in the setup: configure empties the ring, so
 * audio is written after it, and playback stays silent until setPaused(false).
 */
#include "Bridge/SVRenderer.h"

#include "AllocationGuard.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

using sivaro::LiveInputBuffer;
using sivaro::LiveOutputBuffer;
using sivaro::SVRenderer;

namespace {

constexpr double kRate = 48000.0;
// The chain answers this many frames after its input; pause and flush fades take 256 samples.
constexpr int kLatency = 320;
constexpr int kFade = 256;
constexpr float kTolerance = 1e-5f;

struct Output {
    std::vector<float> left;
    std::vector<float> right;
};

Output render(SVRenderer& renderer, int frames)
{
    Output out{std::vector<float>(size_t(frames)), std::vector<float>(size_t(frames))};
    renderer.render(out.left.data(), out.right.data(), frames);
    return out;
}

// A failed assertion leaves this helper but not the calling test. The ring must have room for the
// whole write, since a partial one counts as a failure.
void writeConstant(SVRenderer& renderer, float value, int frames)
{
    const std::vector<float> samples(size_t(frames), value);
    ASSERT_EQ(renderer.write(samples.data(), samples.data(), frames), frames);
}

// A renderer that plays a steady level: the start-up silence and fade-in are behind it.
void startPlaying(SVRenderer& renderer, float level, int frames)
{
    ASSERT_TRUE(renderer.configure(kRate));
    renderer.setPaused(false);
    writeConstant(renderer, level, frames);
    // 320 frames of latency plus 256 of fade make 576, and the last of them, index 575, is the
    // first at full level. They are gone from the ring afterwards: a test that wrote 1000 frames
    // has 424 left to play.
    const Output warmUp = render(renderer, kLatency + kFade);
    ASSERT_NEAR(warmUp.left.back(), level, kTolerance);
}

}  // namespace

TEST(SVRenderer, StaysSilentAndReadsNothingUntilUnpaused)
{
    SVRenderer renderer;
    ASSERT_TRUE(renderer.configure(kRate));
    writeConstant(renderer, 0.5f, 4096);
    const Output out = render(renderer, 4096);
    for (size_t i = 0; i < out.left.size(); ++i)
        ASSERT_EQ(out.left[i] + out.right[i], 0.0f) << i;
    EXPECT_EQ(renderer.playedFrames(), 0);
}

TEST(SVRenderer, RingTakesItsCapacityThenRefuses)
{
    SVRenderer renderer;
    writeConstant(renderer, 0.1f, 1000);
    ASSERT_TRUE(renderer.configure(kRate));
    EXPECT_EQ(renderer.freeFrames(), 131072) << "configure drops what was buffered";
    const std::vector<float> samples(131072, 0.25f);
    EXPECT_EQ(renderer.write(samples.data(), samples.data(), 131072), 131072);
    EXPECT_EQ(renderer.freeFrames(), 0);
    EXPECT_EQ(renderer.write(samples.data(), samples.data(), 1), 0);
}

TEST(SVRenderer, FlushFadesOutJumpsToTheMarkAndFadesTheNewAudioIn)
{
    SVRenderer renderer;
    startPlaying(renderer, 0.5f, 8192);

    // Just 576 of the 8192 frames have been rendered, yet the mark is the write position. Apart
    // from the short fade-out the frames in between are skipped, and the write below, which starts
    // at the mark, is the new audio.
    const int64_t mark = renderer.flush();
    EXPECT_EQ(mark, 8192);
    EXPECT_EQ(renderer.playedFrames(), mark) << "played frames count the flush as done at once";
    writeConstant(renderer, 0.25f, 8192);

    const Output out = render(renderer, 6 * 1024);
    // The old audio fades out over 256 samples...
    for (int i = 0; i < kFade; ++i)
        ASSERT_NEAR(out.left[size_t(i)], 0.5f * (1.0f - float(i + 1) / kFade), kTolerance) << i;
    // One chunk fades out, the next is silent and jumps to the mark; four chunks of new audio follow.
    EXPECT_EQ(renderer.playedFrames(), mark + 4 * 1024);

    // ...and the new audio, after the chain's silence, fades in over 256 samples of its own.
    size_t first = kFade;
    // The fade-out ends at index 255 with 0.5 * (1 - 256/256) = 0, so the scan begins in silence.
    // It stops at the first new sample, 0.25 / 256 or about 0.00098, which is small but not zero.
    while (first < out.left.size() && out.left[first] == 0.0f)
        ++first;
    // Two chunks of 1024 and 320 frames of latency give 2368: after a flush the chain's delay has
    // to pass again before new audio is heard.
    EXPECT_EQ(first, size_t(2 * 1024 + kLatency));
    ASSERT_LT(first + kFade, out.left.size());
    for (int k = 0; k < kFade; ++k)
        ASSERT_NEAR(out.left[first + size_t(k)], 0.25f * float(k + 1) / kFade, kTolerance) << k;
    EXPECT_NEAR(out.right[first + kFade], 0.25f, kTolerance);
}

TEST(SVRenderer, ReadLatestZeroFillsWhatTheTapDoesNotHold)
{
    SVRenderer renderer;
    // Unpausing ahead of configure works as well: the steady 0.5 expected below needs the unpaused
    // state to survive configure.
    renderer.setPaused(false);
    ASSERT_TRUE(renderer.configure(kRate));
    writeConstant(renderer, 0.5f, 20000);

    (void)render(renderer, 100);
    // The 1.0 filling tells a zero written by readLatest from a slot it left alone. The newest
    // frame goes at the end, so with 100 frames rendered the missing ones are indices 0 to 99.
    std::vector<float> latest(200, 1.0f);
    renderer.readLatest(latest.data(), 200);
    for (size_t i = 0; i < 100; ++i)
        ASSERT_EQ(latest[i], 0.0f) << "not rendered yet: " << i;

    (void)render(renderer, 19900);
    latest.assign(20000, 1.0f);
    renderer.readLatest(latest.data(), 20000);
    // The tap reaches back 16384 frames, so the first 3616 of these 20000 are too old. The
    // start-up silence and fade-in cover frames 0 to 575 and fall inside that part, which is why
    // the rest can be compared with a steady level.
    const size_t older = 20000 - 16384;
    for (size_t i = 0; i < older; ++i)
        ASSERT_EQ(latest[i], 0.0f) << "older than the tap: " << i;
    for (size_t i = older; i < latest.size(); ++i)
        ASSERT_NEAR(latest[i], 0.5f, kTolerance) << i;
}

TEST(SVRenderer, RendersLongRequestsInChunksOf1024)
{
    // A volume change ramps across one chunk, so the ramp shows where the chunks are.
    SVRenderer renderer;
    startPlaying(renderer, 0.5f, 10000);
    renderer.setVolume(0.0f);
    // 2500 frames split into chunks of 1024, 1024 and 452. The ramp is used up in the first,
    // reaching 0.5 * (1 - 1024/1024) = 0 at index 1023, so the other two are exactly silent.
    const Output out = render(renderer, 2500);
    for (int i = 0; i < 1024; ++i)
        ASSERT_NEAR(out.left[size_t(i)], 0.5f * (1.0f - float(i + 1) / 1024.0f), 1e-4f) << i;
    for (int i = 1024; i < 2500; ++i)
        ASSERT_EQ(out.left[size_t(i)], 0.0f) << i;

    renderer.setVolume(1.0f);
    // The ramp up starts at index 0 although the previous request ended on a partial chunk, so
    // index 511 is halfway, at 0.25. Both requests use 5000 of the 9424 frames left in the ring,
    // which therefore does not run dry.
    const Output back = render(renderer, 2500);
    EXPECT_NEAR(back.left[511], 0.5f * 512.0f / 1024.0f, 1e-4f);
    EXPECT_NEAR(back.left[1023], 0.5f, 1e-4f);
    EXPECT_NEAR(back.left[2499], 0.5f, kTolerance);
}

TEST(SVRenderer, VolumeIsClampedAndNonFiniteMutes)
{
    struct Case {
        float given;
        float stored;
    };
    // Positive infinity is not clamped to 1 like the finite 1.5; it mutes, as NaN does.
    const Case cases[] = {{1.5f, 1.0f},
                          {-0.2f, 0.0f},
                          {0.4f, 0.4f},
                          {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                          {std::numeric_limits<float>::infinity(), 0.0f},
                          {-std::numeric_limits<float>::infinity(), 0.0f}};
    for (const Case& c : cases) {
        SVRenderer renderer;
        renderer.setVolume(c.given);
        EXPECT_EQ(renderer.volume(), c.stored) << c.given;
    }
}

TEST(SVRenderer, NonFiniteSamplesNeverReachTheOutput)
{
    SVRenderer renderer;
    startPlaying(renderer, 0.5f, 1000);
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 3.0f};
    ASSERT_EQ(renderer.write(bad, bad, 3), 3);
    // 424 good frames are still queued ahead of the three bad ones, which with the latency would
    // be heard from frame 744 on. The request also runs far beyond the written audio, so the same
    // checks cover a ring that runs dry.
    const Output out = render(renderer, 2048);
    for (size_t i = 0; i < out.left.size(); ++i) {
        ASSERT_TRUE(std::isfinite(out.left[i]) && std::isfinite(out.right[i])) << i;
        ASSERT_LE(std::abs(out.left[i]), 1.0f) << i;
    }
}

TEST(SVRenderer, UnsupportedRateIsRecordedAndPlaysUnprocessed)
{
    SVRenderer renderer;
    EXPECT_FALSE(renderer.configure(22050.0));
    EXPECT_EQ(renderer.sampleRate(), 22050.0);
    renderer.setPaused(false);
    writeConstant(renderer, 0.5f, 1024);
    const Output out = render(renderer, 1024);
    // No chain latency: the fade starts with the first frame.
    EXPECT_NEAR(out.left[0], 0.5f / kFade, kTolerance);
    // The fade counts its steps from 1, so the 256th, at index 255, is already the full level.
    EXPECT_NEAR(out.left[kFade - 1], 0.5f, kTolerance);
}

namespace {

// What the chain makes of a test signal under one mode or reverb word.
std::vector<float> renderedWith(const std::function<void(SVRenderer&)>& choose)
{
    SVRenderer renderer;
    // Choosing before configure means that the differences found by the last two checks also
    // depend on configure keeping the choice.
    choose(renderer);
    renderer.setPaused(false);
    // ASSERT macros need a function returning void. This one returns samples, so EXPECT records
    // the failure and carries on.
    EXPECT_TRUE(renderer.configure(kRate));
    std::vector<float> left(48000);
    std::vector<float> right(48000);
    for (size_t i = 0; i < left.size(); ++i) {
        left[i] = 0.3f * float(std::sin(double(i) * 0.05));
        right[i] = 0.3f * float(std::sin(double(i) * 0.031));
    }
    EXPECT_EQ(renderer.write(left.data(), right.data(), int64_t(left.size())), int64_t(left.size()));
    return render(renderer, 48000).left;
}

bool same(const std::vector<float>& a, const std::vector<float>& b)
{
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::abs(a[i] - b[i]) > kTolerance)
            return false;
    }
    return true;
}

}  // namespace

TEST(SVRenderer, ModeAndReverbWordsOutsideTheirChoicesMeanOff)
{
    // Nothing is chosen here, so the runs that match it with word 0 also show that a new renderer
    // starts with both off.
    const auto plain = renderedWith([](SVRenderer&) {});
    for (const int mode : {7, 3, -1, 0})
        EXPECT_TRUE(same(renderedWith([mode](SVRenderer& r) { r.setMode(mode); }), plain)) << "mode " << mode;
    for (const int preset : {5, 4, -1, 0})
        EXPECT_TRUE(same(renderedWith([preset](SVRenderer& r) { r.setReverb(preset); }), plain)) << "reverb " << preset;
    // The comparison can tell: the chosen mode and reverb do change the sound.
    EXPECT_FALSE(same(renderedWith([](SVRenderer& r) { r.setMode(1); }), plain));
    EXPECT_FALSE(same(renderedWith([](SVRenderer& r) { r.setReverb(2); }), plain));
}

namespace {

struct LiveRun {
    std::vector<float> left;
    std::vector<float> right;
};

// Runs the live block over `blocks` blocks of a mono input into a two-buffer planar output.
LiveRun runLive(SVRenderer& renderer, float level, int blocks)
{
    constexpr int kBlock = 512;
    sivaro::LiveIOBlock block = renderer.makeLiveIOBlock();
    const std::vector<float> mono(kBlock, level);
    // The right side starts at 1.0 so that a block which left it unwritten would fail both the
    // silence check and the level check.
    LiveRun run{std::vector<float>(size_t(kBlock * blocks)), std::vector<float>(size_t(kBlock * blocks), 1.0f)};
    for (int b = 0; b < blocks; ++b) {
        const LiveInputBuffer input{mono.data(), 1, kBlock};
        const LiveOutputBuffer outputs[] = {{run.left.data() + b * kBlock, 1, kBlock},
                                            {run.right.data() + b * kBlock, 1, kBlock}};
        block(std::span(&input, 1), outputs);
    }
    return run;
}

}  // namespace

TEST(SVRenderer, LiveBlockPlaysAMonoInputOnBothChannels)
{
    SVRenderer renderer;
    ASSERT_TRUE(renderer.configure(kRate));
    // The renderer is still paused at this point: the live block depends on this switch and not on
    // setPaused.
    renderer.setLiveOutput(true);
    const LiveRun run = runLive(renderer, 0.4f, 4);
    for (size_t i = 0; i < kLatency; ++i)
        ASSERT_EQ(run.left[i], 0.0f) << i;
    for (size_t i = kLatency + kFade; i < run.left.size(); ++i) {
        ASSERT_NEAR(run.left[i], 0.4f, kTolerance) << i;
        ASSERT_NEAR(run.right[i], 0.4f, kTolerance) << i;
    }
    EXPECT_TRUE(renderer.liveSawSignal());
}

TEST(SVRenderer, LiveBlockPicksTheFirstTwoOutputChannelsAcrossItsBuffers)
{
    // Input: three interleaved channels, of which the first two count: left 0.4, right 0.2.
    constexpr int kFrames = 4096;
    std::vector<float> input(size_t(kFrames) * 3);
    for (size_t i = 0; i < size_t(kFrames); ++i) {
        input[i * 3] = 0.4f;
        input[i * 3 + 1] = 0.2f;
        input[i * 3 + 2] = 0.9f;
    }
    struct Layout {
        const char* name;
        std::vector<int> channels;  // per output buffer
        std::vector<int> frames;
        // Steady value expected in each buffer's channel 0 and 1 (0 where absent or unused).
        std::vector<std::array<float, 2>> expected;
    };
    const Layout layouts[] = {
        {"one interleaved stereo buffer", {2}, {kFrames}, {{0.4f, 0.2f}}},
        {"two planar buffers", {1, 1}, {kFrames, kFrames}, {{0.4f, 0.0f}, {0.2f, 0.0f}}},
        {"one mono buffer gets the mean", {1}, {kFrames}, {{0.3f, 0.0f}}},
        {"a shorter second buffer is left silent", {1, 1}, {kFrames, kFrames / 2}, {{0.3f, 0.0f}, {0.0f, 0.0f}}},
        {"an empty first buffer is skipped", {0, 2}, {kFrames, kFrames}, {{0.0f, 0.0f}, {0.4f, 0.2f}}},
    };
    for (const Layout& layout : layouts) {
        SVRenderer renderer;
        ASSERT_TRUE(renderer.configure(kRate));
        renderer.setLiveOutput(true);
        // The outputs keep raw pointers into these inner vectors. When the outer vector grows it
        // moves them, and a moved vector keeps its heap block, so the pointers stay valid.
        std::vector<std::vector<float>> storage;
        std::vector<LiveOutputBuffer> outputs;
        for (size_t b = 0; b < layout.channels.size(); ++b) {
            storage.emplace_back(size_t(std::max(layout.channels[b], 1)) * size_t(layout.frames[b]), 1.0f);
            outputs.push_back({storage.back().data(), layout.channels[b], layout.frames[b]});
        }
        const LiveInputBuffer in{input.data(), 3, kFrames};
        renderer.makeLiveIOBlock()(std::span(&in, 1), outputs);
        for (size_t b = 0; b < outputs.size(); ++b) {
            const int channels = std::max(layout.channels[b], 1);
            const size_t last = size_t(layout.frames[b] - 1) * size_t(channels);
            for (int ch = 0; ch < std::min(channels, 2); ++ch) {
                // A buffer without channels is not even cleared: it keeps the 1.0 it was filled
                // with, so its table entry is not used. The short second buffer, in contrast, is
                // written with zeros. The mono value is the mean (0.4 + 0.2) / 2 = 0.3.
                const float want = layout.channels[b] == 0 ? 1.0f : layout.expected[b][size_t(ch)];
                EXPECT_NEAR(storage[b][last + size_t(ch)], want, kTolerance) << layout.name << ", buffer " << b;
            }
        }
    }
}

TEST(SVRenderer, LiveBlockWithLiveOutputOffIsSilentButSeesTheSignal)
{
    SVRenderer renderer;
    ASSERT_TRUE(renderer.configure(kRate));
    EXPECT_FALSE(renderer.liveSawSignal());
    const LiveRun run = runLive(renderer, 0.4f, 4);
    for (size_t i = 0; i < run.left.size(); ++i)
        ASSERT_EQ(run.left[i] + run.right[i], 0.0f) << i;
    EXPECT_TRUE(renderer.liveSawSignal());
    ASSERT_TRUE(renderer.configure(kRate));
    EXPECT_FALSE(renderer.liveSawSignal()) << "configure starts the probe afresh";
}

TEST(SVRenderer, RenderStepAndLiveBlockAllocateNothing)
{
    if (!sivaro::test::AllocationGuard::available())
        GTEST_SKIP() << "the sanitizer runtime owns the allocator";
    std::vector<float> left(4096);
    std::vector<float> right(4096);
    for (const int mode : {0, 1, 2}) {
        SVRenderer renderer;
        renderer.setMode(mode);
        renderer.setReverb(2);
        ASSERT_TRUE(renderer.configure(kRate));
        renderer.setPaused(false);
        writeConstant(renderer, 0.3f, 8192);
        // Counting starts after the setup, because writeConstant builds a vector of its own.
        sivaro::test::AllocationGuard guard;
        renderer.render(left.data(), right.data(), 4096);
        renderer.flush();
        // This request takes in the paths after a flush: a fade-out chunk, a silent chunk that
        // jumps to the mark, and 452 frames with nothing left to read.
        renderer.render(left.data(), right.data(), 2500);
        EXPECT_EQ(guard.allocations(), 0) << "mode " << mode;
    }

    SVRenderer effect;
    ASSERT_TRUE(effect.configure(kRate));
    effect.setLiveOutput(true);
    sivaro::LiveIOBlock block = effect.makeLiveIOBlock();
    const std::vector<float> input(4096, 0.2f);
    const LiveInputBuffer in{input.data(), 2, 2048};
    const LiveOutputBuffer out{left.data(), 2, 2048};
    sivaro::test::AllocationGuard guard;
    block(std::span(&in, 1), std::span(&out, 1));
    EXPECT_EQ(guard.allocations(), 0) << "live block";
}
