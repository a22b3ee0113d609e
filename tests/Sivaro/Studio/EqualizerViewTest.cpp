/*
 * Works the equalizer page with mouse, keyboard, wheel and accessibility actions and checks the
 * settings that result, then compares rendered pages with the expected positions and colours.
 * show() builds a page over the fixture's one model and clears the count of changes, so
 * takeChanges() afterwards reports what the test itself caused. Settings assigned before show()
 * are what the page starts with; those assigned later have to reach the open page. The screenshot
 * tests repeat this for every language and page size that StudioChecks lists.
 */
#include "StudioChecks.h"
#include "StudioModel.h"

#include "Views/Components/SChip.h"
#include "Views/Components/SSlider.h"
#include "Views/Components/SToggle.h"
#include "Views/Equalizer/EqResponseGraph.h"
#include "Views/Equalizer/EqVerticalSlider.h"
#include "Views/Equalizer/EqualizerView.h"

#include <QAccessible>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using sivaro::AudioSettings;
using sivaro::EqPreset;

namespace {

// The model is declared first and outlives the page. It is also kept across several show() calls
// in one test, so settings carry over from page to page.
class EqualizerViewTest : public ::testing::Test {
protected:
    // Replaces the page of an earlier call, so widget pointers taken from that one are no longer
    // valid. The changes are taken last, to drop any made while the page was built and shown.
    EqualizerView& show(QSize size = {963, 760})
    {
        view_ = std::make_unique<EqualizerView>(studio_.model());
        StudioChecks::showPage(*view_, size);
        studio_.takeChanges();
        return *view_;
    }

    StudioModel studio_;
    std::unique_ptr<EqualizerView> view_;
};

TEST_F(EqualizerViewTest, AGraphDragPastTheTopGivesTwelveOnItsStartingBandWhereverItWanders)
{
    EqResponseGraph* graph = show().graph();
    const QPoint start = graph->bandPoint(1).toPoint();
    QTest::mousePress(graph, Qt::LeftButton, {}, start);
    // The press picks the band's own value, and any edit marks the curve as the user's.
    EXPECT_EQ(studio_.takeChanges(), 1);
    EXPECT_DOUBLE_EQ(studio_.settings().eq.bandsDb[1], 0);

    // Ends above the graph and in the column of band 4. The drag belongs to the band it was
    // pressed on, so band 1 gets the clamped 12 dB and band 4 stays at 0.
    QMouseEvent wander(QEvent::MouseMove, QPointF(graph->width() - 5, -40), graph->mapToGlobal(QPointF(graph->width() - 5, -40)),
        Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(graph, &wander);
    EXPECT_EQ(studio_.takeChanges(), 1);
    EXPECT_DOUBLE_EQ(studio_.settings().eq.bandsDb[1], 12);
    EXPECT_DOUBLE_EQ(studio_.settings().eq.bandsDb[4], 0);
    EXPECT_EQ(studio_.settings().eq.preset, EqPreset::custom);
    // Chip 4 is the custom one.
    EXPECT_TRUE(view_->presetChips()[4]->selected());

    // Now below the graph and in the column of band 0, during the same drag: band 1 goes to the
    // other limit and band 0 stays untouched.
    QMouseEvent below(QEvent::MouseMove, QPointF(3, 500), graph->mapToGlobal(QPointF(3, 500)), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(graph, &below);
    QTest::mouseRelease(graph, Qt::LeftButton, {}, QPoint(3, 160));
    EXPECT_DOUBLE_EQ(studio_.settings().eq.bandsDb[1], -12);
    EXPECT_DOUBLE_EQ(studio_.settings().eq.bandsDb[0], 0);
    // -12 dB is drawn kInset above the bottom edge, not on it, and with the release no band is
    // active any more.
    EXPECT_NEAR(graph->bandPoint(1).y(), graph->height() - EqResponseGraph::kInset, 1e-9);
    EXPECT_FALSE(graph->activeIndex());
}

// The stored list may hold fewer than five gains. Band 3 has none here, so it is drawn at 0 dB,
// half way up.
TEST_F(EqualizerViewTest, AShortStoredBandListDrawsTheMissingBandsFlatAndIgnoresEditsToThem)
{
    studio_.assign([](AudioSettings& s) { s.eq.bandsDb = {4, -2}; });
    EqResponseGraph* graph = show().graph();
    EXPECT_NEAR(graph->bandPoint(3).y(), graph->height() / 2.0, 1e-9);
    EXPECT_EQ(view_->bandSliders()[3]->value(), 0);

    QTest::mousePress(graph, Qt::LeftButton, {}, graph->bandPoint(3).toPoint() - QPoint(0, 40));
    QTest::mouseRelease(graph, Qt::LeftButton, {}, graph->bandPoint(3).toPoint() - QPoint(0, 40));
    // The press 40 points above the point would otherwise set a gain. The list must neither grow
    // nor be written, so not even a change is reported.
    EXPECT_EQ(studio_.takeChanges(), 0);
    EXPECT_EQ(studio_.settings().eq.bandsDb, (QList<double> {4, -2}));
}

TEST_F(EqualizerViewTest, BandSlidersStepByHalfDecibelsAndReturnToZero)
{
    EqVerticalSlider* slider = show().bandSliders()[2];
    const QRect track = slider->trackArea();
    // The thumb's travel begins 14 below the top of the track, and the press lands 10 further
    // down.
    QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(track.center().x(), track.top() + 14 + 10));
    EXPECT_TRUE(slider->dragging());
    QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(track.center().x(), track.top() + 24));
    // 10 of the 112 usable points below the top: 12 - 10/112·24 = 9.86, on the half step 10.
    EXPECT_DOUBLE_EQ(studio_.settings().eq.bandsDb[2], 10);
    // The thumb sits on the rounded gain, not under the pointer: 10 dB is 2 below the top of a
    // range of 24, so 112·2/24 = 9.33 down, where the press was at 10.
    EXPECT_NEAR(slider->thumbCentre().y(), track.top() + 14 + 112 * (2.0 / 24), 1e-6);

    slider->setFocus(Qt::TabFocusReason);
    // From 10, one half step up. Home then goes to 0 dB, the neutral gain, and not to an end of
    // the range.
    QTest::keyClick(slider, Qt::Key_Up);
    EXPECT_DOUBLE_EQ(studio_.settings().eq.bandsDb[2], 10.5);
    QTest::keyClick(slider, Qt::Key_Home);
    EXPECT_DOUBLE_EQ(studio_.settings().eq.bandsDb[2], 0);
    // Gives the double click something to undo, as the band is already at 0 here.
    studio_.assign([](AudioSettings& s) { s.eq.bandsDb[2] = -3; });
    QTest::mouseDClick(slider, Qt::LeftButton, {}, track.center());
    EXPECT_DOUBLE_EQ(studio_.settings().eq.bandsDb[2], 0);
    EXPECT_EQ(slider->accessibleName(), QStringLiteral("910 Hz band, 0 dB"));
    // Past either end of the track, exactly the end's gain.
    for (const auto& [y, db] : {std::pair {-60, 12.0}, std::pair {slider->height() + 60, -12.0}}) {
        // Every pass starts from the centre, so the second does not begin at the limit reached by
        // the first.
        QTest::mousePress(slider, Qt::LeftButton, {}, track.center());
        QMouseEvent past(QEvent::MouseMove, QPointF(track.center().x(), y), slider->mapToGlobal(QPointF(track.center().x(), y)),
            Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(slider, &past);
        QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(track.center().x(), y));
        EXPECT_DOUBLE_EQ(studio_.settings().eq.bandsDb[2], db) << y;
    }
}

// Follows the custom chip through both of its meanings: with no saved curve it relabels the
// current sound, and after a save it brings the saved curve back.
TEST_F(EqualizerViewTest, PresetsSaveAndResetKeepTheCustomCurveAndTheSpatialSwitch)
{
    studio_.assign([](AudioSettings& s) {
        s.eq.bandsDb = {1, 2, 3, 4, 5};
        s.eq.preampDb = -2;
        s.eq.bassBoostDb = 4;
    });
    show();
    // With no saved curve, the custom chip names the preset and leaves the sound as it is.
    const sivaro::EqSettings before = studio_.settings().eq;
    view_->presetChips()[4]->click();
    EXPECT_EQ(studio_.settings().eq.preset, EqPreset::custom);
    EXPECT_EQ(studio_.settings().eq.bandsDb, before.bandsDb);
    EXPECT_EQ(studio_.settings().eq.preampDb, before.preampDb);
    EXPECT_EQ(studio_.settings().eq.bassBoostDb, before.bassBoostDb);
    // Back to the defaults, so that the bass preset and the pre-amp step below start from known
    // values.
    studio_.assign([](AudioSettings& s) { s.eq = sivaro::EqSettings(); });

    view_->presetChips()[1]->click();
    EXPECT_EQ(studio_.takeChanges(), 1);
    // gains() returns an optional, so it is dereferenced for a preset that has gains of its own.
    const auto bass = *sivaro::EqSettings::gains(EqPreset::bass);
    for (int i = 0; i < 5; ++i)
        EXPECT_DOUBLE_EQ(view_->graph()->bands()[std::size_t(i)], bass[std::size_t(i)]) << i;
    EXPECT_EQ(view_->presetChips()[1]->selected(), true);

    view_->preampSlider()->setFocus();
    QTest::keyClick(view_->preampSlider(), Qt::Key_Right);
    // One key step from the preset's 0 dB. This makes the sound differ from the plain bass preset
    // before it is saved.
    EXPECT_DOUBLE_EQ(studio_.settings().eq.preampDb, 0.5);
    qobject_cast<QAbstractButton*>(view_->saveButton())->click();
    ASSERT_TRUE(studio_.settings().customEq.has_value());
    EXPECT_EQ(studio_.model().toast(), std::optional<QString>(QStringLiteral("Custom preset saved")));
    const bool spatialEnabled = studio_.settings().spatialEnabled;

    // Reset puts the equalizer part back to its defaults and leaves the spatial switch and the
    // saved curve, which lies outside `eq`, alone.
    qobject_cast<QAbstractButton*>(view_->resetButton())->click();
    EXPECT_EQ(studio_.settings().eq, sivaro::EqSettings());
    EXPECT_EQ(studio_.settings().spatialEnabled, spatialEnabled);
    // The same chip as at the start, but now a curve is saved: the bass gains and the 0.5 dB
    // pre-amp return over the reset settings.
    view_->presetChips()[4]->click();
    EXPECT_EQ(studio_.settings().eq.bandsDb, QList<double>(bass.begin(), bass.end()));
    EXPECT_DOUBLE_EQ(studio_.settings().eq.preampDb, 0.5);
}

// The header switch lies outside the body, so disabling the body cannot lock the user out of
// turning the equalizer on again.
TEST_F(EqualizerViewTest, SwitchedOffTheBodyIsDimmedAndDeafWhileTheHeaderSwitchStillWorks)
{
    show();
    QTest::mouseClick(view_->enabledSwitch(), Qt::LeftButton);
    EXPECT_FALSE(studio_.settings().eq.enabled);
    EXPECT_FALSE(view_->body()->isEnabled());
    auto* dim = qobject_cast<QGraphicsOpacityEffect*>(view_->body()->graphicsEffect());
    ASSERT_NE(dim, nullptr);
    EXPECT_DOUBLE_EQ(dim->opacity(), 0.5);

    // Drops the change made by the switch itself, so the zero below speaks for the two presses. Qt
    // disables child widgets along with their parent and gives them no mouse input.
    studio_.takeChanges();
    QTest::mouseClick(view_->presetChips()[3], Qt::LeftButton);
    QTest::mousePress(view_->graph(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(studio_.takeChanges(), 0);

    view_->enabledSwitch()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(view_->enabledSwitch(), Qt::Key_Space);
    EXPECT_TRUE(studio_.settings().eq.enabled);
    // Switched on, the effect is removed altogether, not kept at full opacity.
    EXPECT_EQ(view_->body()->graphicsEffect(), nullptr);
}

// A suite name of its own, so the screenshot tests can be picked or left out with a GoogleTest
// filter.
class EqualizerScreenshots : public EqualizerViewTest { };

// Samples the image 2 points to the right of the first chip, half way down, where the ground
// between two chips shows. The list must not be empty, and the page has to be an ancestor of the
// chips for the mapping.
void expectChipsOn(const QImage& image, QWidget& page, const QList<SChip*>& chips, const QColor& ground, const std::string& label)
{
    const QPoint gap = chips[0]->mapTo(&page, QPoint(chips[0]->width() + 2, chips[0]->height() / 2));
    if (!page.rect().contains(gap))
        return; // scrolled out of the page's view
    const QColor seen = StudioChecks::pixelAt(image, gap);
    EXPECT_TRUE(near(seen, ground, 6)) << label << ": " << seen.name().toStdString();
}

TEST_F(EqualizerScreenshots, CardsStandSideBySideFromAPageOf820AndTheDotsSitOnTheirGains)
{
    // A preset with gains of its own puts the dots at heights that can be worked out from its
    // table.
    studio_.assign([](AudioSettings& s) { s.selectEqPreset(EqPreset::rock); });
    const auto rock = *sivaro::EqSettings::gains(EqPreset::rock);
    for (const QString& language : StudioChecks::languages()) {
        // Selected before show(), so that the page is built in this language.
        sivaro::L10n::select(language);
        for (const QSize size : StudioChecks::kPageSizes) {
            EqualizerView& page = show(size);
            const QString name = QStringLiteral("equalizer-rock-%1").arg(size.width());
            const std::string label = name.toStdString() + "-" + language.toStdString();
            const QImage image = StudioChecks::screenshot(page, name);
            StudioChecks::expectLaidOutCleanly(page, label);
            // 820 itself already counts as wide.
            EXPECT_EQ(page.wide(), size.width() >= 820) << label;
            StudioChecks::expectColumns(*page.responseCard(), *page.effectsColumn(), page.wide(), label);

            EqResponseGraph* graph = page.graph();
            for (int i = 0; i < 5; ++i) {
                // The scale is written out here and not taken from EqMath, so an error there
                // cannot hide. The dot stands in the middle of its fifth of the width; in a graph
                // 170 high, +6 dB would lie at 85 - 0.5·73 = 48.5.
                const QPointF expected((i + 0.5) * graph->width() / 5.0,
                    graph->height() / 2.0 - rock[std::size_t(i)] / 12 * (graph->height() - 24) / 2);
                EXPECT_NEAR(graph->bandPoint(i).x(), expected.x(), 1) << label << i;
                EXPECT_NEAR(graph->bandPoint(i).y(), expected.y(), 1) << label << i;
                // The image covers the page, so the graph's own coordinates are moved by its
                // position on the page before a pixel is read.
                const QPointF onPage = graph->mapTo(&page, QPoint(0, 0)) + expected;
                EXPECT_TRUE(near(StudioChecks::pixelAt(image, onPage), SC::accent(), 40)) << label << i;
            }
            // Each chip row lies on what holds it: between its first two chips shows the page or the card.
            expectChipsOn(image, page, page.presetChips(), SC::background(), label + " presets");
            expectChipsOn(image, page, page.reverbChips(), SC::surface(), label + " reverb");
        }
    }
}

TEST_F(EqualizerScreenshots, SwitchedOffTheBodyPaintsAtHalfStrengthAndTheSwitchAtFull)
{
    // The page starts switched off here, where the test above switches it off while it is open.
    studio_.assign([](AudioSettings& s) { s.eq.enabled = false; });
    for (const QString& language : StudioChecks::languages()) {
        sivaro::L10n::select(language);
        for (const QSize size : StudioChecks::kPageSizes) {
            EqualizerView& page = show(size);
            const QString name = QStringLiteral("equalizer-off-%1").arg(size.width());
            const std::string label = name.toStdString() + "-" + language.toStdString();
            const QImage image = StudioChecks::screenshot(page, name);
            StudioChecks::expectLaidOutCleanly(page, label);
            EqResponseGraph* graph = page.graph();
            const QPointF dot = graph->mapTo(&page, QPoint(0, 0)) + graph->bandPoint(2);
            // The accent dot over the page background at half opacity.
            const QColor a = SC::accent();
            const QColor b = SC::background();
            // Half opacity is the mean of each channel: 200 over 20 would give 110.
            const QColor half((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
            EXPECT_TRUE(near(StudioChecks::pixelAt(image, dot), half, 30))
                << label << ": " << StudioChecks::pixelAt(image, dot).name().toStdString();
            // The switch's knob is drawn on its own, at full strength.
            SToggle* toggle = page.enabledSwitch();
            const QPointF knob = toggle->mapTo(&page, QPoint(0, 0)) + toggle->knobRect().center();
            EXPECT_TRUE(near(StudioChecks::pixelAt(image, knob), SC::textMuted(), 12))
                << label << ": " << StudioChecks::pixelAt(image, knob).name().toStdString();
        }
    }
}

} // namespace

namespace {

TEST_F(EqualizerViewTest, ScreenReadersHearBandsAndSwitchesAndStepTheBands)
{
    // One band away from zero, so that its name and value differ from those of its neighbours.
    studio_.assign([](AudioSettings& s) { s.eq.bandsDb = {0, 2.5, 0, 0, 0}; });
    show();
    QAccessibleInterface* band = QAccessible::queryAccessibleInterface(view_->bandSliders()[1]);
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->text(QAccessible::Name), QStringLiteral("230 Hz band, +2.5 dB"));
    EXPECT_EQ(band->text(QAccessible::Value), QStringLiteral("+2.5 dB"));
    QAccessibleActionInterface* bandActions = band->actionInterface();
    ASSERT_NE(bandActions, nullptr);
    // One step is half a decibel, so 2.5 becomes 3. Halves are exact in a double, which is why a
    // plain comparison will do.
    bandActions->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(studio_.settings().eq.bandsDb[1], 3);
    // Asked again through the same interface, so the text has to be current and not the one from
    // the first query. A whole number is spoken without a decimal.
    EXPECT_EQ(band->text(QAccessible::Value), QStringLiteral("+3 dB"));

    QAccessibleInterface* limiter = QAccessible::queryAccessibleInterface(view_->limiterSwitch());
    ASSERT_NE(limiter, nullptr);
    EXPECT_EQ(limiter->role(), QAccessible::CheckBox);
    EXPECT_EQ(limiter->text(QAccessible::Name), QStringLiteral("Peak Limiter"));
    // The limiter is on by default. Toggling has to change both the setting and the state that a
    // screen reader is told.
    EXPECT_TRUE(limiter->state().checked);
    QAccessibleActionInterface* limiterActions = limiter->actionInterface();
    ASSERT_NE(limiterActions, nullptr);
    limiterActions->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_FALSE(studio_.settings().eq.limiter);
    EXPECT_FALSE(limiter->state().checked);
}

} // namespace

namespace {

TEST_F(EqualizerViewTest, TabReachesEveryControlInReadingOrderAndEnterPressesThem)
{
    EqualizerView& page = show();
    // The expected order is worked out for the response card and the effects column, then compared
    // with the chain that Tab really follows.
    const QList<QWidget*> expected = StudioChecks::readingOrder(page, {page.responseCard(), page.effectsColumn()});
    // Guards the comparison: with an empty list first() would be invalid, and a very short one
    // would prove little.
    ASSERT_GE(expected.size(), 20);
    EXPECT_EQ(StudioChecks::names(StudioChecks::tabChain(expected.first(), expected.size())),
        StudioChecks::names(expected));

    page.presetChips()[2]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(page.presetChips()[2], Qt::Key_Return);
    EXPECT_EQ(studio_.settings().eq.preset, EqPreset::vocal);
    page.limiterSwitch()->setFocus(Qt::TabFocusReason);
    // Enter on the keypad is another key than Return and carries its own modifier, so it is tried
    // separately.
    QTest::keyClick(page.limiterSwitch(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_FALSE(studio_.settings().eq.limiter);
    // Comes last, as switching the equalizer off disables the body of the page.
    page.enabledSwitch()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(page.enabledSwitch(), Qt::Key_Return);
    EXPECT_FALSE(studio_.settings().eq.enabled);
}

} // namespace

namespace {

// A slider that took the wheel would stop the page from scrolling and change the sound by
// accident. An event that is not accepted is passed on by Qt to the parent widget.
TEST_F(EqualizerViewTest, TheWheelOverTheGraphAndTheSlidersIsLeftToThePage)
{
    EqualizerView& page = show({663, 500});
    // The casts give the three controls one common type, which the braced list needs.
    for (QWidget* control : {static_cast<QWidget*>(page.graph()), static_cast<QWidget*>(page.bandSliders()[2]),
             static_cast<QWidget*>(page.preampSlider())}) {
        EXPECT_FALSE(StudioChecks::wheelAccepted(control)) << control->metaObject()->className();
        // Refusing the event is not enough: the control must not have acted on it either.
        EXPECT_EQ(studio_.takeChanges(), 0) << control->metaObject()->className();
    }
}

} // namespace
