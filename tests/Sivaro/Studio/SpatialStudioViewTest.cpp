/*
 * Drives the spatial page as a user would, with clicks, drags, keys, window changes and
 * accessibility actions, and reads the outcome from the stored settings, the widgets and rendered
 * screenshots. Most tests share a fixture that joins a model, a motion preference and a
 * hand-turned clock to one page; they set the settings, show the page in a mode, act on it and
 * count the changes the model saw. The canvases' frames are mostly stepped by moving the clock and
 * calling advance(), and real timers are awaited only where starting and stopping them is the
 * point. One test goes as far as the sound, sending a sine through the player's renderer after a
 * drag.
 */
#include "RendererProbe.h"
#include "StudioChecks.h"
#include "StudioModel.h"
#include "TestRoute.h"

#include "Audio/PlayerPlayback.h"
#include "Platform/OfflineOutput.h"
#include "Views/Components/MotionPreference.h"
#include "Views/RootView.h"
#include "Views/Components/SSlider.h"
#include "Views/Components/SToggle.h"
#include "Views/Spatial/OrbitRadarCard.h"
#include "Views/Equalizer/EqualizerView.h"
#include "Views/SectionPages.h"
#include "Views/Spatial/SpatialStudioView.h"
#include "Views/Spatial/SurroundMixerCard.h"
#include "Views/Spatial/SurroundStageCard.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using sivaro::AudioSettings;
using sivaro::OrbitSettings;
using sivaro::SpatialMode;

namespace {

// Owns the model, the motion preference, the clock and the page under test. Tests change settings
// through studio_, then call show(), and keep the returned page only until the next show().
class SpatialStudioViewTest : public ::testing::Test {
protected:
    // Pins motion to not reduced, so that whether a canvas animates does not hang on the desktop's
    // own setting.
    SpatialStudioViewTest() { motion_.setOverride(false); }

    // The mode is stored before the page is built, so the page starts in it. The new page is made
    // while the one from an earlier call still exists, and then replaces it, which leaves
    // references to the earlier page dangling. Changes counted so far are thrown away at the end,
    // so a later takeChanges() reports what the test itself caused.
    SpatialStudioView& show(SpatialMode mode, QSize size = {963, 760})
    {
        studio_.assign([mode](AudioSettings& s) { s.mode = mode; });
        view_ = std::make_unique<SpatialStudioView>(studio_.model(), motion_, [this] { return now_; });
        StudioChecks::showPage(*view_, size);
        studio_.takeChanges();
        return *view_;
    }

    // A move with the left button held, as in a drag: no button changes, but the left one is among
    // those down. sendEvent() delivers it before returning, so the settings can be checked on the
    // next line.
    static void move(QWidget* widget, QPointF to)
    {
        QMouseEvent event(QEvent::MouseMove, to, widget->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(widget, &event);
    }

    // The page is given references to the members above it and a clock that reads `now_`. Declared
    // last, it is destroyed first, while those still exist.
    StudioModel studio_;
    MotionPreference motion_;
    // Seconds on the page's clock. It stands still until a test adds to it, which makes the angle
    // of each stepped frame exact.
    double now_ = 100;
    std::unique_ptr<SpatialStudioView> view_;
};

TEST_F(SpatialStudioViewTest, ChoosingAModeAlsoSwitchesTheEffectOnAndRebuildsOnlyTheModeContent)
{
    studio_.assign([](AudioSettings& s) { s.spatialEnabled = false; });
    SpatialStudioView& page = show(SpatialMode::orbit8D);
    EXPECT_TRUE(page.resetButton()->isVisible());
    EXPECT_EQ(page.subtitle()->palette().color(QPalette::WindowText), SC::accent());
    // Turns null when the card is destroyed, which lets the end of the test tell a deleted card
    // from one merely taken off the page.
    QPointer<OrbitRadarCard> radar = page.radar();
    // The mode buttons stand in the order off, 8D orbit, 7.1.
    page.modeButtons()[0]->click();
    EXPECT_EQ(studio_.settings().mode, SpatialMode::off);
    EXPECT_TRUE(studio_.settings().spatialEnabled);
    // This one click counts as two changes of the model; the mode and the effect's switch both
    // differ afterwards.
    EXPECT_EQ(studio_.takeChanges(), 2);
    EXPECT_FALSE(page.resetButton()->isVisible());
    EXPECT_EQ(page.subtitle()->palette().color(QPalette::WindowText), SC::textMuted());
    EXPECT_EQ(page.radar(), nullptr);
    // Deferred deletions wait for an event loop, and none runs here, so they are delivered by hand
    // before the card is expected to be gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(radar.isNull());
}

TEST_F(SpatialStudioViewTest, TheRadarGrabsOnlyNearTheSourceAndADragToTheRightFixesNinetyDegrees)
{
    // A speed of 0 holds the source at its azimuth, straight up, and 0.5 m puts it on the smallest
    // circle, 46 from the centre.
    studio_.assign([](AudioSettings& s) {
        s.orbit.rpm = 0;
        s.orbit.azimuthDeg = 0;
        s.orbit.radiusM = 0.5;
    });
    SpatialStudioView& page = show(SpatialMode::orbit8D);
    OrbitRadarCard::Radar* radar = page.radar()->radar();
    const QPointF source = radar->sourceCentre();
    const QPointF centre = radar->centre();
    ASSERT_EQ(radar->side(), OrbitRadarCard::Radar::kMaxSide);
    EXPECT_EQ(source, centre - QPointF(0, 46));

    // The grab reaches 32 from the source: this press is one too far, and the one at 32 below
    // takes hold. The distance is judged from the press, so the drag that follows stores nothing.
    QTest::mousePress(radar, Qt::LeftButton, {}, (source + QPointF(33, 0)).toPoint());
    move(radar, source + QPointF(60, 0));
    QTest::mouseRelease(radar, Qt::LeftButton, {}, (source + QPointF(60, 0)).toPoint());
    EXPECT_EQ(studio_.takeChanges(), 0) << "33 away is no grab";

    // Storing an azimuth during the drag must not rebuild the radar, or the drag would lose its
    // widget; this pointer would then be null at the end.
    QPointer<OrbitRadarCard::Radar> alive = radar;
    QTest::mousePress(radar, Qt::LeftButton, {}, (source + QPointF(32, 0)).toPoint());
    // The 0.2 downwards makes this about 90.3°, so the next move, to exactly 90°, is a new angle
    // and counts as a change of its own.
    move(radar, centre + QPointF(40, 0.2));
    EXPECT_EQ(studio_.takeChanges(), 1);
    move(radar, centre + QPointF(80, 0));
    EXPECT_EQ(studio_.takeChanges(), 1);
    EXPECT_TRUE(radar->dragging());
    QTest::mouseRelease(radar, Qt::LeftButton, {}, (centre + QPointF(80, 0)).toPoint());
    EXPECT_NEAR(studio_.settings().orbit.azimuthDeg, 90, 0.5);
    EXPECT_EQ(studio_.settings().orbit.rpm, 0);
    EXPECT_FALSE(alive.isNull());
    // The drag sets the angle and not the radius: though the pointer went out to 80, the source is
    // on its 46 circle, now to the right of the centre.
    EXPECT_GT(radar->sourceCentre().x(), centre.x() + 40);

    radar->setFocus(Qt::TabFocusReason);
    QTest::keyClick(radar, Qt::Key_Right);
    // One press of the right arrow adds 10° to the 90 left by the drag.
    EXPECT_NEAR(studio_.settings().orbit.azimuthDeg, 100, 0.5);
}

TEST_F(SpatialStudioViewTest, ARotatingSourceThatTurnsUnderTheStartIsGrabbedOnALaterMove)
{
    studio_.assign([](AudioSettings& s) { s.orbit.rpm = 12; s.orbit.azimuthDeg = 0; });
    SpatialStudioView& page = show(SpatialMode::orbit8D);
    OrbitRadarCard* card = page.radar();
    OrbitRadarCard::Radar* radar = card->radar();
    EXPECT_TRUE(card->animating());
    card->advance(); // the first frame only notes the time
    // A point on the source's own circle, 60° ahead of it. The straight distance between the two
    // equals the circle's radius, which is at least 46 and so beyond the grab's 32.
    const QPointF start = SpatialMath::onCircle(radar->centre(), 60, SpatialMath::orbitRadius(2.5, radar->outerRadius()));
    QTest::mousePress(radar, Qt::LeftButton, {}, start.toPoint());
    move(radar, start + QPointF(3, 3));
    EXPECT_EQ(studio_.takeChanges(), 0);
    now_ += 60.0 / 72; // 12 rpm turns 60° in this time
    card->advance();
    // The source has now come round to the start point and the pointer is still down, so this move
    // takes hold of it without a new press.
    move(radar, start + QPointF(4, 4));
    EXPECT_EQ(studio_.takeChanges(), 1);
    // Grabbing stores a speed of 0, since a source that went on turning would run away from the
    // pointer.
    EXPECT_EQ(studio_.settings().orbit.rpm, 0);
    EXPECT_FALSE(card->animating()) << "a grabbed source stops turning";
}

// The page's running canvas, whichever mode shows it.
struct Canvas {
    std::function<bool()> animating;
    std::function<int()> frames;
};

// Looks the card up again on each call and keeps a reference to the page, so the page must outlive
// the result. A page without a radar is taken to show the stage; call it in one of the two canvas
// modes.
Canvas canvasOf(const SpatialStudioView& page)
{
    if (page.radar())
        return {[&page] { return page.radar()->animating(); }, [&page] { return page.radar()->frames(); }};
    return {[&page] { return page.stage()->animating(); }, [&page] { return page.stage()->frames(); }};
}

TEST_F(SpatialStudioViewTest, TimersRunOnlyWhileShownAndTurning)
{
    // The stage turns at the orbit's speed once its rotation is on, so these two settings get both
    // canvases running.
    studio_.assign([](AudioSettings& s) {
        s.orbit.rpm = 12;
        s.surround.stageRotation = true;
    });
    for (const SpatialMode mode : {SpatialMode::orbit8D, SpatialMode::virtual71}) {
        SpatialStudioView& page = show(mode);
        const Canvas canvas = canvasOf(page);
        EXPECT_TRUE(canvas.animating()) << int(mode);
        // Hidden, the canvas draws no frame, and it runs again on show.
        page.hide();
        EXPECT_FALSE(canvas.animating()) << int(mode);
        const int frames = canvas.frames();
        // Long enough for a timer left running to draw several frames; an unchanged count shows
        // that it stopped and not merely that animating() says so.
        QTest::qWait(200);
        EXPECT_EQ(canvas.frames(), frames) << int(mode);
        page.show();
        EXPECT_TRUE(canvas.animating()) << int(mode);

        // Reduced motion stops a canvas that is on show, and lifting it starts the canvas again
        // without a rebuild of the page.
        motion_.setOverride(true);
        EXPECT_FALSE(canvas.animating()) << int(mode);
        motion_.setOverride(false);
        EXPECT_TRUE(canvas.animating()) << int(mode);
        // No speed means no motion in either mode, even with the stage's rotation still switched
        // on.
        studio_.assign([](AudioSettings& s) { s.orbit.rpm = 0; });
        EXPECT_FALSE(canvas.animating()) << int(mode);
        studio_.assign([](AudioSettings& s) { s.orbit.rpm = 12; });
        EXPECT_TRUE(canvas.animating()) << int(mode);
    }
}

TEST_F(SpatialStudioViewTest, AChangeOfSpeedOrDirectionRestartsTheFrameClockSoTheNextFrameDoesNotJump)
{
    studio_.assign([](AudioSettings& s) {
        s.orbit.rpm = 12;
        s.orbit.azimuthDeg = 0;
        s.surround.stageRotation = true;
    });
    struct Change {
        const char* what;
        void (*apply)(AudioSettings&);
    };
    for (const SpatialMode mode : {SpatialMode::orbit8D, SpatialMode::virtual71})
        for (const Change change : {Change {"speed", [](AudioSettings& s) { s.orbit.rpm = 6; }},
                 {"direction", [](AudioSettings& s) { s.orbit.direction = sivaro::OrbitDirection::counterClockwise; }}}) {
            // Undoes the change made by the case before, so that each one starts at 12 rpm
            // clockwise.
            studio_.assign([](AudioSettings& s) {
                s.orbit.rpm = 12;
                s.orbit.direction = sivaro::OrbitDirection::clockwise;
            });
            SpatialStudioView& page = show(mode);
            // The first frame after a start only notes the time and leaves the angle alone;
            // turning begins with the second. That is why advance() is called once before the
            // clock moves.
            const auto advance = [&page] { page.radar() ? page.radar()->advance() : page.stage()->advance(); };
            const auto angle = [&page] { return page.radar() ? page.orbitAnimation().angle : page.stage()->angle(); };
            advance();
            now_ += 0.5;
            advance();
            const double turned = angle();
            // Half a second at 72° a second.
            EXPECT_NEAR(turned, 36, 1e-9) << int(mode) << " " << change.what;
            studio_.assign(change.apply);
            now_ += 0.5;
            advance();
            // The first frame after the change only notes the time again. Had it used the old
            // frame time, half a second at 6 rpm would have carried the angle on to 54°, and the
            // reversed direction would have taken it back to 0.
            EXPECT_EQ(angle(), turned) << int(mode) << " " << change.what;
        }
}

TEST_F(SpatialStudioViewTest, TheStageListenerMovesOnlyFromNearItselfAndCentresOnDoubleClick)
{
    SpatialStudioView& page = show(SpatialMode::virtual71);
    SurroundStageCard::Stage* stage = page.stage()->stage();
    // Taken while the listener is at the centre of the stage; the distances below are measured
    // from here.
    const QPointF listener = stage->listenerPoint();

    // Too far at the start, the drag never takes the listener, even passing over it.
    QTest::mousePress(stage, Qt::LeftButton, {}, (listener + QPointF(31, 0)).toPoint());
    move(stage, listener);
    move(stage, listener + QPointF(-80, 0));
    QTest::mouseRelease(stage, Qt::LeftButton, {}, (listener + QPointF(-80, 0)).toPoint());
    EXPECT_EQ(studio_.takeChanges(), 0);

    // 29 away is near enough to take the listener, where 31 was not.
    QTest::mousePress(stage, Qt::LeftButton, {}, (listener + QPointF(29, 0)).toPoint());
    const QPointF step(37, 12);
    // The listener goes to the pointer itself and does not keep the 29 between it and the press,
    // so the stored position follows from `step` alone.
    move(stage, listener + step);
    const double x = studio_.settings().surround.listenerX;
    const double y = studio_.settings().surround.listenerY;
    // Far beyond the upper right corner: each axis is held at its own edge, 1 to the right and -1
    // to the front, as up on the screen is negative y.
    move(stage, listener + QPointF(5000, -5000));
    QTest::mouseRelease(stage, Qt::LeftButton, {}, listener.toPoint());
    EXPECT_EQ(studio_.settings().surround.listenerX, 1);
    EXPECT_EQ(studio_.settings().surround.listenerY, -1);
    // A full deflection of 1 is drawn 0.34 of the stage's width away from the centre.
    EXPECT_NEAR(stage->listenerPoint().x(), listener.x() + 0.34 * stage->width(), 1);
    // Between the edges the listener lands on the hundredth nearest to the pointer.
    const QPointF reach(stage->listenerPoint().x() - listener.x(), listener.y() - stage->listenerPoint().y());
    EXPECT_DOUBLE_EQ(x, std::round(step.x() / reach.x() * 100) / 100);
    EXPECT_DOUBLE_EQ(y, std::round(step.y() / reach.y() * 100) / 100);
    // 12 downwards must come out above zero; otherwise the rounded comparison could pass with a
    // listener that never moved on this axis.
    EXPECT_GT(y, 0);

    // The double click lands in a corner, far from the listener, and still centres it.
    QTest::mouseDClick(stage, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(studio_.settings().surround.listenerX, 0);
    EXPECT_EQ(studio_.settings().surround.listenerY, 0);
}

TEST_F(SpatialStudioViewTest, ArrowKeysStepTheStageListenerByFiveHundredthsAndHomeCentresIt)
{
    // 0.98 is less than one step from the edge, so the first press would give 1.03 and has to be
    // clamped.
    studio_.assign([](AudioSettings& s) {
        s.surround.listenerX = 0.98;
        s.surround.listenerY = 0.3;
    });
    SurroundStageCard::Stage* stage = show(SpatialMode::virtual71).stage()->stage();
    stage->setFocus(Qt::TabFocusReason);
    struct Step {
        Qt::Key key;
        double x, y;
    };
    // Up is toward the front, where y is negative; the edge holds the listener at 1.
    for (const Step step : {Step {Qt::Key_Right, 1, 0.3}, {Qt::Key_Left, 0.95, 0.3}, {Qt::Key_Up, 0.95, 0.25},
             {Qt::Key_Down, 0.95, 0.3}, {Qt::Key_Home, 0, 0}}) {
        // The presses build on one another: from the edge, one to the left gives 0.95, and the
        // later rows keep that x until Home clears both. Their order matters.
        QTest::keyClick(stage, step.key);
        EXPECT_DOUBLE_EQ(studio_.settings().surround.listenerX, step.x) << step.key;
        EXPECT_DOUBLE_EQ(studio_.settings().surround.listenerY, step.y) << step.key;
    }
}

// The labels of a slider card that stand below its slider: its scale.
int scaleLabels(const QWidget* slider)
{
    int count = 0;
    // Hidden labels are left out, as are those beside or above the slider, such as its current
    // value.
    for (const QLabel* label : slider->parentWidget()->findChildren<QLabel*>())
        if (label->isVisible() && label->geometry().top() > slider->geometry().bottom())
            ++count;
    return count;
}

TEST_F(SpatialStudioViewTest, OrbitSlidersStoreRoundedValuesAndStoppingFreezesTheSourceWhereItIsDrawn)
{
    studio_.assign([](AudioSettings& s) {
        s.orbit.rpm = 12;
        s.orbit.azimuthDeg = 0;
    });
    SpatialStudioView& page = show(SpatialMode::orbit8D);
    OrbitRadarCard* card = page.radar();
    card->advance();
    now_ += 1; // 12 rpm turns 72° in a second
    card->advance();
    // Sends the slider's signal itself with any number, so values off the slider's steps reach the
    // page and its rounding is put to the test. The sliders are speed, radius and elevation, in
    // that order.
    const auto edit = [&page](int slider, double value) {
        emit qobject_cast<SSlider*>(page.sliders()[slider])->valueEdited(value);
    };
    // 0.4 rounds to a speed of 0, which stops the orbit. The angle reached so far is stored as the
    // azimuth; without that the source would jump from 72° back to the stored 0.
    edit(0, 0.4);
    EXPECT_EQ(studio_.settings().orbit.rpm, 0);
    EXPECT_FALSE(std::signbit(studio_.settings().orbit.rpm));
    EXPECT_NEAR(studio_.settings().orbit.azimuthDeg, 72, 1e-9);
    EXPECT_NEAR(card->displayedAngle(), 72, 1e-9);
    const QList<QLabel*> labels = page.sliders()[0]->parentWidget()->findChildren<QLabel*>();
    EXPECT_EQ(std::count_if(labels.begin(), labels.end(), [](const QLabel* l) { return l->text() == QStringLiteral("Manual"); }), 2)
        << "the value beside the scale's start";

    // The pointer to member lets one loop read whichever orbit setting the slider in that row
    // writes.
    struct Case {
        int slider;
        double in;
        double OrbitSettings::*field;
        double out;
    };
    // The radius rounds to tenths, speed and elevation to whole numbers with halves away from
    // zero. The last row rounds -0.4 to zero, which must not keep its minus sign.
    for (const Case c : {Case {1, 2.46, &OrbitSettings::radiusM, 2.5}, {0, 0.5, &OrbitSettings::rpm, 1},
             {2, -0.5, &OrbitSettings::elevationDeg, -1}, {2, 0.5, &OrbitSettings::elevationDeg, 1},
             {2, -0.4, &OrbitSettings::elevationDeg, 0}}) {
        edit(c.slider, c.in);
        const double stored = studio_.settings().orbit.*c.field;
        EXPECT_EQ(stored, c.out) << c.in;
        EXPECT_FALSE(stored == 0 && std::signbit(stored)) << c.in;
    }
    // The radius has no middle of its scale; speed and elevation show theirs.
    EXPECT_EQ(scaleLabels(page.sliders()[0]), 3);
    EXPECT_EQ(scaleLabels(page.sliders()[1]), 2);
    EXPECT_EQ(scaleLabels(page.sliders()[2]), 3);
}

TEST_F(SpatialStudioViewTest, ResetRestoresTheModesDefaultsAndIn71KeepsTheOrbitThatTurnsTheStage)
{
    studio_.assign([](AudioSettings& s) {
        s.orbit.rpm = 7;
        s.orbit.direction = sivaro::OrbitDirection::counterClockwise;
        s.orbit.radiusM = 4;
        s.orbit.azimuthDeg = 50;
        s.surround.listenerX = 0.5;
        s.surround.frontDb = 3;
        s.surround.room = sivaro::RoomSize::hall;
    });
    // A full copy, used both to put the settings back before each case and as the half that a
    // reset has to leave alone.
    const AudioSettings before = studio_.settings();
    struct Case {
        SpatialMode mode;
        OrbitSettings orbit;
        sivaro::Surround71Settings surround;
    };
    // In 8D the orbit goes back to its defaults and the surround half stays; in 7.1 it is the
    // other way round, so the speed and direction of 7 rpm counter-clockwise survive.
    for (const Case& c : {Case {SpatialMode::orbit8D, OrbitSettings(), before.surround},
             Case {SpatialMode::virtual71, before.orbit, sivaro::Surround71Settings()}}) {
        studio_.assign([&before](AudioSettings& s) { s = before; });
        SpatialStudioView& page = show(c.mode);
        page.resetButton()->click();
        EXPECT_EQ(studio_.settings().orbit, c.orbit) << int(c.mode);
        EXPECT_EQ(studio_.settings().surround, c.surround) << int(c.mode);
        // The whole reset arrives as a single change, not one for each setting.
        EXPECT_EQ(studio_.takeChanges(), 1) << int(c.mode);
        // The drawn angle returns to 0 in both modes, although in 7.1 the stored azimuth is still
        // 50.
        EXPECT_EQ(page.orbitAnimation().angle, 0) << int(c.mode);
    }
}

TEST_F(SpatialStudioViewTest, MixerLevelsGoOnTheHalfStepAndResetAllKeepsTheListener)
{
    studio_.assign([](AudioSettings& s) { s.surround.listenerX = 0.4; });
    SpatialStudioView& page = show(SpatialMode::virtual71);
    SurroundMixerCard* mixer = page.mixer();
    // 3.26 dB is 6.52 half steps, which rounds to 7, so 3.5 dB is stored.
    emit mixer->sliders()[0]->valueEdited(3.26);
    EXPECT_EQ(studio_.settings().surround.frontDb, 3.5);
    emit mixer->sliders()[1]->valueEdited(-0.24);
    EXPECT_EQ(studio_.settings().surround.centerDb, 0);
    EXPECT_FALSE(std::signbit(studio_.settings().surround.centerDb));
    EXPECT_EQ(mixer->values()[1]->text(), QStringLiteral("0.0 dB"));
    // Written straight into the settings, past the slider's rounding, so here it is the label that
    // has to round.
    studio_.assign([](AudioSettings& s) { s.surround.surroundDb = 0.03; });
    EXPECT_EQ(mixer->values()[2]->text(), QStringLiteral("0.0 dB")) << "a stored level under the last digit reads 0";
    // Forty presses push each slider against its upper end, so the levels read afterwards are the
    // limits: 8 dB for the LFE and 6 dB for the others.
    for (SSlider* slider : mixer->sliders()) {
        slider->setFocus();
        for (int i = 0; i < 40; ++i)
            QTest::keyClick(slider, Qt::Key_Right);
    }
    const sivaro::Surround71Settings& levels = studio_.settings().surround;
    EXPECT_EQ(levels.lfeDb, 8);
    for (const double db : {levels.frontDb, levels.centerDb, levels.surroundDb, levels.rearDb})
        EXPECT_EQ(db, 6);
    qobject_cast<QAbstractButton*>(mixer->resetButton())->click();
    EXPECT_EQ(studio_.settings().surround.frontDb, 0);
    EXPECT_EQ(studio_.settings().surround.lfeDb, 0);
    // Reset all clears the levels and leaves where the listener sits.
    EXPECT_EQ(studio_.settings().surround.listenerX, 0.4);
}

// The same fixture under a suite name of its own, so the screenshots can be picked or left out by
// a test filter.
class SpatialStudioScreenshots : public SpatialStudioViewTest { };

// The point of a circle at `degrees` clockwise from up.
QPointF clockwise(QPointF centre, double degrees, double r)
{
    // y grows downwards, so the cosine is negated to make 0° point up. For 60° and r = 46 the
    // offset is about (39.8, -23).
    const double a = degrees * M_PI / 180;
    return centre + QPointF(std::sin(a) * r, -std::cos(a) * r);
}

// Where along a run of pixels the colour comes closest to `colour`.
double closestAlong(const QImage& image, QPointF from, QPointF to, const QColor& colour)
{
    // One step for each device pixel, while the result is in logical units from `from`. The two
    // ends must lie at least a device pixel apart, as the run is divided by the step count.
    const int steps = int(QLineF(from, to).length() * image.devicePixelRatio());
    double best = 1e9;
    double at = 0;
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        const QColor c = StudioChecks::pixelAt(image, from + (to - from) * t);
        const double distance = std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green())
            + std::abs(c.blue() - colour.blue());
        // Being strict, the comparison keeps the first of several equally close pixels, the one
        // nearest to `from`.
        if (distance < best) {
            best = distance;
            at = t * QLineF(from, to).length();
        }
    }
    return at;
}

TEST_F(SpatialStudioScreenshots, ColumnsStandSideBySideFromAPageOf820AndTheCanvasesDrawWhatIsSet)
{
    // orbitStill turns at 12 rpm under reduced motion: held at its azimuth, with its trail.
    enum class Scene { off, orbitTurning, orbitGrabbed, orbitStill, surround };
    for (const QString& language : StudioChecks::languages()) {
        // Chosen before the page is built, so its texts are made in this language.
        sivaro::L10n::select(language);
        for (const QSize size : StudioChecks::kPageSizes)
            for (const Scene scene :
                {Scene::off, Scene::orbitTurning, Scene::orbitGrabbed, Scene::orbitStill, Scene::surround}) {
                // Before the settings: the last scene's page would hold a turning source where it
                // was drawn when motion is reduced.
                motion_.setOverride(scene == Scene::orbitStill);
                studio_.assign([scene](AudioSettings& s) {
                    s.orbit.rpm = scene == Scene::orbitGrabbed || scene == Scene::off ? 0 : 12;
                    s.orbit.azimuthDeg = 60;
                    s.orbit.radiusM = scene == Scene::orbitTurning ? 0.5 : 5;
                    s.surround.stageRotation = true;
                    s.surround.listenerX = 0.5;
                    s.surround.listenerY = 0.3;
                });
                const SpatialMode mode = scene == Scene::off ? SpatialMode::off
                    : scene == Scene::surround             ? SpatialMode::virtual71
                                                           : SpatialMode::orbit8D;
                SpatialStudioView& page = show(mode, size);
                // Indexed by the scene's number, so the names must stay in the order of the enum.
                const char* names[] = {"off", "orbit-turning", "orbit-grabbed", "orbit-still", "71"};
                const QString name = QStringLiteral("spatial-%1-%2").arg(QLatin1String(names[int(scene)])).arg(size.width());
                const std::string label = name.toStdString() + "-" + language.toStdString();

                // The button stays down until the screenshot is taken, so the picture shows the
                // source while it is held; the release follows after the pixel checks.
                if (scene == Scene::orbitGrabbed) {
                    OrbitRadarCard::Radar* radar = page.radar()->radar();
                    QTest::mousePress(radar, Qt::LeftButton, {}, radar->sourceCentre().toPoint());
                    move(radar, radar->centre() + QPointF(80, 0));
                }
                const QImage image = StudioChecks::screenshot(page, name);
                EXPECT_EQ(page.wide(), size.width() >= 820) << label;
                StudioChecks::expectLaidOutCleanly(page, label);
                // With the effect off the page has neither a canvas nor a column of controls to
                // measure.
                if (scene == Scene::off)
                    continue;
                QWidget* first = page.radar() ? static_cast<QWidget*>(page.radar()) : page.stage();
                StudioChecks::expectColumns(*first, *page.controls(), page.wide(), label);

                if (scene == Scene::surround) {
                    // The listener's ring, 25 round its centre at its share of the stage.
                    SurroundStageCard::Stage* stage = page.stage()->stage();
                    // The stage is drawn 1.05 times as wide as high, at most 460 wide, and centred
                    // in its widget. At 460 the height is about 438, and a listener at (0.5, 0.3)
                    // sits 308 across and 264 down.
                    const double w = std::min({double(stage->width()), 460.0, stage->height() * 1.05});
                    const QPointF corner((stage->width() - w) / 2, (stage->height() - w / 1.05) / 2);
                    const QPointF centre = stage->mapTo(&page, QPoint(0, 0))
                        + corner + QPointF((0.5 + 0.5 * 0.34) * w, (0.5 + 0.3 * 0.34) * w / 1.05);
                    // The first run starts 40 to the left of the centre, so a ring of radius 25 is
                    // met after 15; the second starts at the centre and meets it after 25.
                    const double left = closestAlong(image, centre - QPointF(40, 0), centre, SC::accent());
                    const double right = closestAlong(image, centre, centre + QPointF(40, 0), SC::accent());
                    EXPECT_NEAR(left, 15, 1.5) << label;
                    EXPECT_NEAR(right, 25, 1.5) << label;
                    continue;
                }
                // The white heart of the source, on the orbit's circle at the azimuth: 46 from the
                // centre for 0.5 m, on the outer ring for 5 m; the grab turned it to 90°.
                OrbitRadarCard::Radar* radar = page.radar()->radar();
                const QPointF centre = radar->mapTo(&page, QPoint(0, 0)) + QPointF(radar->width(), radar->height()) / 2;
                // The outer ring keeps 24 from the edge of the shorter side.
                const double outer = std::min(radar->width(), radar->height()) / 2.0 - 24;
                const QPointF source = scene == Scene::orbitTurning ? clockwise(centre, 60, 46)
                    : scene == Scene::orbitGrabbed                  ? clockwise(centre, 90, outer)
                                                                    : clockwise(centre, 60, outer);
                EXPECT_TRUE(near(StudioChecks::pixelAt(image, source), Qt::white, 10)) << label;
                if (scene == Scene::orbitGrabbed)
                    QTest::mouseRelease(radar, Qt::LeftButton, {}, (radar->centre() + QPointF(80, 0)).toPoint());
                if (scene != Scene::orbitTurning) {
                    // 15° behind a turning source lies the trail's fourth segment, at 0.63 of the
                    // accent over the orbit's circle, which is at 0.35; a still one has none.
                    const double cover = 1 - (1 - (1 - 3.0 / 14) * 0.8) * (1 - 0.35);
                    const QColor a = SC::accent();
                    const QColor b = SC::surface();
                    const QColor trail(qRound(a.red() * cover + b.red() * (1 - cover)),
                        qRound(a.green() * cover + b.green() * (1 - cover)), qRound(a.blue() * cover + b.blue() * (1 - cover)));
                    // 15° behind the source: it is held at 90° when grabbed and at 60° when still.
                    const double behind = scene == Scene::orbitGrabbed ? 75 : 45;
                    const QColor seen = StudioChecks::pixelAt(image, clockwise(centre, behind, outer));
                    // The trail must be seen for the source that has a speed but is held by
                    // reduced motion, and must be missing for the grabbed one, whose speed is 0.
                    EXPECT_EQ(near(seen, trail, 30), scene == Scene::orbitStill) << label << ": " << seen.name().toStdString();
                }
            }
    motion_.setOverride(false);
    }
}

} // namespace

namespace {

TEST(StudioSections, TheWindowBuildsEachStudioPageForItsSection)
{
    StudioModel studio;
    // Declared before the pages it is handed to, so it is destroyed after them.
    QWidget column;
    std::unique_ptr<QWidget> spatial(SectionPages::content(studio.model(), {sivaro::AppSection::spatial, false}, &column));
    std::unique_ptr<QWidget> equalizer(SectionPages::content(studio.model(), {sivaro::AppSection::equalizer, false}, &column));
    // The cast looks at the real class of the widget and gives null for another one, so a page
    // built for the wrong section fails here.
    EXPECT_NE(qobject_cast<SpatialStudioView*>(spatial.get()), nullptr);
    EXPECT_NE(qobject_cast<EqualizerView*>(equalizer.get()), nullptr);
}

} // namespace

namespace {

TEST_F(SpatialStudioViewTest, ScreenReadersHearTheRadarAndStageAndStepTheRadarByTenDegrees)
{
    studio_.assign([](AudioSettings& s) {
        s.orbit.rpm = 0;
        // Ten degrees short of a full turn would hide a missing wrap; from 355 one step has to
        // give 5, not 365.
        s.orbit.azimuthDeg = 355;
    });
    SpatialStudioView& page = show(SpatialMode::orbit8D);
    QAccessibleInterface* radar = QAccessible::queryAccessibleInterface(page.radar()->radar());
    ASSERT_NE(radar, nullptr);
    EXPECT_EQ(radar->role(), QAccessible::Slider);
    EXPECT_EQ(radar->text(QAccessible::Name), QStringLiteral("8D Orbit"));
    EXPECT_EQ(radar->text(QAccessible::Value), QStringLiteral("355° · 2.5 m"));
    QAccessibleActionInterface* actions = radar->actionInterface();
    ASSERT_NE(actions, nullptr);
    // The same action a screen reader sends to raise a slider's value; it goes through to the
    // stored azimuth as a key press does.
    actions->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_NEAR(studio_.settings().orbit.azimuthDeg, 5, 1e-9);
    EXPECT_EQ(radar->text(QAccessible::Value), QStringLiteral("5° · 2.5 m"));

    studio_.assign([](AudioSettings& s) { s.surround.listenerX = -0.3; });
    // Switches the same page to 7.1, which builds the stage; its interface can be asked for only
    // after this.
    page.modeButtons()[2]->click();
    QAccessibleInterface* stage = QAccessible::queryAccessibleInterface(page.stage()->stage());
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->text(QAccessible::Name), QStringLiteral("Listener position"));
    EXPECT_EQ(stage->text(QAccessible::Value), QStringLiteral("Left · 0.30"));
    EXPECT_EQ(stage->text(QAccessible::Description), QStringLiteral("Drag YOU to move · double-click to centre"));
}

} // namespace

namespace {

TEST_F(SpatialStudioViewTest, TabReachesEveryControlInReadingOrderAlsoAfterAModeChange)
{
    studio_.assign([](AudioSettings& s) { s.surround.stageRotation = true; });
    SpatialStudioView& page = show(SpatialMode::orbit8D);
    // The mode content is built anew after the rest of the page: its controls must still come
    // before the equalizer entry below them.
    for (const int mode : {1, 2, 0}) {
        page.modeButtons()[mode]->click();
        // Lets the new content be laid out before the order is read from the page.
        QCoreApplication::processEvents();
        QList<QWidget*> columns;
        // With the effect off there are no columns, and the page is read as one run.
        if (page.controls())
            columns = {page.radar() ? static_cast<QWidget*>(page.radar()) : page.stage(), page.controls()};
        const QList<QWidget*> expected = StudioChecks::readingOrder(page, columns);
        // The chain below starts from the first entry, so the list must not be empty.
        ASSERT_GE(expected.size(), 5);
        EXPECT_EQ(StudioChecks::names(StudioChecks::tabChain(expected.first(), expected.size())),
            StudioChecks::names(expected))
            << "mode " << mode;
    }
}

TEST_F(SpatialStudioViewTest, EnterAndReturnPressButtonsAndSwitchesAsSpaceDoes)
{
    SpatialStudioView& page = show(SpatialMode::orbit8D);
    page.activateWindow();
    // Keyboard focus takes hold only in an active window, so the test ends here if the page does
    // not become one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    page.modeButtons()[2]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(page.modeButtons()[2], Qt::Key_Return);
    EXPECT_EQ(studio_.settings().mode, SpatialMode::virtual71);

    // Looked up after the mode has changed, because the controls belong to the mode's content and
    // are built anew with it.
    SToggle* rotation = page.controls()->findChild<SToggle*>();
    ASSERT_NE(rotation, nullptr);
    const bool before = studio_.settings().surround.stageRotation;
    rotation->setFocus(Qt::TabFocusReason);
    // Key_Enter with the keypad modifier is the key on the number pad; Key_Return, used for the
    // buttons, is the main one.
    QTest::keyClick(rotation, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(studio_.settings().surround.stageRotation, !before);
    // Space flips the switch back, which shows that Enter toggled it once and not twice.
    QTest::keyClick(rotation, Qt::Key_Space);
    EXPECT_EQ(studio_.settings().surround.stageRotation, before);

    page.dismissBannerButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(page.dismissBannerButton(), Qt::Key_Return);
    EXPECT_FALSE(page.bannerShown());
}

} // namespace

namespace {

TEST_F(SpatialStudioViewTest, StageTimersStopOnceHomingIsOver)
{
    studio_.assign([](AudioSettings& s) {
        s.orbit.rpm = 12;
        s.surround.stageRotation = true;
    });
    SpatialStudioView& page = show(SpatialMode::virtual71);
    SurroundStageCard* stage = page.stage();
    EXPECT_TRUE(stage->animating());

    // Rotation off: the speakers ease home for 0.7 s, then the timer stops.
    studio_.assign([](AudioSettings& s) { s.surround.stageRotation = false; });
    EXPECT_TRUE(stage->homing());
    EXPECT_TRUE(stage->animating());
    // The page's clock stands still here, so the end of homing has to come from real time passing
    // in the event loop; the 5 s are only an upper limit.
    EXPECT_TRUE(QTest::qWaitFor([stage] { return !stage->homing(); }, 5000));
    EXPECT_FALSE(stage->animating());
}

TEST_F(SpatialStudioViewTest, AMinimisedWindowStopsBothCanvasesAndRestoringItRunsThemAgain)
{
    studio_.assign([](AudioSettings& s) {
        s.orbit.rpm = 12;
        s.surround.stageRotation = true;
    });
    for (const SpatialMode mode : {SpatialMode::orbit8D, SpatialMode::virtual71}) {
        SpatialStudioView& page = show(mode);
        const auto animating = [&page] { return page.radar() ? page.radar()->animating() : page.stage()->animating(); };
        // Without a canvas running at first, the wait for it to stop would pass at once and show
        // nothing.
        ASSERT_TRUE(animating());
        page.showMinimized();
        // The window system may report a minimised or restored window later than the call, so both
        // states are waited for.
        EXPECT_TRUE(QTest::qWaitFor([&animating] { return !animating(); }, 5000)) << int(mode);
        page.showNormal();
        EXPECT_TRUE(QTest::qWaitFor(animating, 5000)) << int(mode);
    }
}

TEST(StudioSections, LeavingTheSectionTakesThePageWithItsRunningCanvasAway)
{
    StudioModel studio;
    // The root view is handed no motion preference, so the shared desktop one is pinned instead,
    // and released at the end so that later tests see the desktop's setting again.
    MotionPreference::desktop().setOverride(false);
    studio.model().setOnboardingDone(true);
    AudioSettings settings = studio.settings();
    settings.mode = SpatialMode::orbit8D;
    settings.orbit.rpm = 12;
    studio.model().setSettings(settings);
    studio.model().setSection(sivaro::AppSection::spatial);
    RootView root(studio.model());
    root.resize(1160, 760);
    root.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&root));
    auto* page = qobject_cast<SpatialStudioView*>(root.content());
    ASSERT_NE(page, nullptr);
    // Watches the card past its page's life: it turns null once the canvas is really destroyed,
    // not just hidden.
    QPointer<OrbitRadarCard> radar = page->radar();
    EXPECT_TRUE(radar->animating());

    studio.model().setSection(sivaro::AppSection::equalizer);
    // The old page may be deleted later from the event loop, so its end is waited for.
    EXPECT_TRUE(QTest::qWaitFor([&radar] { return radar.isNull(); }, 5000));
    EXPECT_NE(qobject_cast<EqualizerView*>(root.content()), nullptr);
    MotionPreference::desktop().setOverride(std::nullopt);
}

TEST(SpatialStudioBanner, ShowsWhileNoHeadphonesAreReportedAndAgainAfterAChangeOnceDismissed)
{
    // Filled in when the model calls its factory. The player then owns the route, so the pointer
    // is good for as long as `studio` lives.
    sivaro::test::TestRoute* route = nullptr;
    // Headphones come and go on this route, as when a jack is plugged in and out.
    const auto plug = [&route](bool headphones) {
        route->headphones = headphones;
        route->change();
    };
    StudioModel studio([&route] {
        auto owned = std::make_unique<sivaro::test::TestRoute>();
        // Taken before the move, which leaves `owned` empty.
        route = owned.get();
        return std::make_unique<sivaro::PlayerPlayback>(std::move(owned), std::make_unique<sivaro::OfflineOutput>());
    });
    MotionPreference motion;
    SpatialStudioView page(studio.model(), motion);
    page.resize(963, 760);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    const auto bannerVisible = [&page] { return page.dismissBannerButton()->isVisibleTo(&page); };
    EXPECT_FALSE(bannerVisible()) << "headphones are on";

    plug(false);
    EXPECT_TRUE(bannerVisible());
    // Dismissing hides the banner for this absence of headphones only; plugging them in and out
    // again brings it back.
    page.dismissBannerButton()->click();
    EXPECT_FALSE(bannerVisible());
    // A change of the route that leaves the headphones as they were brings nothing back.
    plug(false);
    EXPECT_FALSE(bannerVisible());
    plug(true);
    EXPECT_FALSE(bannerVisible()) << "headphones are on";
    plug(false);
    EXPECT_TRUE(bannerVisible()) << "dismissed, then a change of the headphones";
}

} // namespace

namespace {

// The page on the real player's renderer: a drag of the source to one side of the head, then a
// mono sine through the chain at 48 kHz.
TEST(SpatialStudioSound, ASourceDraggedToOneSideOfTheHeadIsLouderInThatEar)
{
    // 1 drags to the right of the head and -1 to the left, so an ear that is always the louder one
    // cannot pass both rounds.
    for (const double side : {1.0, -1.0}) {
        // Set by the factory while the model is being built, so it may be used only after the next
        // line.
        sivaro::PlayerPlayback* playback = nullptr;
        StudioModel studio(RendererProbe::realPlayer(playback));
        sivaro::SVRenderer& renderer = playback->player().renderer();
        ASSERT_TRUE(renderer.configure(48000));
        // As the player does when it starts playing.
        renderer.setPaused(false);
        AudioSettings settings = studio.settings();
        settings.mode = SpatialMode::orbit8D;
        settings.spatialEnabled = true;
        // Without rotation the source stays where the drag leaves it for the whole second of
        // sound.
        settings.orbit.rpm = 0;
        settings.orbit.azimuthDeg = 0;
        studio.model().setSettings(settings);

        MotionPreference motion;
        SpatialStudioView page(studio.model(), motion);
        page.resize(963, 760);
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        OrbitRadarCard::Radar* radar = page.radar()->radar();
        QTest::mousePress(radar, Qt::LeftButton, {}, radar->sourceCentre().toPoint());
        // The pointer stays level with the centre, so each move gives 90° or 270°, whatever its
        // distance.
        for (const double x : {20.0, 60.0, 100.0}) {
            QMouseEvent event(QEvent::MouseMove, radar->centre() + QPointF(side * x, 0), QPointF(), Qt::NoButton,
                Qt::LeftButton, {});
            QApplication::sendEvent(radar, &event);
        }
        QTest::mouseRelease(radar, Qt::LeftButton, {}, (radar->centre() + QPointF(side * 100, 0)).toPoint());
        // The sound below means nothing unless the drag arrived, so a wrong angle ends the test.
        ASSERT_NEAR(studio.settings().orbit.azimuthDeg, side > 0 ? 90 : 270, 0.5);

        // The probe's default rate is the 48000 configured above, and the two must agree. At 2000
        // Hz a period is 24 frames, and the level is taken over the last 12000 frames, exactly 500
        // periods.
        const RendererProbe::Ears ears = RendererProbe::sine(renderer, 2000, 0.25);
        const double near = side > 0 ? ears.right : ears.left;
        const double far = side > 0 ? ears.left : ears.right;
        // Rules out silence, for which the ratio below would have no meaning.
        EXPECT_GT(near, 0.01) << side;
        // 6 dB is about twice the level of the far ear.
        EXPECT_GT(RendererProbe::decibels(near / far), 6) << "dB louder on the side of the source, side " << side;
    }
}

} // namespace

namespace {

TEST_F(SpatialStudioViewTest, TheWheelOverAnyControlIsLeftToThePageWhichScrolls)
{
    // A page this low cannot show its whole content, which gives the scroll area something to
    // scroll.
    SpatialStudioView& page = show(SpatialMode::orbit8D, {663, 500});
    QCoreApplication::processEvents();
    const auto turn = StudioChecks::wheelAccepted;
    // Ignored by the control, the wheel goes on to its parents and reaches the scroll area.
    for (QWidget* control : {static_cast<QWidget*>(page.radar()->radar()), page.sliders()[0], page.sliders()[1]}) {
        EXPECT_FALSE(turn(control)) << control->metaObject()->className();
        EXPECT_EQ(studio_.takeChanges(), 0) << control->metaObject()->className();
    }
    auto* scroll = page.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    // With nothing to scroll, the last two checks could not tell a working wheel from an ignored
    // one.
    ASSERT_GT(scroll->verticalScrollBar()->maximum(), 0);
    EXPECT_TRUE(turn(scroll->viewport()));
    EXPECT_GT(scroll->verticalScrollBar()->value(), 0);
}

} // namespace
