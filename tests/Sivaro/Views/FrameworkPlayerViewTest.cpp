/*
 * Runs the views over a real PlayerPlayback with an offline output and a fixed route. The model
 * builds that player through its wiring, the test drives it through a borrowed pointer, and a
 * PlayerBar and a Sidebar on the same model must show the results.
 */
#include "../App/FixedRoute.h"
#include "../Components/ThemedApp.h"

#include "App/AppModel.h"
#include "Audio/PlayerPlayback.h"
#include "Data/L10n.h"
#include "Platform/OfflineOutput.h"
#include "Views/Components/IconButton.h"
#include "Views/Components/SymbolView.h"
#include "Views/Player/PlayerBar.h"
#include "Views/Player/TransportButtons.h"
#include "Views/Sidebar.h"

#include "ScratchUserFolders.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The views over the framework's player, playing into an output without a device: they follow
// what it reports, not only what a stand-in would.
TEST(FrameworkPlayerViews, FollowTheVolumeShuffleAndHeadphonesTheFrameworkPlayerReports)
{
    useTheme();
    ScratchUserFolders home;
    sivaro::PlayerPlayback* playback = nullptr;
    sivaro::AppModel::Wiring wiring;
    wiring.makePlayer = [&playback] {
        auto made = std::make_unique<sivaro::PlayerPlayback>(
            std::make_unique<FixedRoute>(), std::make_unique<sivaro::OfflineOutput>());
        // The pointer has to be taken before the return hands over the unique_ptr. It owns nothing
        // and is usable only while the model keeps the player.
        playback = made.get();
        return made;
    };
    wiring.quitOnSignals = false;
    sivaro::AppModel model(std::move(wiring));
    PlayerBar bar(model);
    Sidebar sidebar(model);

    playback->setVolume(0);
    EXPECT_EQ(bar.speakerSymbol(), QStringLiteral("speaker.slash.fill"));
    playback->setVolume(0.5);
    EXPECT_EQ(bar.speakerSymbol(), QStringLiteral("speaker.wave.2.fill"));

    QTest::mouseClick(bar.transport()->shuffle(), Qt::LeftButton);
    EXPECT_TRUE(playback->queue().shuffle());
    EXPECT_TRUE(bar.transport()->shuffle()->active());

    // The footer text below depends on this, so the test stops here if no headphones are reported.
    ASSERT_TRUE(playback->headphones());
    EXPECT_EQ(sidebar.footerText()->text(), sivaro::L("player_headphones_connected"));
}

} // namespace
