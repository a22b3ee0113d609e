/*
 * Plays audio through a real PipeWire stream into a sink of the test's own and judges the result
 * from a recording of that sink and from counters in the source. The first test cuts the recording
 * into 20 ms windows, groups them into loud and quiet runs and looks for tone, silence and tone in
 * that order. The second watches the source's callbacks around stop(). The waits run in real time,
 * so the limits leave room for start-up and scheduling delays.
 */
#include "Bridge/SVRenderer.h"
#include "Platform/PipeWireOutput.h"

#include "PrivateSink.h"
#include "SinkRecording.h"

#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace {

constexpr int kRate = 48000;
constexpr double kFrequency = 1000.0;
constexpr float kAmplitude = 0.5f;
// 48000 / 50 = 960 frames, which is 20 whole periods of the 1 kHz tone, so a window's RMS does not
// depend on the phase at which it begins.
constexpr size_t kWindow = kRate / 50;

// `start` counts frames while `windows` counts windows, so a run ends at start + windows *
// kWindow.
struct LevelRun {
    size_t start;
    size_t windows;
};

// Consecutive 20 ms windows whose RMS is above `loud` (or, when quiet, below `quiet`).
std::vector<LevelRun> runs(const std::vector<float>& signal, bool loud)
{
    std::vector<LevelRun> found;
    // An incomplete window at the end of the signal is dropped.
    for (size_t w = 0; (w + 1) * kWindow <= signal.size(); ++w) {
        double squares = 0.0;
        for (size_t i = w * kWindow; i < (w + 1) * kWindow; ++i)
            squares += double(signal[i]) * signal[i];
        const double rms = std::sqrt(squares / kWindow);
        // The tone's RMS is 0.5 / sqrt(2), about 0.354, and passes 0.3. A window that is partly
        // tone can fall between the two limits and then belongs to neither kind of run.
        const bool matches = loud ? rms > 0.3 : rms < 1e-4;
        if (!matches)
            continue;
        // A window extends the last run only if it begins where that run ends: a run from 1920
        // with 2 windows ends at 3840, the start of window 4.
        if (!found.empty() && found.back().start + found.back().windows * kWindow == w * kWindow)
            ++found.back().windows;
        else
            found.push_back({w * kWindow, 1});
    }
    return found;
}

// Considers runs that begin at or after frame `after`; the earliest wins a tie, and the result is
// empty when none qualifies.
std::optional<LevelRun> longest(const std::vector<LevelRun>& candidates, size_t after)
{
    std::optional<LevelRun> best;
    for (const LevelRun& run : candidates) {
        if (run.start >= after && (!best || run.windows > best->windows))
            best = run;
    }
    return best;
}

}  // namespace

TEST(PipeWireOutput, PlaysTheRendererIntoTheSinkPausesToSilenceAndResumes)
{
    sivaro::SVRenderer renderer;
    ASSERT_TRUE(renderer.configure(kRate));
    renderer.setBypass(true);
    renderer.setPaused(false);
    // 2.5 seconds of tone, more than the roughly 1.7 seconds of unpaused waiting below, so the
    // renderer does not run dry and add a silence of its own.
    std::vector<float> tone(size_t(kRate) * 5 / 2);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = kAmplitude * float(std::sin(2.0 * std::numbers::pi * kFrequency * double(i) / kRate));
    ASSERT_EQ(renderer.write(tone.data(), tone.data(), int64_t(tone.size())), int64_t(tone.size()));

    const PrivateSink sink;
    ASSERT_TRUE(sink.ready());
    SinkRecording recording(sink.name(), kRate);
    ASSERT_TRUE(recording.start());
    // The recording is running before the output starts, so it can open with silence; the search
    // for the pause therefore begins after the first tone.
    QTest::qWait(300);

    sivaro::PipeWireOutput output(sink.name());
    output.attach(renderer.makeSourceNode(), kRate);
    ASSERT_TRUE(output.start());
    EXPECT_TRUE(output.isRunning());
    QTest::qWait(1000);
    EXPECT_GT(renderer.playedFrames(), kRate / 2) << "the stream never pulled";
    renderer.setPaused(true);
    QTest::qWait(700);
    // Read at the end of the pause, so the growth checked later comes from the resumed stretch: at
    // least 16000 of the 33600 frames that 700 ms hold.
    const int64_t playedWhilePaused = renderer.playedFrames();
    renderer.setPaused(false);
    QTest::qWait(700);
    output.stop();
    EXPECT_FALSE(output.isRunning());
    const std::vector<float> left = recording.stopAndReadLeft();

    // Tone, then the pause's silence, then the tone again.
    const auto tone1 = longest(runs(left, true), 0);
    ASSERT_TRUE(tone1) << "no tone recorded";
    // 35 windows are 0.7 of the 1 second played; the 25 asked of the pause and of the second tone
    // are 0.5 of their 0.7 seconds.
    EXPECT_GE(tone1->windows, 35u);
    const auto silence = longest(runs(left, false), tone1->start + tone1->windows * kWindow);
    ASSERT_TRUE(silence) << "no silence after the pause";
    EXPECT_GE(silence->windows, 25u);
    const auto tone2 = longest(runs(left, true), silence->start + silence->windows * kWindow);
    ASSERT_TRUE(tone2) << "the tone did not resume";
    EXPECT_GE(tone2->windows, 25u);
    EXPECT_GT(renderer.playedFrames(), playedWhilePaused + kRate / 3);

    // Level and frequency over half a second of the first tone.
    const size_t start = tone1->start + kWindow;
    const size_t length = kRate / 2;
    ASSERT_GE(tone1->windows * kWindow, length + 2 * kWindow);
    double squares = 0.0;
    int upwardCrossings = 0;
    for (size_t i = start; i < start + length; ++i) {
        squares += double(left[i]) * left[i];
        // Counts a step from below zero to zero or above, once per period: 1000 Hz over half a
        // second gives 500.
        upwardCrossings += left[i - 1] < 0.0f && left[i] >= 0.0f;
    }
    const double rms = std::sqrt(squares / double(length));
    EXPECT_NEAR(20.0 * std::log10(rms / (kAmplitude / std::numbers::sqrt2)), 0.0, 0.5);
    EXPECT_NEAR(upwardCrossings, 500, 3);
}

namespace {

// Records whether it is being called, and whether a call came after it was told to expect none.
class WatchedSource final : public sivaro::AudioSource {
public:
    void render(float* left, float* right, int frames) override
    {
        inside.store(true);
        calls.fetch_add(1);
        // `closed` is raised after stop() has returned, so a call that finds it set came too late.
        if (closed.load())
            lateCalls.fetch_add(1);
        std::fill_n(left, frames, 0.0f);
        std::fill_n(right, frames, 0.0f);
        inside.store(false);
    }

    std::atomic<bool> inside{false};
    std::atomic<bool> closed{false};
    std::atomic<int> calls{0};
    std::atomic<int> lateCalls{0};
};

}  // namespace

TEST(PipeWireOutput, StopReturnsOnlyAfterTheLastCallback)
{
    const PrivateSink sink;
    ASSERT_TRUE(sink.ready());
    auto source = std::make_shared<WatchedSource>();
    sivaro::PipeWireOutput output(sink.name());
    int losses = 0;
    QObject::connect(&output, &sivaro::PipeWireOutput::deviceLost, [&] { ++losses; });
    // Repeats the cycle on one output and one source, so attaching and starting again after a stop
    // is covered too.
    for (int round = 0; round < 3; ++round) {
        output.attach(source, kRate);
        ASSERT_TRUE(output.start());
        QTest::qWait(200);
        output.stop();
        EXPECT_FALSE(source->inside.load()) << "a callback outlived stop()";
        source->closed.store(true);
        // Leaves a stray callback 100 ms in which to show itself before the flag is lowered for
        // the next round.
        QTest::qWait(100);
        source->closed.store(false);
    }
    EXPECT_GT(source->calls.load(), 0) << "the stream never pulled";
    EXPECT_EQ(source->lateCalls.load(), 0);
    EXPECT_EQ(losses, 0) << "a stop the caller asked for is not a lost device";
}

// Asking for the effect sink by name leaves the target empty, while another name is kept as given.
TEST(PipeWireOutput, NeverTargetsTheSystemEffectSink)
{
    EXPECT_TRUE(sivaro::PipeWireOutput(QString::fromLatin1(sivaro::PipeWireOutput::kEffectSinkName)).target().isEmpty());
    EXPECT_EQ(sivaro::PipeWireOutput(QStringLiteral("some_sink")).target(), QStringLiteral("some_sink"));
}
