#include "WaitFor.h"
#include "Audio/Player.h"

#include "Platform/OfflineOutput.h"

#include "AudioFixtures.h"
#include "ScratchUserFolders.h"
#include "TestRoute.h"

#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <map>

using namespace sivaro;
using sivaro::test::TestRoute;
using namespace std::chrono_literals;

namespace {

// Time that moves only when the test says so.
class ManualClock final : public PlayerClock {
public:
    TimePoint now() const override { return now_; }
    TimerId schedule(std::chrono::milliseconds interval, bool repeating, std::function<void()> action) override
    {
        timers_[next_] = Timer{now_ + interval, interval, repeating, std::move(action)};
        return next_++;
    }
    // Erasing an id that is no longer there does nothing, so a one-shot timer may be cancelled
    // after it has fired.
    void cancel(TimerId id) override { timers_.erase(id); }

    // Fires the due timers one by one in order of time, with now() showing each timer's own due
    // moment while its action runs. From 0, advance(250ms) runs a repeating 100 ms timer at 100
    // and at 200 and leaves the clock at 250. A repeating interval must be above zero, or the loop
    // would never get past the end time.
    void advance(std::chrono::milliseconds by)
    {
        const TimePoint until = now_ + by;
        for (;;) {
            auto due = timers_.end();
            // The search starts afresh after every action, since an action may schedule or cancel
            // timers. With equal due times the strict comparison keeps the first one found, which
            // is the one with the lowest id.
            for (auto it = timers_.begin(); it != timers_.end(); ++it)
                if (it->second.at <= until && (due == timers_.end() || it->second.at < due->second.at))
                    due = it;
            if (due == timers_.end())
                break;
            now_ = due->second.at;
            // The action is copied out because its entry may be gone while it runs: a one-shot is
            // erased just below, and a repeating timer may cancel itself.
            std::function<void()> action = due->second.action;
            // The entry is settled before the action runs, so the action sees the timers as they
            // will stand afterwards. The next time counts from the due time and not from the end
            // of the advance, so one long step fires as often as many short ones.
            if (due->second.repeating)
                due->second.at += due->second.interval;
            else
                timers_.erase(due);
            action();
        }
        // Moves the clock over the rest of the step, after the last timer that was due or when
        // none was.
        now_ = until;
    }

private:
    struct Timer {
        // The next moment at which the timer is due, on this clock's own scale.
        TimePoint at;
        std::chrono::milliseconds interval;
        bool repeating;
        std::function<void()> action;
    };
    TimePoint now_{};
    std::map<TimerId, Timer> timers_;
    TimerId next_ = 1;
};

using sivaro::test::waitFor;

class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < 3; ++i) {
            // The three tones lie at 300, 400 and 500 Hz, and each file really lasts the 5000 ms
            // that its Track declares.
            const QString file = dir.filePath(QStringLiteral("t%1.flac").arg(i));
            ASSERT_TRUE(AudioFixtures::ffmpeg({"-f", "lavfi", "-i",
                QStringLiteral("sine=frequency=%1:sample_rate=44100:duration=5").arg(300 + 100 * i), "-ac", "2", file}));
            Track track;
            track.path = file;
            track.title = QStringLiteral("t%1").arg(i);
            track.durationMs = 5000;
            tracks.append(track);
        }
        makePlayer();
    }

    // Also called in the middle of a test to see what a new player takes over from the stored
    // settings.
    void makePlayer()
    {
        // The old player goes first, so two players never share the route and the clock. From here
        // until the next lines set it, `output` must not be used.
        player.reset();
        auto offline = std::make_unique<OfflineOutput>();
        // The plain pointer has to be taken before the move, which leaves `offline` empty. It is
        // for looking at and pulling from the output, not for owning it.
        output = offline.get();
        Player::Options options;
        options.clock = clock;
        player = std::make_unique<Player>(route, std::move(offline), options);
    }

    // Gives -1 when nothing is current, so a comparison with an index fails instead of reading an
    // empty optional.
    qsizetype currentIndex() const { return player->queue().currentIndex().value_or(-1); }

    // Pulls `frames` of output once the decoder has written them, as the device would.
    void pull(int64_t frames)
    {
        // Written minus played is what lies ready. A failed ASSERT leaves only this helper, not
        // the test that called it, so the test's later checks still run.
        SVRenderer& renderer = player->renderer();
        ASSERT_TRUE(waitFor([&] { return renderer.writtenFrames() - renderer.playedFrames() >= frames; }));
        output->pull(static_cast<int>(frames));
    }

    // Pulls until the decoder has played out the queue.
    void pullToTheEnd()
    {
        // Each round takes what is ready, at most 8192 frames, so the output is never asked for
        // more than was written. The end is looked at first, and the wait gives the decoder time
        // to write between rounds.
        ASSERT_TRUE(waitFor([&] {
            if (player->decoder().status(false).ended)
                return true;
            const int64_t ready = player->renderer().writtenFrames() - player->renderer().playedFrames();
            if (ready > 0)
                output->pull(static_cast<int>(std::min<int64_t>(ready, 8192)));
            return false;
        }));
    }

    void waitUntilStarted()
    {
        ASSERT_TRUE(waitFor([&] { return player->renderer().writtenFrames() > 0; }));
    }

    ScratchUserFolders folders;
    QTemporaryDir dir;
    QList<Track> tracks;
    // Declared before the player, as the clock is, and therefore destroyed after it.
    TestRoute route;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    OfflineOutput* output = nullptr;
    std::unique_ptr<Player> player;
};


TEST_F(PlayerTest, PlayStartsTheChosenTrackAndTheOutput)
{
    player->play(tracks, 1);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(currentIndex(), 1);
    EXPECT_TRUE(output->isRunning());
    EXPECT_EQ(output->sampleRate(), 44100);
    waitUntilStarted();
    // 44100 frames at 44100 Hz are exactly one second, hence the 1000 ms expected once the clock
    // has moved.
    pull(44100);
    clock->advance(100ms);
    EXPECT_EQ(player->positionMs(), 1000);
}

struct PreviousCase {
    qsizetype index;
    qint64 positionMs;
    qsizetype expectedIndex;
};

class PlayerPrevious : public PlayerTest, public ::testing::WithParamInterface<PreviousCase> {};

TEST_P(PlayerPrevious, GoesBackOnlyNearTheStartOfATrack)
{
    player->play(tracks, GetParam().index);
    player->seek(GetParam().positionMs);
    ASSERT_EQ(player->positionMs(), GetParam().positionMs);
    player->previous();
    EXPECT_EQ(currentIndex(), GetParam().expectedIndex);
    EXPECT_EQ(player->positionMs(), 0);
    EXPECT_TRUE(player->isPlaying());
}

// The border lies at 3000 ms: there the step goes from track 1 to track 0, while one millisecond
// later track 1 starts again. The first track has nothing before it, so it starts again even at
// 1000 ms.
INSTANTIATE_TEST_SUITE_P(Positions, PlayerPrevious,
    ::testing::Values(PreviousCase{1, 3000, 0}, PreviousCase{1, 3001, 1}, PreviousCase{0, 1000, 0}));

struct SeekCase {
    qint64 target;
    qint64 landed;
};

class PlayerSeek : public PlayerTest, public ::testing::WithParamInterface<SeekCase> {};

TEST_P(PlayerSeek, StaysInsideTheTrack)
{
    player->play(tracks, 0);
    player->seek(GetParam().target);
    EXPECT_EQ(player->positionMs(), GetParam().landed);
    const Decoder::Status status = player->decoder().status(false);
    // The decoder has to stand at the same place as the player, in seconds: 4800 ms is 4.8.
    EXPECT_DOUBLE_EQ(status.positionSec, GetParam().landed / 1000.0);
}

// A target far past the end of the 5000 ms track lands 200 ms before the end, at 4800, and one
// below zero lands at 0.
INSTANTIATE_TEST_SUITE_P(Targets, PlayerSeek,
    ::testing::Values(SeekCase{2500, 2500}, SeekCase{999999, 4800}, SeekCase{-40, 0}, SeekCase{0, 0}));

TEST_F(PlayerTest, ASeekOnARadioStationDoesNothing)
{
    Track station;
    station.path = QStringLiteral("http://127.0.0.1:1/radio");
    player->play({station}, 0);
    // Waited for and not checked at once, as canSeek() may turn false only some time after play().
    ASSERT_TRUE(waitFor([&] { return !player->canSeek(); }));
    player->seek(5000);
    EXPECT_EQ(player->positionMs(), 0);
}

TEST_F(PlayerTest, TheQueueEndsASecondAndAHalfAfterItsLastFrameAndResumesFromTheStart)
{
    player->play({tracks[0]}, 0);
    waitUntilStarted();
    pullToTheEnd();
    clock->advance(100ms);
    EXPECT_TRUE(player->isPlaying());
    // The clock has now moved 1500 ms since the last frame was pulled and the player still plays;
    // at 1700 ms it has stopped.
    clock->advance(1400ms);
    EXPECT_TRUE(player->isPlaying());
    clock->advance(200ms);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_TRUE(player->finished());
    EXPECT_EQ(player->positionMs(), 5000);
    // The output is checked separately, 400 ms after the player was seen to have stopped.
    clock->advance(400ms);
    EXPECT_FALSE(output->isRunning());

    player->resume();
    EXPECT_TRUE(player->isPlaying());
    EXPECT_FALSE(player->finished());
    EXPECT_EQ(player->positionMs(), 0);
    EXPECT_TRUE(output->isRunning());
    EXPECT_DOUBLE_EQ(player->decoder().status(false).positionSec, 0.0);
}

struct HeadphonesCase {
    bool playing;
    bool playingAfter;
};

class PlayerHeadphones : public PlayerTest, public ::testing::WithParamInterface<HeadphonesCase> {};

TEST_P(PlayerHeadphones, UnpluggingPausesOnlyWhatPlays)
{
    player->play(tracks, 0);
    if (!GetParam().playing)
        player->pause();
    route.headphones = false;
    // Setting the field alone tells the player nothing; change() announces it.
    route.change();
    EXPECT_FALSE(player->headphones());
    EXPECT_EQ(player->isPlaying(), GetParam().playingAfter);
}

// Both cases end without playing: the second shows that unplugging does not start a paused player.
INSTANTIATE_TEST_SUITE_P(States, PlayerHeadphones,
    ::testing::Values(HeadphonesCase{true, false}, HeadphonesCase{false, false}));

TEST(PlayerRate, FollowsTheDeviceWhereTheChainCan)
{
    // Rates from 44100 to 96000 in this list are taken as they are, 176400 is halved to 88200, and
    // 192000 goes to 48000. The low rates and a missing device also get 48000.
    const std::vector<std::pair<std::optional<double>, double>> cases{{44100, 44100}, {48000, 48000}, {88200, 88200},
        {96000, 96000}, {192000, 48000}, {176400, 88200}, {22050, 48000}, {32000, 48000}, {std::nullopt, 48000}};
    for (const auto& [device, wanted] : cases)
        EXPECT_EQ(Player::wantedRate(device), wanted) << device.value_or(0);
}

TEST_F(PlayerTest, ARateChangeWhilePlayingRebuildsAndGoesOnWhereItWas)
{
    player->play(tracks, 0);
    waitUntilStarted();
    pull(44100);
    clock->advance(100ms);
    ASSERT_EQ(player->positionMs(), 1000);
    // The place is kept as time, not as a frame count: 44100 frames played at the old rate remain
    // 1.0 s at 48000 Hz, within the same queue entry.
    route.rate = 48000;
    route.change();
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(output->sampleRate(), 48000);
    EXPECT_EQ(player->renderer().sampleRate(), 48000);
    EXPECT_TRUE(output->isRunning());
    const Decoder::Status status = player->decoder().status(false);
    EXPECT_EQ(status.entryID, player->queue().currentID());
    EXPECT_DOUBLE_EQ(status.positionSec, 1.0);
}

TEST_F(PlayerTest, EveryVolumeAssignmentIsStoredAndAppliedSquared)
{
    player->setVolume(0.5);
    // 0.5 squared is 0.25. The transient gain further down is multiplied in without squaring: 0.25
    // * 0.5 = 0.125.
    EXPECT_FLOAT_EQ(player->renderer().volume(), 0.25f);
    // Changes the stored value behind the player's back. A setVolume() that skipped an unchanged
    // 0.5 would leave 0.9 in the settings.
    QSettings().setValue(QStringLiteral("volume"), 0.9);
    player->setVolume(0.5);
    EXPECT_EQ(QSettings().value(QStringLiteral("volume")).toDouble(), 0.5);
    player->setTransientGain(0.5);
    EXPECT_FLOAT_EQ(player->renderer().volume(), 0.125f);
    makePlayer();
    EXPECT_EQ(player->volume(), 0.5);
}

TEST_F(PlayerTest, AHandEditedStoredVolumeIsHeldToWhatTheControlCanSet)
{
    // Numbers outside 0 to 1 go to the nearer end, so -2.0 gives 0.0, whereas text that is no
    // finite number, or no value, gives full volume.
    const struct { QVariant stored; double restored; } cases[] = {
        { 0.3, 0.3 }, { 7.0, 1.0 }, { -2.0, 0.0 }, { QStringLiteral("nan"), 1.0 }, { QStringLiteral("inf"), 1.0 },
        { QStringLiteral("loud"), 1.0 }, { QVariant(), 1.0 },
    };
    for (const auto& c : cases) {
        QSettings().setValue(QStringLiteral("volume"), c.stored);
        EXPECT_EQ(Player::storedVolume(), c.restored) << c.stored.toString().toStdString();
    }
    QSettings().remove(QStringLiteral("volume"));
}

TEST_F(PlayerTest, ABlockedTransportRefusesToStartButQueueEditsGoOn)
{
    bool blocked = true;
    // Captured by reference, so the assignments to `blocked` below take effect without setting the
    // callback again.
    player->transportBlocked = [&blocked] { return blocked; };
    player->addToQueue(tracks);
    EXPECT_FALSE(player->queue().current());
    blocked = false;
    player->playNext({tracks[2]});
    EXPECT_EQ(player->queue().current()->track, tracks[2]);
    EXPECT_TRUE(player->isPlaying());
    blocked = true;
    player->addToQueue({tracks[0]});
    // Only tracks[2] and tracks[0] are there: the three tracks added to the empty queue while
    // blocked were not kept, but adding to a queue with a current entry works.
    EXPECT_EQ(player->queue().entries().size(), 2);
    player->next();
    EXPECT_EQ(player->queue().current()->track, tracks[2]);
}

TEST_F(PlayerTest, JumpingToTheCurrentEntryDoesNothingAndToAnUnknownOneRestartsIt)
{
    player->play(tracks, 1);
    player->seek(2000);
    player->jump(*player->queue().currentID());
    EXPECT_EQ(player->positionMs(), 2000);
    player->pause();
    // A new random id cannot match an entry. The current track then goes back to 0 and plays,
    // although it was paused.
    player->jump(QUuid::createUuid());
    EXPECT_EQ(currentIndex(), 1);
    EXPECT_EQ(player->positionMs(), 0);
    EXPECT_TRUE(player->isPlaying());
}

TEST_F(PlayerTest, AFailedActivationLeavesThePlayerPausedWithOneConsoleLine)
{
    // Static because a Qt message handler is a plain function pointer, so the lambda cannot
    // capture a local list. It is cleared since it outlives the test run.
    static QStringList lines;
    lines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& message) { lines.append(message); });
    route.activationError = QStringLiteral("no device");
    player->play(tracks, 0);
    qInstallMessageHandler(previous);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(lines, QStringList{QStringLiteral("Sivaro: audio session activation failed: no device")});
}

TEST_F(PlayerTest, FailedEntriesReachTheFailureCallbackOnThePoll)
{
    QList<Track> failed;
    player->onFailed = [&failed](const Track& track) { failed.append(track); };
    Track missing;
    missing.path = dir.filePath(QStringLiteral("missing.flac"));
    player->play({missing, tracks[0]}, 0);
    // Sound can only come from tracks[0], so once frames exist the decoder is already past the
    // missing file. One clock step then has to report that file exactly once.
    waitUntilStarted();
    clock->advance(100ms);
    ASSERT_EQ(failed.size(), 1);
    EXPECT_EQ(failed.first().path, missing.path);
}

}  // namespace
