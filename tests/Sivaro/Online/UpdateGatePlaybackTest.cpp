/*
 * Runs the real application against a loopback catalogue to check that a required update stops
 * playback and blocks each way of starting it that the tests try, and that a later answer lifts
 * the block. A test sets the catalogue's answer, forces a check and waits until the model has
 * heard the result. It then tries the player, the desktop's media control and a dropped file. The
 * player and the store are the real ones, so the outcome travels from an HTTP answer through the
 * model to the window and the player.
 */
#include "../App/FixedRoute.h"
#include "../Components/ThemedApp.h"
#include "UpdateCatalogue.h"

#include "App/MainWindow.h"
#include "App/SivaroApp.h"
#include "Audio/NowPlayingCenter.h"
#include "Audio/PlayerPlayback.h"
#include "Online/OnlineStore.h"
#include "Platform/OfflineOutput.h"
#include "Views/Online/ForceUpdateOverlay.h"
#include "Views/Online/UpdateBannerView.h"
#include "Views/RootView.h"

#include "AudioFixtures.h"
#include "QtPrinters.h"
#include "ScratchUserFolders.h"

#include <QAbstractButton>
#include <QAction>
#include <QDBusConnection>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace sivaro;
using namespace Qt::Literals::StringLiterals;

namespace {

// The whole application on the framework's player, without a sound device, and the real
// online store over the loopback catalogue; this build is number 100. Its Now Playing centre
// has a bus name of this process's own, so playerctl reaches this player and no other.
class UpdateGatePlaybackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        useTheme();
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "run inside scripts/session";
        // Written before the application is built, so the store finds the loopback address from
        // its first request.
        QSettings().setValue(u"sivaroApiUrl"_s, catalogue_.peer().origin());
        // Build 100 lies between the minimum of 50 and the latest of 150: an update is available
        // but not required.
        catalogue_.answerLinux({200, 50, 150});
        AppModel::Wiring wiring;
        wiring.makePlayer = [] {
            return std::make_unique<PlayerPlayback>(std::make_unique<FixedRoute>(), std::make_unique<OfflineOutput>());
        };
        wiring.makeOnline = [](PlaybackControl& control) {
            // The store needs the concrete player; the reference cast throws if makePlayer ever
            // returns another type.
            Player& player = dynamic_cast<PlayerPlayback&>(control).player();
            OnlineStore::Options options;
            options.checker.buildNumber = [] { return u"100"_s; };
            auto store = std::make_unique<OnlineStore>(&player, false, true, std::move(options));
            player.setStreams(store->streams());
            return store;
        };
        wiring.nowPlayingBusName = u"org.mpris.MediaPlayer2."_s + playerName_;
        wiring.quitOnSignals = false;
        app_ = std::make_unique<SivaroApp>(std::move(wiring), Qt::white, false);
        ASSERT_TRUE(model().nowPlaying().registered());
        model().setOnboardingDone(true);
        // The spy exists before the window opens, so a quick first answer cannot be missed.
        QSignalSpy published(model().online(), &OnlineService::updateChanged);
        app_->openWindow(SivaroWindow::main);
        ASSERT_TRUE(published.wait(5000));
        // The start-up donation load, which follows the update check, must end before the model.
        ASSERT_TRUE(QTest::qWaitFor([this] { return model().donateConfig().has_value(); }, 5000));

        AudioFixtures::Options tone;
        tone.sampleRate = 8000;
        // 30 x 8000 frames at 8000 Hz make 30 seconds, in step with durationMs below, and long
        // enough that the track does not run out during the checks.
        tone.frames = 30 * 8000;
        tone.title = u"Tone"_s;
        song_.path = folders_.root() + u"/tone.wav"_s;
        song_.title = tone.title;
        song_.durationMs = 30'000;
        ASSERT_TRUE(AudioFixtures::makeAudio(song_.path, tone));
    }

    void TearDown() override
    {
        // GoogleTest also calls this when SetUp stopped at an assertion, and resetting a null app_
        // does no harm. The application goes while the catalogue and folders it uses still exist.
        app_.reset();
        // This setting belongs to the whole process, so Qt's default is put back for the tests
        // that follow.
        QApplication::setQuitOnLastWindowClosed(true);
    }

    AppModel& model() const { return app_->model(); }
    PlaybackControl& player() const { return model().player(); }
    RootView& root() const { return *app_->mainWindow().findChild<RootView*>(); }

    // The update state after a forced check against the catalogue's present answer.
    void checkAgainst(UpdateCatalogue::Answer answer)
    {
        catalogue_.answerLinux(answer);
        // Both the count and the spy are set up before the check. The count proves that this check
        // reached the catalogue, and the signal that its outcome was published; the request alone
        // would come too early.
        const int before = catalogue_.answered();
        QSignalSpy published(model().online(), &OnlineService::updateChanged);
        model().checkForUpdate();
        ASSERT_TRUE(QTest::qWaitFor([&] { return catalogue_.answered() > before && !published.isEmpty(); }, 5000));
    }

    bool overlayCovers() const
    {
        const ForceUpdateOverlay* overlay = root().updateOverlay();
        // childAt gives the topmost widget at the centre, which may be a label or button inside
        // the overlay, so descendants count as covering too.
        const QWidget* top = root().childAt(root().rect().center());
        return overlay->isVisible() && overlay->geometry() == root().rect()
            && (top == overlay || overlay->isAncestorOf(top));
    }

    // playerctl "play" from the desktop's side; the command reaches the player a turn of the
    // event loop after the call returns, so this lets it.
    void playFromTheDesktop() const
    {
        QProcess playerctl;
        playerctl.start(u"playerctl"_s, {u"-p"_s, playerName_, u"play"_s});
        // The wait keeps the event loop turning, because this same process has to answer the D-Bus
        // calls that playerctl makes. A blocking wait would hold them up.
        ASSERT_TRUE(QTest::qWaitFor([&] { return playerctl.state() == QProcess::NotRunning; }, 10000));
        EXPECT_EQ(playerctl.exitCode(), 0) << playerctl.readAllStandardError().toStdString();
        QTest::qWait(100);
    }

    bool drop() const
    {
        QMimeData files;
        files.setUrls({QUrl::fromLocalFile(song_.path)});
        const QPoint at = root().rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        // The enter event comes first, as in a real drag. sendEvent returns after the event is
        // handled, so mime data on the stack lives long enough.
        QCoreApplication::sendEvent(&root(), &enter);
        QDropEvent event(QPointF(at), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&root(), &event);
        return event.isAccepted();
    }

    QAction* command(const char* name) const
    {
        return app_->mainWindow().menuBar()->findChild<QAction*>(QString::fromLatin1(name));
    }

    // playerctl names a player by the part of its bus name after "org.mpris.MediaPlayer2.", so one
    // string serves for both.
    const QString playerName_ = u"sivarogate%1"_s.arg(QCoreApplication::applicationPid());
    ScratchUserFolders folders_;
    UpdateCatalogue catalogue_;
    Track song_;
    std::unique_ptr<SivaroApp> app_;
};

}  // namespace

TEST_F(UpdateGatePlaybackTest, ARequiredUpdateStopsThePlayingTrackAndEveryWayOfStartingOneUntilItIsLifted)
{
    // Available: only the banner, and the track plays.
    ASSERT_TRUE(root().updateBanner()->isVisible());
    ASSERT_FALSE(root().updateOverlay()->isVisible());
    player().play({song_}, 0);
    ASSERT_TRUE(player().isPlaying());

    // Build 100 is now below the minimum of 200, which turns the available update into a required
    // one while the track plays.
    checkAgainst({200, 200, 210});
    ASSERT_TRUE(model().updateRequired());
    EXPECT_FALSE(player().isPlaying());
    EXPECT_TRUE(overlayCovers());
    EXPECT_FALSE(root().mainLayer()->isEnabled());
    EXPECT_FALSE(root().updateBanner()->isVisible());
    EXPECT_FALSE(command("playPause")->isEnabled());
    EXPECT_FALSE(command("next")->isEnabled());
    // Quitting has to stay possible while everything else is blocked.
    EXPECT_TRUE(command("quit")->isEnabled());

    player().play({song_}, 0);
    EXPECT_FALSE(player().isPlaying());
    player().resume();
    EXPECT_FALSE(player().isPlaying());
    playFromTheDesktop();
    EXPECT_FALSE(player().isPlaying());
    EXPECT_FALSE(drop());
    // Gives a start that was merely delayed the time to show itself.
    QTest::qWait(100);
    EXPECT_FALSE(player().isPlaying());
    // Still the one entry from the first play: neither the refused play nor the refused drop added
    // to the queue.
    EXPECT_EQ(player().queue().entries().size(), 1);

    // Trying again into an available update lifts the gate: the desktop's play plays.
    catalogue_.answerLinux({200, 50, 210});
    // Counted before the click, so the wait below needs a new request and not one already
    // answered.
    const int before = catalogue_.answered();
    root().updateOverlay()->tryAgain()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return catalogue_.answered() > before && !model().updateRequired(); }, 5000));
    EXPECT_FALSE(root().updateOverlay()->isVisible());
    EXPECT_TRUE(root().mainLayer()->isEnabled());
    EXPECT_TRUE(command("playPause")->isEnabled());
    EXPECT_TRUE(root().updateBanner()->isVisible());
    // Nothing is queued again here; the desktop's play has to start the track left in the queue.
    playFromTheDesktop();
    EXPECT_TRUE(QTest::qWaitFor([this] { return player().isPlaying(); }, 5000));
}

TEST_F(UpdateGatePlaybackTest, AWithdrawnConfigurationLiftsTheGateAndShowsNothing)
{
    checkAgainst({200, 200, 210});
    ASSERT_TRUE(model().updateRequired());
    // With status 404 there are no version numbers to compare, and the earlier requirement must
    // not linger.
    checkAgainst({404, 0, 0});
    EXPECT_FALSE(model().updateRequired());
    EXPECT_FALSE(root().updateOverlay()->isVisible());
    EXPECT_FALSE(root().updateBanner()->isVisible());
    // The same drop that is refused under a required update is accepted here and starts the track.
    EXPECT_TRUE(drop());
    EXPECT_TRUE(QTest::qWaitFor([this] { return player().isPlaying(); }, 10000));
}
