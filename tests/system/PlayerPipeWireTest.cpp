#include "Audio/AudioFile.h"
#include "Audio/Player.h"
#include "Platform/PipeWireOutput.h"

#include "AudioFixtures.h"
#include "TestRoute.h"
#include "TestSink.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace sivaro;
using sivaro::test::TestRoute;
using sivaro::test::testSinkName;

namespace {

constexpr int kRate = 48000;

Track trackAt(const QString& path, qint64 durationMs)
{
    Track track;
    track.path = path;
    track.title = path;
    track.durationMs = durationMs;
    return track;
}

}  // namespace

TEST(PlayerOnPipeWire, ATwoFileQueuePlaysIntoTheSinkWithoutAGapAndAtItsLength)
{
    QTemporaryDir dir;
    // One continuous tone cut into two files at a point that is no multiple of any buffer size.
    const QString whole = dir.filePath(QStringLiteral("whole.flac"));
    ASSERT_TRUE(AudioFixtures::ffmpeg({"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000:duration=2", "-af",
        "volume=4", "-ac", "2", whole}));
    ASSERT_TRUE(AudioFixtures::ffmpeg({"-i", whole, "-af", "atrim=end_sample=48011", dir.filePath("a.flac")}));
    ASSERT_TRUE(AudioFixtures::ffmpeg(
        {"-i", whole, "-af", "atrim=start_sample=48011,asetpts=N/SR/TB", dir.filePath("b.flac")}));

    const QString recording = dir.filePath(QStringLiteral("monitor.wav"));
    QProcess recorder;
    recorder.start(QStringLiteral("pw-record"),
        {QStringLiteral("--target"), testSinkName(), QStringLiteral("-P"), QStringLiteral("{ stream.capture.sink = true }"),
            QStringLiteral("--rate"), QString::number(kRate), QStringLiteral("--channels"), QStringLiteral("2"),
            QStringLiteral("--format"), QStringLiteral("f32"), recording});
    ASSERT_TRUE(recorder.waitForStarted(5000));
    QTest::qWait(300);

    TestRoute route;
    route.rate = kRate;
    route.headphones = false;
    {
        Player::Options options;
        options.preview = true;
        Player player(route, std::make_unique<PipeWireOutput>(testSinkName()), options);
        player.play({trackAt(dir.filePath("a.flac"), 1000), trackAt(dir.filePath("b.flac"), 1000)}, 0);
        ASSERT_TRUE(player.isPlaying());
        QElapsedTimer clock;
        clock.start();
        while (player.isPlaying() && clock.elapsed() < 15000)
            QTest::qWait(20);
        EXPECT_TRUE(player.finished());
        EXPECT_EQ(player.queue().currentIndex(), 1);
    }
    QTest::qWait(200);
    recorder.terminate();
    ASSERT_TRUE(recorder.waitForFinished(5000));

    auto file = AudioFile::open(recording, kRate, [] { return false; });
    ASSERT_TRUE(file);
    StereoBuffer all;
    StereoBuffer chunk;
    while (file->read(chunk))
        all.left.insert(all.left.end(), chunk.left.begin(), chunk.left.end());
    const std::vector<float>& left = all.left;

    // The sounding stretch: from the first to the last sample above the noise floor.
    const auto loud = [](float s) { return std::abs(s) > 0.01f; };
    const auto first = std::find_if(left.begin(), left.end(), loud);
    const auto last = std::find_if(left.rbegin(), left.rend(), loud);
    ASSERT_NE(first, left.end());
    const auto begin = static_cast<size_t>(first - left.begin());
    const auto end = left.size() - static_cast<size_t>(last - left.rbegin());
    // Both files, 2 s in all, within a few milliseconds of fade at the start.
    EXPECT_NEAR(static_cast<double>(end - begin), 2.0 * kRate, 0.01 * kRate);

    // Continuous: no sample jumps further than a 440 Hz sine at full level can move in one
    // step, and no silence inside the stretch (a gap would show as a run of zeros).
    const double steepest = 2 * M_PI * 440.0 / kRate * 0.5;
    double largestStep = 0;
    size_t quietRun = 0;
    size_t longestQuiet = 0;
    for (size_t i = begin + 1; i < end; ++i) {
        largestStep = std::max(largestStep, static_cast<double>(std::abs(left[i] - left[i - 1])));
        quietRun = std::abs(left[i]) < 1e-4f ? quietRun + 1 : 0;
        longestQuiet = std::max(longestQuiet, quietRun);
    }
    EXPECT_LT(largestStep, steepest * 1.1);
    EXPECT_LT(longestQuiet, 3u);
}
