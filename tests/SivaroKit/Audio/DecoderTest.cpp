/*
 * Plays real audio through the decoder and a renderer's ring, with the test pulling samples as an
 * output device would. Playback joins the two: start() hands the decoder an entry and the queue
 * that continues it, the decoder fills the ring from its own thread, and render() takes frames
 * out. The entry and position in status() follow the frames rendered, not those decoded ahead, so
 * tests wait on writtenFrames(), render an exact count and then ask what is heard. Tests of
 * streams install a resolver with setStreams() before start().
 */
#include "WaitFor.h"
#include "Audio/Decoder.h"

#include "Audio/StreamResolver.h"
#include "Bridge/SVRenderer.h"

#include "AudioFixtures.h"
#include "LoopbackPeer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

using namespace sivaro;

namespace {

// Frames taken per render() call in playToTheEnd(), about 23 ms at 44.1 kHz.
constexpr int64_t quantum = 1024;

Track trackAt(const QString& path, int64_t durationMs = 2000)
{
    Track track;
    track.path = path;
    track.title = path;
    track.durationMs = durationMs;
    return track;
}

// The first track is made current, so with a non-empty list queue.current() can be dereferenced by
// the callers.
PlayQueue queueOf(const QList<Track>& tracks, RepeatMode repeat = RepeatMode::off)
{
    PlayQueue queue;
    queue.setRepeatMode(repeat);
    queue.replace(tracks, 0);
    return queue;
}

using sivaro::test::waitFor;

// How often the decoder's thread has been woken so far: every timer that fires on it, and
// every call queued to it, is one more context switch in the kernel's count.
long long decoderWakeUps()
{
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(tasks.filePath(task + QStringLiteral("/comm")));
        // The kernel keeps at most 15 characters of a thread's name. "sivaro.decoder" has 14, so
        // it can be compared whole once the trailing newline is trimmed.
        if (!name.open(QIODevice::ReadOnly) || name.readAll().trimmed() != "sivaro.decoder")
            continue;
        QFile status(tasks.filePath(task + QStringLiteral("/status")));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        long long switches = 0;
        for (const QByteArray& line : status.readAll().split('\n')) {
            // Matches both the voluntary and the nonvoluntary line, so the sum also counts the
            // times the thread was preempted.
            if (line.contains("ctxt_switches:"))
                switches += line.split(':').last().trimmed().toLongLong();
        }
        return switches;
    }
    // No thread carries the name. The caller has to rule out -1 before it subtracts two readings.
    return -1;
}

// A renderer at 44.1 kHz with its decoder, played by the test as an output would.
struct Playback {
    // Declared before the decoder so that it is destroyed after it: the decoder is built on this
    // renderer and works from another thread.
    SVRenderer renderer;
    std::unique_ptr<Decoder> decoder;

    Playback()
    {
        renderer.configure(44100);
        renderer.setPaused(false);
        decoder = std::make_unique<Decoder>(renderer);
    }

    // A quantum at a time, never faster than the decoder fills the ring (but at its very end).
    std::vector<float> playToTheEnd()
    {
        // Captures the left channel only. Whole quanta are appended, so the result's size is a
        // multiple of 1024 and can exceed the length of the signal: 88200 frames need 87 quanta,
        // which gives 89088 samples.
        std::vector<float> left(quantum);
        std::vector<float> right(quantum);
        std::vector<float> captured;
        QElapsedTimer idle;
        idle.start();
        int64_t lastWritten = -1;
        // The cap of one minute of samples ends the loop even if the decoder does not report its
        // end. Asking with status(false) leaves the failure reports in place for the test to read
        // afterwards.
        while (!decoder->status(false).ended && captured.size() < 60 * 44100) {
            QCoreApplication::processEvents();
            const int64_t written = renderer.writtenFrames();
            if (written != lastWritten) {
                lastWritten = written;
                idle.restart();
            }
            // Less than a quantum in the ring normally means that the decoder is behind, and
            // rendering now would put a gap into the capture. After 300 ms without a new frame it
            // is taken for the tail instead: of 88200 frames, 136 remain after 86 quanta, and
            // without this way out they would never be played.
            if (written - renderer.playedFrames() < quantum && idle.elapsed() < 300) {
                QTest::qWait(1);
                continue;
            }
            renderer.render(left.data(), right.data(), quantum);
            captured.insert(captured.end(), left.begin(), left.end());
        }
        return captured;
    }

    // Starts the queue's current entry from its beginning. The queue must have one, as it is
    // dereferenced unchecked.
    std::vector<float> play(const PlayQueue& queue)
    {
        decoder->start(*queue.current(), 0, queue);
        return playToTheEnd();
    }
};

class DecoderTest : public ::testing::Test {
protected:
    // The filter goes between input and output because ffmpeg applies options to the next file
    // named on its command line. A failed run marks the test as failed but still returns the path.
    QString make(const QString& name, const QStringList& input, const QStringList& filter = {})
    {
        const QString file = dir.filePath(name);
        EXPECT_TRUE(AudioFixtures::ffmpeg(input + filter + QStringList{file}));
        return file;
    }
    // Two seconds, or 88200 frames. The fixed seed makes every call produce the same samples, and
    // noise makes a lost, repeated or shifted frame visible in a comparison.
    QString noise(const QString& name)
    {
        return make(name, {"-f", "lavfi", "-i", "anoisesrc=seed=11:sample_rate=44100:duration=2:amplitude=0.3", "-ac", "2"});
    }

    // Removed together with the fixture, after the Playback in the test's body has gone.
    QTemporaryDir dir;
};

TEST_F(DecoderTest, TwoFlacHalvesPlayExactlyAsTheWholeSignal)
{
    const QString whole = noise(QStringLiteral("whole.flac"));
    // The cut at 44101 is no multiple of the quantum (43 quanta are 44032 frames), so the join
    // falls inside one render() call. In the second half, asetpts makes the timestamps start from
    // zero again.
    const QString a = make("a.flac", {"-i", whole}, {"-af", "atrim=end_sample=44101"});
    const QString b = make("b.flac", {"-i", whole}, {"-af", "atrim=start_sample=44101,asetpts=N/SR/TB"});
    Playback split;
    const std::vector<float> joined = split.play(queueOf({trackAt(a), trackAt(b)}));
    Playback single;
    const std::vector<float> expected = single.play(queueOf({trackAt(whole)}));
    // Keeps two captures that are both empty or cut short from passing as equal.
    ASSERT_GE(expected.size(), 88200u);
    // FLAC is lossless, so the samples must match exactly, with no tolerance.
    EXPECT_EQ(joined, expected);
}

TEST_F(DecoderTest, TwoMp3HalvesPlayAsTheWholeSignalWithinTheCodecsError)
{
    const QString whole = make("whole.wav", {"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100:duration=2", "-af",
        "volume=4", "-ac", "2"});
    const QString a = make("a.mp3", {"-i", whole}, {"-af", "atrim=end_sample=44101", "-b:a", "256k"});
    const QString b = make("b.mp3", {"-i", whole}, {"-af", "atrim=start_sample=44101,asetpts=N/SR/TB", "-b:a", "256k"});
    Playback split;
    const std::vector<float> joined = split.play(queueOf({trackAt(a), trackAt(b)}));
    Playback single;
    const std::vector<float> expected = single.play(queueOf({trackAt(whole)}));
    // Encoder delay or padding left in at the join would lengthen the capture or shift what
    // follows it.
    ASSERT_EQ(joined.size(), expected.size());
    float error = 0;
    // Looks at 2000 frames on either side of the join. One cycle of the tone is about 100 frames,
    // so a gap of 50 would put the second half in nearly opposite phase, far beyond the tolerance.
    for (size_t i = 44101 - 2000; i < 44101 + 2000; ++i)
        error = std::max(error, std::abs(joined[i] - expected[i]));
    EXPECT_LT(error, 0.02);
}

TEST_F(DecoderTest, TheSecondTrackBeginsWhereTheFirstEndsInTheRing)
{
    // Both files hold the same noise, so only the status can tell which of them is playing.
    const QString a = noise(QStringLiteral("a.flac"));
    const QString b = noise(QStringLiteral("b.flac"));
    Playback playback;
    const PlayQueue queue = queueOf({trackAt(a), trackAt(b)});
    playback.decoder->start(*queue.current(), 0, queue);
    // Once the first track is written whole, the position of the second starts at 0 exactly there.
    ASSERT_TRUE(waitFor([&] { return playback.renderer.writtenFrames() > 88200; }));
    std::vector<float> left(88200);
    std::vector<float> right(88200);
    // Stops one frame short of the boundary. The next frame to be heard is still the first track's
    // last, although the second track is already in the ring.
    playback.renderer.render(left.data(), right.data(), 88199);
    Decoder::Status status = playback.decoder->status(false);
    EXPECT_EQ(status.entryID, queue.entries()[0].id);
    playback.renderer.render(left.data(), right.data(), 1);
    status = playback.decoder->status(false);
    EXPECT_EQ(status.entryID, queue.entries()[1].id);
    EXPECT_DOUBLE_EQ(status.positionSec, 0.0);
}

TEST_F(DecoderTest, PausedWithAFullRingTheDecoderSleepsAndResumingPlaysTheTrackToItsEnd)
{
    // Twice what the ring holds, so its decoding waits for room.
    const QString file = make("long.flac",
        {"-f", "lavfi", "-i", "anoisesrc=seed=5:sample_rate=44100:duration=6:amplitude=0.3", "-ac", "2"});
    Playback playback;
    // Paused before start(), so nothing leaves the ring while the decoder fills it.
    playback.renderer.setPaused(true);
    const PlayQueue queue = queueOf({trackAt(file, 6000)});
    playback.decoder->start(*queue.current(), 0, queue);
    ASSERT_TRUE(waitFor([&] { return playback.renderer.freeFrames() == 0; }));
    // Lets the decoder settle after its last write, so that this work is not counted below.
    QTest::qWait(100);
    const long long before = decoderWakeUps();
    ASSERT_GE(before, 0);
    QTest::qWait(600);
    // A decoder polling every 100 ms would wake about six times in this span. The allowance of two
    // covers stray switches.
    EXPECT_LE(decoderWakeUps() - before, 2);

    playback.renderer.setPaused(false);
    playback.decoder->resume();
    EXPECT_GE(playback.playToTheEnd().size(), 6u * 44100);
}

TEST_F(DecoderTest, StatusRightAfterStartNamesThePlannedEntryAtTheRequestedTime)
{
    Playback playback;
    const PlayQueue queue = queueOf({trackAt(noise(QStringLiteral("a.flac")))});
    // Nothing has been rendered yet, so the status has to answer from the request itself.
    playback.decoder->start(*queue.current(), 1.25, queue);
    const Decoder::Status status = playback.decoder->status(false);
    EXPECT_EQ(status.entryID, queue.current()->id);
    EXPECT_DOUBLE_EQ(status.positionSec, 1.25);
    EXPECT_FALSE(status.ended);
}

// A repeat mode, and how many failures three unreadable files give under it.
struct UnreadableCase {
    RepeatMode repeat;
    int reports;
};

class DecoderUnreadable : public DecoderTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(DecoderUnreadable, ThreeFilesAreReportedAsOftenAsTheRepeatModeTriesThem)
{
    QList<Track> tracks;
    // None of these files is created, so each attempt to open one fails.
    for (const char* name : {"x.mp3", "y.mp3", "z.mp3"})
        tracks.append(trackAt(dir.filePath(name)));
    Playback playback;
    const PlayQueue queue = queueOf(tracks, GetParam().repeat);
    playback.decoder->start(*queue.current(), 0, queue);
    ASSERT_TRUE(waitFor([&] { return playback.decoder->status(false).ended; }));
    // Passing true takes the reports out of the decoder: they are returned once, and the second
    // call below finds none.
    const Decoder::Status status = playback.decoder->status(true);
    ASSERT_EQ(status.failed.size(), GetParam().reports);
    EXPECT_EQ(status.failed.first().id, queue.entries()[0].id);
    EXPECT_TRUE(playback.decoder->status(true).failed.isEmpty());
}

// With x, y and z unreadable, off tries x y z and ends after 3 reports. Repeat all goes round to x
// once more and stops at 4, and repeat one gives up after a single x.
INSTANTIATE_TEST_SUITE_P(RepeatModes, DecoderUnreadable,
    ::testing::Values(UnreadableCase{RepeatMode::off, 3}, UnreadableCase{RepeatMode::all, 4},
        UnreadableCase{RepeatMode::one, 1}));

TEST_F(DecoderTest, ASeekPastTheEndEndsTheTrackAtOnceAndAdvances)
{
    const QString a = noise(QStringLiteral("a.flac"));
    const QString b = noise(QStringLiteral("b.flac"));
    Playback playback;
    const PlayQueue queue = queueOf({trackAt(a), trackAt(b)});
    // The file lasts 2 seconds, so a start at 60 leaves nothing of it to write. The first frames
    // in the ring are the second track's, and after 16 of them its position is 16/44100 s.
    playback.decoder->start(*queue.current(), 60, queue);
    ASSERT_TRUE(waitFor([&] { return playback.renderer.writtenFrames() > 0; }));
    std::vector<float> left(16);
    std::vector<float> right(16);
    playback.renderer.render(left.data(), right.data(), 16);
    const Decoder::Status status = playback.decoder->status(false);
    EXPECT_EQ(status.entryID, queue.entries()[1].id);
    EXPECT_NEAR(status.positionSec, 16 / 44100.0, 1e-9);
}

TEST_F(DecoderTest, EditingUpNextAfterTheNextTrackWasDecodedRestartsTheAudibleOne)
{
    // Short tracks, so that the second is already in the ring behind the first.
    QList<Track> tracks;
    for (const char* name : {"a.flac", "b.flac", "c.flac"})
        tracks.append(trackAt(make(name, {"-f", "lavfi", "-i", "sine=frequency=500:sample_rate=44100:duration=0.5"})));
    Playback playback;
    PlayQueue queue = queueOf(tracks);
    playback.decoder->start(*queue.current(), 0, queue);
    // Three tracks of 22050 frames each, so all 66150 are in the ring before anything is rendered.
    ASSERT_TRUE(waitFor([&] { return playback.renderer.writtenFrames() >= 3 * 22050; }));
    std::vector<float> left(4410);
    std::vector<float> right(4410);
    // Plays 0.1 s of A, the position from which it has to go on after the restart.
    playback.renderer.render(left.data(), right.data(), 4410);

    // Unchanged continuation: nothing happens.
    playback.decoder->update(queue);
    // The count has not gone back, so what was already decoded is kept.
    EXPECT_GE(playback.renderer.writtenFrames(), 3 * 22050);

    // C now follows A: A is decoded again from where it is heard, with C behind it.
    const QUuid c = queue.entries()[2].id;
    // Offsets count within up next, here B and C: taking offset 1 to place 0 gives C, B.
    queue.moveUpNext({1}, 0);
    ASSERT_EQ(queue.upNext().first().id, c);
    playback.decoder->update(queue);
    const Decoder::Status restarted = playback.decoder->status(false);
    EXPECT_EQ(restarted.entryID, queue.entries()[0].id);
    EXPECT_NEAR(restarted.positionSec, 0.1, 1e-6);
    // What is heard after A is C.
    std::optional<QUuid> heard = restarted.entryID;
    // A has 17640 frames left, about 69 steps of 256. The limit of 200 steps ends the loop if the
    // entry never changes.
    for (int i = 0; i < 200 && (!heard || heard == restarted.entryID); ++i) {
        // Waits until more than a step is buffered, so that render() does not outrun the decoder
        // after its restart.
        ASSERT_TRUE(waitFor([&] { return playback.renderer.writtenFrames() - playback.renderer.playedFrames() > 256; }));
        playback.renderer.render(left.data(), right.data(), 256);
        heard = playback.decoder->status(false).entryID;
    }
    EXPECT_EQ(heard, c);
}

TEST_F(DecoderTest, AStreamThatCannotBeResolvedIsReportedAndTheQueueGoesOn)
{
    Playback playback;
    playback.decoder->setStreams(std::make_shared<PassThroughStreamResolver>());
    const QString b = noise(QStringLiteral("b.flac"));
    const PlayQueue queue = queueOf({trackAt(QStringLiteral("sivaro://track/nowhere")), trackAt(b)});
    playback.decoder->start(*queue.current(), 0, queue);
    // Any frame in the ring must come from B, as the first entry has no sound to give.
    ASSERT_TRUE(waitFor([&] { return playback.renderer.writtenFrames() > 0; }));
    std::vector<float> left(16);
    std::vector<float> right(16);
    playback.renderer.render(left.data(), right.data(), 16);
    const Decoder::Status status = playback.decoder->status(true);
    ASSERT_EQ(status.failed.size(), 1);
    EXPECT_EQ(status.failed.first().id, queue.entries()[0].id);
    EXPECT_EQ(status.entryID, queue.entries()[1].id);
}

// A catalogue resolver whose first address is dead and whose fresh one works.
class StaleFirstResolver final : public StreamResolver {
public:
    QUrl dead;
    QUrl live;
    QStringList asked;
    QStringList forgotten;

    // Calls done before returning, and notes each request so that tests can check both the number
    // and the order of them.
    void resolve(const QString& path, bool fresh, Done done) override
    {
        asked.append(path + (fresh ? QStringLiteral(" fresh") : QString()));
        done(StreamTarget{fresh ? live : dead, {}});
    }
    void forget(const QString& path) override { forgotten.append(path); }
    // Limits the second attempt to catalogue paths.
    bool retriesFailedOpen(const QString& path) const override { return path.startsWith(QStringLiteral("sivaro://track/")); }
};

TEST_F(DecoderTest, ACatalogueStreamThatFailsBeforeAnySoundIsReopenedOnceWithAFreshAddress)
{
    const QString file = make("track.mp3", {"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100:duration=1"});
    QFile source(file);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    LoopbackPeer peer;
    PeerReply reply;
    reply.headers.append(std::pair<QByteArray, QByteArray>("Content-Type", "audio/mpeg"));
    reply.body = source.readAll();
    peer.route("GET", "/signed/track.mp3", reply);
    auto resolver = std::make_shared<StaleFirstResolver>();
    // A loopback port on which normally nothing listens, so the connection is refused quickly
    // rather than timing out.
    resolver->dead = QUrl(QStringLiteral("http://127.0.0.1:1/expired.mp3"));
    resolver->live = peer.url("/signed/track.mp3");

    Playback playback;
    playback.decoder->setStreams(resolver);
    const PlayQueue queue = queueOf({trackAt(QStringLiteral("sivaro://track/some-song"), 1000)});
    playback.decoder->start(*queue.current(), 0, queue);
    const std::vector<float> sound = playback.playToTheEnd();
    // The first request accepts a remembered address and the second demands a fresh one. A third
    // entry here would mean more than one retry.
    EXPECT_EQ(resolver->asked,
        (QStringList{QStringLiteral("sivaro://track/some-song"), QStringLiteral("sivaro://track/some-song fresh")}));
    // The retry succeeded, so the path is neither forgotten nor reported as failed.
    EXPECT_TRUE(resolver->forgotten.isEmpty());
    EXPECT_TRUE(playback.decoder->status(true).failed.isEmpty());
    EXPECT_GE(sound.size(), 44100u);
}

TEST_F(DecoderTest, ACatalogueStreamThatFailsAgainIsReportedAndItsAddressForgotten)
{
    auto resolver = std::make_shared<StaleFirstResolver>();
    resolver->dead = QUrl(QStringLiteral("http://127.0.0.1:1/expired.mp3"));
    // The fresh address is dead as well, so the one retry fails too.
    resolver->live = resolver->dead;
    Playback playback;
    playback.decoder->setStreams(resolver);
    const PlayQueue queue = queueOf({trackAt(QStringLiteral("sivaro://track/some-song"), 1000)});
    playback.decoder->start(*queue.current(), 0, queue);
    ASSERT_TRUE(waitFor([&] { return playback.decoder->status(false).ended; }));
    EXPECT_EQ(playback.decoder->status(true).failed.size(), 1);
    // Waited for separately, because the call to forget() may come after the decoder reports its
    // end.
    ASSERT_TRUE(waitFor([&] { return !resolver->forgotten.isEmpty(); }));
    EXPECT_EQ(resolver->forgotten, QStringList{QStringLiteral("sivaro://track/some-song")});
    EXPECT_EQ(resolver->asked.size(), 2);
}

TEST_F(DecoderTest, StopReturnsAtOnceWhileAStreamWaitsForItsServer)
{
    // Silent before its headers, and silent in the middle of its first bytes.
    PeerReply trickle;
    trickle.headers.append(std::pair<QByteArray, QByteArray>("Content-Type", "audio/mpeg"));
    trickle.generatedBodyBytes = 1 << 20;
    trickle.dripBytes = 3000;
    // Far longer than the 500 ms allowed below, so stop() cannot pass by waiting for the next
    // bytes to arrive.
    trickle.dripInterval = std::chrono::seconds(5);
    for (const PeerReply& reply : {PeerReply::stalled(), trickle}) {
        LoopbackPeer peer;
        peer.route("GET", "/slow.mp3", reply);
        Playback playback;
        playback.decoder->setStreams(std::make_shared<PassThroughStreamResolver>());
        const PlayQueue queue = queueOf({trackAt(peer.url("/slow.mp3").toString(), 60000)});
        playback.decoder->start(*queue.current(), 0, queue);
        // Makes sure that the request is under way. The pause after it gives the decoder time to
        // be waiting on the reply when stop() is called.
        ASSERT_TRUE(peer.waitForRequests(1));
        QTest::qWait(200);
        QElapsedTimer clock;
        clock.start();
        playback.decoder->stop();
        EXPECT_LT(clock.elapsed(), 500);
        // After stop() no entry is named as playing.
        EXPECT_FALSE(playback.decoder->status(false).entryID);
    }
}

TEST_F(DecoderTest, ThreeDeadStreamsOnRepeatAllAreTriedOnceMoreAndNoFurther)
{
    Playback playback;
    playback.decoder->setStreams(std::make_shared<PassThroughStreamResolver>());
    QList<Track> tracks;
    for (const char* name : {"sivaro-server://a/1", "sivaro-server://a/2", "sivaro-server://a/3"})
        tracks.append(trackAt(QString::fromLatin1(name)));
    const PlayQueue queue = queueOf(tracks, RepeatMode::all);
    playback.decoder->start(*queue.current(), 0, queue);
    ASSERT_TRUE(waitFor([&] { return playback.decoder->status(false).ended; }));
    // The same count as for unreadable files on repeat all: 1, 2, 3 and then 1 again.
    EXPECT_EQ(playback.decoder->status(true).failed.size(), 4);
}

}  // namespace
