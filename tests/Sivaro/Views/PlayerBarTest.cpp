/*
 * Checks the player bar in both directions: mouse events sent to its controls must reach the
 * recording player or the model, and changes in the player must show in labels, symbols and
 * sliders. Each test gets a fresh model and player from ShellFixture and a visible bar on top of
 * them. Tests set the player's state either through load or by writing a field and emitting the
 * matching change signal by hand. Calls are compared as recorded strings, so a test clears the
 * record first when it needs an exact list.
 */
#include "ShellFixture.h"

#include "Data/L10n.h"
#include "Data/TextHelpers.h"
#include "Views/Components/IconButton.h"
#include "Views/Components/SSlider.h"
#include "Views/Player/AbSegment.h"
#include "Views/Player/AbToggle.h"
#include "Views/Player/PlayPauseButton.h"
#include "Views/Player/PlayerBar.h"
#include "Views/Player/SeekRow.h"
#include "Views/Player/TrackButton.h"
#include "Views/Player/TransportButtons.h"

#include <QLabel>

using sivaro::L;

namespace {

class PlayerBarTest : public ShellFixture {
protected:
    void SetUp() override
    {
        // The base must run first: it creates the model that the bar is built on.
        ShellFixture::SetUp();
        bar_ = std::make_unique<PlayerBar>(model());
        bar_->resize(1160, PlayerBar::kHeight);
        bar_->show();
    }

    // Starts at the first track with the player playing, which is why the first click on
    // play/pause in the transport test pauses.
    void load(const QList<sivaro::Track>& tracks) { player().load(tracks, 0, true); }
    SeekRow& seek() { return *bar_->seek(); }
    QPoint sliderPoint(SSlider* slider, double value)
    {
        // Maps a slider value to the x where its handle sits. The cast drops the fraction of a
        // pixel, so a value read back after a click can differ slightly from the one asked for,
        // and the tests compare such values with a tolerance.
        const double x = SSlider::position(value, slider->lower(), slider->upper(), slider->width());
        return {int(x), slider->height() / 2};
    }

    // As a member of the derived class it is destroyed before the fixture's model, which the bar
    // refers to.
    std::unique_ptr<PlayerBar> bar_;
};

TEST_F(PlayerBarTest, WithoutATrackShowsThePlaceholdersAndDisablesPlay)
{
    EXPECT_EQ(bar_->track()->title(), L("player_no_track_playing"));
    EXPECT_EQ(bar_->track()->subtitle(), L("player_select_a_song_from_your_library"));
    EXPECT_FALSE(bar_->transport()->playPause()->isEnabled());
    EXPECT_FALSE(seek().slider()->isEnabled());
    EXPECT_DOUBLE_EQ(seek().dim(), 0.4);
    EXPECT_EQ(seek().elapsed()->text(), QStringLiteral("0:00"));
    EXPECT_EQ(seek().remaining()->text(), QStringLiteral("-0:00"));

    // The empty artist makes the subtitle fall back to the localized unknown-artist text.
    load({track(QStringLiteral("Song"), QString())});
    EXPECT_TRUE(bar_->transport()->playPause()->isEnabled());
    EXPECT_EQ(bar_->track()->subtitle(), L("data_unknown_artist"));
    EXPECT_DOUBLE_EQ(seek().dim(), 1.0);
}

TEST_F(PlayerBarTest, TitlesWithMarkupAndPlaceholdersShowLiterally)
{
    // The tags would vanish if a label took the text for rich text, and %1 would be replaced if
    // the title went through a later arg() call.
    load({track(QStringLiteral("<b>Loud</b> %1"), QStringLiteral("%1 & <i>Co</i>"))});
    EXPECT_EQ(bar_->track()->title(), QStringLiteral("<b>Loud</b> %1"));
    EXPECT_EQ(bar_->track()->subtitle(), QStringLiteral("%1 & <i>Co</i>"));
}

TEST_F(PlayerBarTest, TransportButtonsCallThePlayerAndShowItsState)
{
    load({track(QStringLiteral("a")), track(QStringLiteral("b")), track(QStringLiteral("c"))});
    TransportButtons& transport = *bar_->transport();
    // Drops what loading recorded, so the list compared below holds the three clicks alone.
    player().calls.clear();

    QTest::mouseClick(transport.playPause(), Qt::LeftButton);
    EXPECT_FALSE(player().isPlaying());
    EXPECT_FALSE(transport.playPause()->playing());
    QTest::mouseClick(transport.next(), Qt::LeftButton);
    QTest::mouseClick(transport.previous(), Qt::LeftButton);
    EXPECT_EQ(player().calls, QStringList({QStringLiteral("toggle"), QStringLiteral("next"), QStringLiteral("previous")}));

    QTest::mouseClick(transport.shuffle(), Qt::LeftButton);
    EXPECT_TRUE(player().queue().shuffle());
    EXPECT_TRUE(transport.shuffle()->active());
    EXPECT_EQ(model().toast(), L("toast_shuffle_on"));
    QTest::mouseClick(transport.shuffle(), Qt::LeftButton);
    EXPECT_FALSE(transport.shuffle()->active());
    EXPECT_EQ(model().toast(), L("toast_shuffle_off"));

    struct Step {
        sivaro::RepeatMode mode;
        const char* symbol;
        bool active;
    };
    // The order is the cycle itself: from off, each click moves on to all, then one, then off
    // again. All and off share a symbol, so only the active state tells them apart.
    for (const Step& step : {Step {sivaro::RepeatMode::all, "repeat", true}, Step {sivaro::RepeatMode::one, "repeat.1", true},
             Step {sivaro::RepeatMode::off, "repeat", false}}) {
        QTest::mouseClick(transport.repeat(), Qt::LeftButton);
        EXPECT_EQ(player().queue().repeatMode(), step.mode);
        EXPECT_EQ(transport.repeat()->symbol(), QString::fromLatin1(step.symbol));
        EXPECT_EQ(transport.repeat()->active(), step.active);
    }
}

TEST_F(PlayerBarTest, DraggingTheSeekSliderMovesTheLabelsAndSeeksOnceOnRelease)
{
    load({track(QStringLiteral("long"), QStringLiteral("Artist"), 200000)});
    SSlider* slider = seek().slider();
    player().calls.clear();

    // Sends single events instead of using drag(), because the checks have to run between the last
    // move and the release.
    auto send = [slider](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, slider->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(slider, &event);
    };
    send(QEvent::MouseButtonPress, sliderPoint(slider, 50000), Qt::LeftButton);
    send(QEvent::MouseMove, sliderPoint(slider, 100000), Qt::LeftButton);
    const QString elapsed = seek().elapsed()->text();
    EXPECT_NE(elapsed, QStringLiteral("0:00"));
    // Computed from the slider's actual value, since pixel rounding may keep it off 100000. At
    // exactly 100000 the label would read -1:40.
    EXPECT_EQ(seek().remaining()->text(),
        QStringLiteral("-") + sivaro::formatTime(200000 - qint64(slider->value())));
    // While the button is held only the labels move; the player must not hear of it yet.
    EXPECT_TRUE(player().calls.isEmpty());
    EXPECT_EQ(player().positionMs(), 0);

    send(QEvent::MouseButtonRelease, sliderPoint(slider, 100000), Qt::NoButton);
    // One call for the whole gesture, however many moves came before the release.
    ASSERT_EQ(player().calls.size(), 1);
    const qint64 target = player().positionMs();
    EXPECT_EQ(player().calls.front(), QStringLiteral("seek %1").arg(target));
    EXPECT_NEAR(double(target), 100000, 2000);
    EXPECT_EQ(seek().elapsed()->text(), sivaro::formatTime(target));

    // Playback progress after the drag must drive the labels again: 150000 ms is 2:30, and the
    // 50000 ms left of 200000 give -0:50.
    player().position = 150000;
    emit player().changes().positionMsChanged();
    EXPECT_EQ(seek().elapsed()->text(), QStringLiteral("2:30"));
    EXPECT_EQ(seek().remaining()->text(), QStringLiteral("-0:50"));
}

TEST_F(PlayerBarTest, ARadioStreamFillsTheSliderAndCountsOnlyTheElapsedTime)
{
    // A duration of 0 stands for a stream without an end. The slider then gets the range up to 1
    // and sits at its upper end, while 65000 ms still counts as 1:05.
    load({track(QStringLiteral("radio"), QStringLiteral("Station"), 0)});
    player().position = 65000;
    emit player().changes().positionMsChanged();
    EXPECT_DOUBLE_EQ(seek().slider()->upper(), 1);
    EXPECT_DOUBLE_EQ(seek().slider()->value(), 1);
    EXPECT_EQ(seek().elapsed()->text(), QStringLiteral("1:05"));
    EXPECT_EQ(seek().remaining()->text(), QStringLiteral("-0:00"));
}

TEST_F(PlayerBarTest, TheVolumeSliderSetsThePlayerVolumeAndSilenceSwitchesTheSpeaker)
{
    SSlider* volume = bar_->volume();
    // Presses at half volume, moves to zero and releases there, so the last point decides.
    drag(volume, {sliderPoint(volume, 0.5), sliderPoint(volume, 0)});
    EXPECT_DOUBLE_EQ(player().volume(), 0);
    EXPECT_EQ(bar_->speakerSymbol(), QStringLiteral("speaker.slash.fill"));
    // With a single point there is no move: it is a press and a release in the same place.
    drag(volume, {sliderPoint(volume, 0.75)});
    EXPECT_NEAR(player().volume(), 0.75, 0.05);
    EXPECT_EQ(bar_->speakerSymbol(), QStringLiteral("speaker.wave.2.fill"));
}

TEST_F(PlayerBarTest, TheABSwitchWritesSpatialEnabledAndARepeatedChoiceAppliesNothing)
{
    AbToggle& ab = *bar_->abToggle();
    ASSERT_TRUE(model().settings().spatialEnabled);
    EXPECT_TRUE(ab.spatial()->isChecked());

    QTest::mouseClick(ab.original(), Qt::LeftButton);
    EXPECT_FALSE(model().settings().spatialEnabled);
    EXPECT_TRUE(ab.original()->isChecked());
    EXPECT_FALSE(ab.spatial()->isChecked());
    // Taken after the first click, so an unchanged count proves that choosing the checked side
    // again applies no settings.
    const int applies = player().target.applies;
    QTest::mouseClick(ab.original(), Qt::LeftButton);
    EXPECT_EQ(player().target.applies, applies);
    EXPECT_TRUE(ab.original()->isChecked());

    QTest::mouseClick(ab.spatial(), Qt::LeftButton);
    EXPECT_TRUE(model().settings().spatialEnabled);
}

TEST_F(PlayerBarTest, TheTrackAndQueueButtonsToggleTheirViews)
{
    QTest::mouseClick(bar_->track(), Qt::LeftButton);
    EXPECT_TRUE(model().showNowPlaying());
    QTest::mouseClick(bar_->track(), Qt::LeftButton);
    EXPECT_FALSE(model().showNowPlaying());
    QTest::mouseClick(bar_->queueButton(), Qt::LeftButton);
    EXPECT_TRUE(model().showQueue());
    EXPECT_TRUE(bar_->queueButton()->active());
}

} // namespace
