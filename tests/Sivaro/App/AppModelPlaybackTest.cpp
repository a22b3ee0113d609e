/*
 * Puts the application model on a real player rather than a recording one, so that opening files
 * is checked through to the queue, the current track and the now-playing data. The fixture gives
 * the model a player factory and a clock that moves only when a test advances it, and keeps a raw
 * pointer to the playback for inspection. The last case does without the fixture: it takes the
 * desktop wiring, runs an event loop and quits it.
 */
#include "App/AppModel.h"

#include "Audio/NowPlayingCenter.h"
#include "Audio/PlayerPlayback.h"
#include "Data/L10n.h"
#include "Platform/OfflineOutput.h"

#include "AudioFixtures.h"
#include "FixedRoute.h"
#include "QtPrinters.h"
#include "ScratchUserFolders.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>
#include <QTimer>
#include <QTest>

#include <gtest/gtest.h>

using sivaro::AppModel;
using sivaro::PlayerPlayback;

namespace {

QStringList queuedFiles(const sivaro::PlayQueue& queue)
{
    QStringList names;
    for (const sivaro::QueueEntry& entry : queue.entries())
        names.append(QFileInfo(entry.track.path).fileName());
    return names;
}

// The application model on the framework's player, playing into an output without a device.
class AppModelPlaybackTest : public ::testing::Test {
protected:
    AppModelPlaybackTest()
    {
        AppModel::Wiring wiring;
        wiring.makePlayer = [this] {
            auto playback = std::make_unique<PlayerPlayback>(
                std::make_unique<FixedRoute>(), std::make_unique<sivaro::OfflineOutput>());
            // Ownership leaves with the return, so the tests keep this plain pointer, which is
            // good only as long as the model's player lives.
            playback_ = playback.get();
            return playback;
        };
        wiring.quitOnSignals = false;
        // Time is read through the member, so a test crosses the two-second limit by adding to
        // clockMs_ instead of waiting.
        wiring.timing.clockMs = [this] { return clockMs_; };
        model_ = std::make_unique<AppModel>(std::move(wiring));
    }

    QUrl song(const QString& name)
    {
        AudioFixtures::Options options;
        options.sampleRate = 48000;
        // 48000 frames at 48000 Hz make one second of sound.
        options.frames = 48000;
        // The title keeps the extension, which is why the cases compare titles with "a.wav".
        options.title = name;
        const QString path = home_.root() + QLatin1Char('/') + name;
        EXPECT_TRUE(AudioFixtures::makeAudio(path, options));
        return QUrl::fromLocalFile(path);
    }

    ScratchUserFolders home_;
    qint64 clockMs_ = 0;
    PlayerPlayback* playback_ = nullptr;
    // Declared last and so destroyed first, while the clock and folders it was wired to still
    // exist.
    std::unique_ptr<AppModel> model_;
};

TEST_F(AppModelPlaybackTest, OpenedFilesStartTheQueueAndALaterBatchWithinTwoSecondsJoinsIt)
{
    sivaro::Player& player = playback_->player();
    model_->open({song(QStringLiteral("a.wav")), song(QStringLiteral("b.wav"))});
    // Files are read asynchronously after open() returns, so the queue has to be waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.queue().entries().size() == 2; }, 20000));
    EXPECT_EQ(player.current()->title, QStringLiteral("a.wav"));
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(model_->nowPlaying().playbackStatus(), QStringLiteral("Playing"));
    EXPECT_EQ(model_->nowPlaying().metadata().value(QStringLiteral("xesam:title")), QStringLiteral("a.wav"));

    // One millisecond inside the window: the batch is appended and the current track stays.
    clockMs_ += 1999;
    model_->open({song(QStringLiteral("c.wav"))});
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.queue().entries().size() == 3; }, 20000));
    EXPECT_EQ(queuedFiles(player.queue()), (QStringList {"a.wav", "b.wav", "c.wav"}));
    EXPECT_EQ(player.current()->title, QStringLiteral("a.wav"));

    // Counted from the batch at 1999, the next comes at 3999: a gap of exactly 2000 is already too
    // long, so the queue is replaced and shrinks from three entries to one.
    clockMs_ += 2000;
    model_->open({song(QStringLiteral("d.wav"))});
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.queue().entries().size() == 1; }, 20000));
    EXPECT_EQ(player.current()->title, QStringLiteral("d.wav"));
}

TEST_F(AppModelPlaybackTest, CycleRepeatMovesThePlayersRepeatModeAndSaysSo)
{
    model_->cycleRepeat();
    EXPECT_EQ(playback_->player().queue().repeatMode(), sivaro::RepeatMode::all);
    EXPECT_EQ(model_->toast(), sivaro::L("toast_repeat_all"));
}

TEST(AppModelOnTheDesktop, BuildsOnTheSessionsPipeWireAndLeavesTheEffectOffAtQuit)
{
    ScratchUserFolders home;
    AppModel::Wiring wiring = AppModel::desktopWiring();
    wiring.quitOnSignals = false;
    AppModel model(std::move(wiring));
    ASSERT_NE(model.system(), nullptr);
    EXPECT_EQ(model.systemStatus(), sivaro::L("mac_system_off"));
    model.setMode(sivaro::SpatialMode::virtual71);

    // The timer fires once the loop runs; a quit before exec() would have nothing to end.
    QTimer::singleShot(0, [] { QCoreApplication::quit(); });
    QCoreApplication::exec();
    EXPECT_EQ(model.system()->state().kind, sivaro::SystemEffect::State::Kind::off);
    EXPECT_EQ(sivaro::AudioSettings::fromJsonText(QSettings().value(AppModel::kSettingsKey).toByteArray())->mode,
        sivaro::SpatialMode::virtual71);
}

}  // namespace
