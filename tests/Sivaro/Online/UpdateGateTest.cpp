/*
 * Drives the main window end to end: a loopback catalogue answers the update check, the real
 * online store publishes the result, and the root view shows a blocking overlay, a banner or
 * neither. start() builds the whole chain and returns once the first answer is in, so tests set
 * catalogue_.answerLinux() before calling it. Afterwards they read the outcome from the root view
 * and from player_, which the wiring's player factory fills in.
 */
#include "../App/RecordingPlayer.h"
#include "../Components/ThemedApp.h"
#include "UpdateCatalogue.h"

#include "App/AppModel.h"
#include "Online/OnlineStore.h"
#include "Views/Online/ForceUpdateOverlay.h"
#include "Views/Online/UpdateBannerView.h"
#include "Views/RootView.h"

#include "QtPrinters.h"
#include "ScratchUserFolders.h"

#include <QAbstractButton>
#include <QDropEvent>
#include <QMimeData>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace sivaro;
using namespace Qt::Literals::StringLiterals;

namespace {

// The main window's root view over the model with the real online store, whose catalogue is a
// loopback peer.
class UpdateGateTest : public ::testing::Test {
protected:
    void SetUp() override { useTheme(); }

    // Also called by hand between cases; the resets do nothing on members that are already empty.
    void TearDown() override
    {
        // The view holds a reference to the model, so it goes first. The scratch folders go last,
        // once the model that ran in them is gone.
        root_.reset();
        model_.reset();
        folders_.reset();
    }

    // This build is `build`, in fresh user folders with no stored answer; the first check's
    // answer has arrived when this returns.
    RootView& start(QString build, bool onboardingDone = true)
    {
        // The folders come first so that the address saved next lands in them, and both must be
        // there before the model is built.
        folders_.emplace();
        QSettings().setValue(u"sivaroApiUrl"_s, catalogue_.peer().origin());
        AppModel::Wiring wiring;
        wiring.makePlayer = recordingPlayerFactory(&player_);
        wiring.makeOnline = [build](PlaybackControl&) {
            OnlineStore::Options options;
            options.checker.buildNumber = [build] { return build; };
            return std::make_unique<OnlineStore>(nullptr, false, true, std::move(options));
        };
        wiring.quitOnSignals = false;
        model_ = std::make_unique<AppModel>(std::move(wiring));
        // A spy records only what is emitted after it is made, so it is in place before the steps
        // that can set off the check.
        QSignalSpy published(model_->online(), &OnlineService::updateChanged);
        model_->setOnboardingDone(onboardingDone);
        root_ = std::make_unique<RootView>(*model_);
        root_->resize(1100, 700);
        root_->show();
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return void and cannot stand in
        // a function that returns a reference.
        EXPECT_TRUE(published.wait(5000));
        EXPECT_GE(catalogue_.answered(), 1);
        // The start-up donation load, which follows the update check, must end before the model.
        EXPECT_TRUE(QTest::qWaitFor([this] { return model_->donateConfig().has_value(); }, 5000));
        return *root_;
    }

    // childAt() gives the topmost visible child at the centre, so a widget raised above the
    // overlay makes this false even when the overlay is visible and full size.
    bool overlayCovers() const
    {
        const ForceUpdateOverlay* overlay = root_->updateOverlay();
        const QWidget* top = root_->childAt(root_->rect().center());
        return overlay && overlay->isVisible() && overlay->geometry() == root_->rect()
            && (top == overlay || overlay->isAncestorOf(top));
    }

    std::optional<ScratchUserFolders> folders_;
    UpdateCatalogue catalogue_;
    RecordingPlayer* player_ = nullptr;
    std::unique_ptr<AppModel> model_;
    std::unique_ptr<RootView> root_;
};

}  // namespace

TEST_F(UpdateGateTest, OnlyThisPlatformsConfigurationAboveThisBuildBlocks)
{
    // Read against build 100: a second number of 200 is above it and blocks; 50 is not, and then a
    // third number of 150 brings the banner while 100 does not. Build 0 stays unblocked although
    // 200 is greater.
    const struct {
        const char* name;
        UpdateCatalogue::Answer answer;
        const char* build;
        bool blocked;
        bool banner;
    } cases[] = {
        {"required", {200, 200, 210}, "100", true, false},
        {"available", {200, 50, 150}, "100", false, true},
        {"current", {200, 50, 100}, "100", false, false},
        {"withdrawn", {404, 0, 0}, "100", false, false},
        {"no build number", {200, 200, 210}, "0", false, false},
    };
    for (const auto& c : cases) {
        catalogue_.answerLinux(c.answer);
        // catalogue_ outlives each start(), so its log is emptied to keep earlier cases out of the
        // platform check.
        catalogue_.peer().clearLog();
        RootView& root = start(QString::fromLatin1(c.build));
        for (const PeerRequest& request : catalogue_.peer().requests()) {
            if (request.rawPath.startsWith("/v1/app-config")) {
                EXPECT_EQ(request.queryValue(u"platform"_s), u"linux"_s) << c.name;
            }
        }
        EXPECT_EQ(overlayCovers(), c.blocked) << c.name;
        EXPECT_EQ(root.mainLayer()->isEnabled(), !c.blocked) << c.name;
        EXPECT_EQ(player_->blocked(), c.blocked) << c.name;
        EXPECT_EQ(root.updateBanner()->isVisible(), c.banner) << c.name;
        TearDown();
    }
}

TEST_F(UpdateGateTest, TheOverlayCoversTheFirstRunScreenAndRefusesDrops)
{
    catalogue_.answerLinux({200, 200, 210});
    RootView& root = start(u"100"_s, false);
    ASSERT_TRUE(overlayCovers());
    EXPECT_FALSE(root.mainLayer()->isEnabled());
    EXPECT_TRUE(root.updateOverlay()->hasFocus() || root.updateOverlay()->isAncestorOf(QApplication::focusWidget()));

    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(folders_->root() + u"/song.flac"_s)});
    QDropEvent drop(QPointF(root.rect().center()), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    // sendEvent() delivers the drop before it returns, so the accepted flag can be read straight
    // away.
    QCoreApplication::sendEvent(&root, &drop);
    EXPECT_FALSE(drop.isAccepted());
}

TEST_F(UpdateGateTest, TryingAgainIntoAnAvailableUpdateLiftsTheGate)
{
    catalogue_.answerLinux({200, 200, 210});
    RootView& root = start(u"100"_s);
    ASSERT_TRUE(overlayCovers());
    ASSERT_TRUE(player_->blocked());

    // With 50 in place of 200, build 100 is no longer too old, while 210 still offers an update.
    catalogue_.answerLinux({200, 50, 210});
    // The count from before the click tells the new answer from the one start() waited for. The
    // wait below also needs the overlay hidden, since the peer can have answered before the view
    // has dealt with it.
    const int before = catalogue_.answered();
    root.updateOverlay()->tryAgain()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return catalogue_.answered() > before && !root.updateOverlay()->isVisible(); }, 5000));
    EXPECT_TRUE(root.mainLayer()->isEnabled());
    EXPECT_FALSE(player_->blocked());
    EXPECT_TRUE(root.updateBanner()->isVisible());
    // Playing a track shows that the player works again, beyond its blocked flag.
    player_->load({RecordingPlayer::Track {}}, 0, false);
    player_->resume();
    EXPECT_TRUE(player_->isPlaying());
}
