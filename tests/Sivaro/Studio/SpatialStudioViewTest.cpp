#include "StudioChecks.h"
#include "StudioModel.h"

#include "Views/Components/MotionPreference.h"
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
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

using sivaro::AudioSettings;
using sivaro::SpatialMode;

namespace {

class SpatialStudioViewTest : public ::testing::Test {
protected:
    SpatialStudioViewTest() { motion_.setOverride(false); }

    SpatialStudioView& show(SpatialMode mode, QSize size = {963, 760})
    {
        AudioSettings next = studio_.settings();
        next.mode = mode;
        studio_.model().setSettings(next);
        view_ = std::make_unique<SpatialStudioView>(studio_.model(), motion_, [this] { return now_; });
        view_->resize(size);
        view_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view_.get()));
        studio_.takeChanges();
        return *view_;
    }

    void assign(const std::function<void(AudioSettings&)>& change)
    {
        AudioSettings next = studio_.settings();
        change(next);
        studio_.model().setSettings(next);
        studio_.takeChanges();
    }

    static void move(QWidget* widget, QPointF to)
    {
        QMouseEvent event(QEvent::MouseMove, to, widget->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(widget, &event);
    }

    StudioModel studio_;
    MotionPreference motion_;
    double now_ = 100;
    std::unique_ptr<SpatialStudioView> view_;
};

TEST_F(SpatialStudioViewTest, ChoosingAModeAlsoSwitchesTheEffectOnAndRebuildsOnlyTheModeContent)
{
    assign([](AudioSettings& s) { s.spatialEnabled = false; });
    SpatialStudioView& page = show(SpatialMode::orbit8D);
    EXPECT_TRUE(page.resetButton()->isVisible());
    QPointer<OrbitRadarCard> radar = page.radar();
    page.modeButtons()[0]->click();
    EXPECT_EQ(studio_.settings().mode, SpatialMode::off);
    EXPECT_TRUE(studio_.settings().spatialEnabled);
    EXPECT_EQ(studio_.takeChanges(), 2);
    EXPECT_FALSE(page.resetButton()->isVisible());
    EXPECT_EQ(page.radar(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(radar.isNull());
}

TEST_F(SpatialStudioViewTest, TheRadarGrabsOnlyNearTheSourceAndADragToTheRightFixesNinetyDegrees)
{
    assign([](AudioSettings& s) {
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

    QTest::mousePress(radar, Qt::LeftButton, {}, (source + QPointF(33, 0)).toPoint());
    move(radar, source + QPointF(60, 0));
    QTest::mouseRelease(radar, Qt::LeftButton, {}, (source + QPointF(60, 0)).toPoint());
    EXPECT_EQ(studio_.takeChanges(), 0) << "33 away is no grab";

    QPointer<OrbitRadarCard::Radar> alive = radar;
    QTest::mousePress(radar, Qt::LeftButton, {}, (source + QPointF(32, 0)).toPoint());
    move(radar, centre + QPointF(40, 0.2));
    EXPECT_EQ(studio_.takeChanges(), 1);
    move(radar, centre + QPointF(80, 0));
    EXPECT_EQ(studio_.takeChanges(), 1);
    EXPECT_TRUE(radar->dragging());
    QTest::mouseRelease(radar, Qt::LeftButton, {}, (centre + QPointF(80, 0)).toPoint());
    EXPECT_NEAR(studio_.settings().orbit.azimuthDeg, 90, 0.5);
    EXPECT_EQ(studio_.settings().orbit.rpm, 0);
    EXPECT_FALSE(alive.isNull());
    EXPECT_GT(radar->sourceCentre().x(), centre.x() + 40);

    radar->setFocus(Qt::TabFocusReason);
    QTest::keyClick(radar, Qt::Key_Right);
    EXPECT_NEAR(studio_.settings().orbit.azimuthDeg, 100, 0.5);
}

TEST_F(SpatialStudioViewTest, ARotatingSourceThatTurnsUnderTheStartIsGrabbedOnALaterMove)
{
    assign([](AudioSettings& s) { s.orbit.rpm = 12; s.orbit.azimuthDeg = 0; });
    SpatialStudioView& page = show(SpatialMode::orbit8D);
    OrbitRadarCard* card = page.radar();
    OrbitRadarCard::Radar* radar = card->radar();
    EXPECT_TRUE(card->animating());
    card->advance(); // the first frame only notes the time
    const QPointF start = SpatialMath::onCircle(radar->centre(), 60, SpatialMath::orbitRadius(2.5, radar->outerRadius()));
    QTest::mousePress(radar, Qt::LeftButton, {}, start.toPoint());
    move(radar, start + QPointF(3, 3));
    EXPECT_EQ(studio_.takeChanges(), 0);
    now_ += 60.0 / 72; // 12 rpm turns 60° in this time
    card->advance();
    move(radar, start + QPointF(4, 4));
    EXPECT_EQ(studio_.takeChanges(), 1);
    EXPECT_EQ(studio_.settings().orbit.rpm, 0);
    EXPECT_FALSE(card->animating()) << "a grabbed source stops turning";
}

TEST_F(SpatialStudioViewTest, TimersRunOnlyWhileShownAndRotating)
{
    assign([](AudioSettings& s) { s.orbit.rpm = 12; });
    SpatialStudioView& page = show(SpatialMode::orbit8D);
    OrbitRadarCard* card = page.radar();
    EXPECT_TRUE(card->animating());
    page.hide();
    EXPECT_FALSE(card->animating());
    const int frames = card->frames();
    QTest::qWait(200);
    EXPECT_EQ(card->frames(), frames);
    page.show();
    EXPECT_TRUE(card->animating());

    motion_.setOverride(true);
    EXPECT_FALSE(card->animating());
    motion_.setOverride(false);
    EXPECT_TRUE(card->animating());
    assign([](AudioSettings& s) { s.orbit.rpm = 0; });
    EXPECT_FALSE(card->animating());
}

TEST_F(SpatialStudioViewTest, TheStageListenerMovesOnlyFromNearItselfAndCentresOnDoubleClick)
{
    SpatialStudioView& page = show(SpatialMode::virtual71);
    SurroundStageCard::Stage* stage = page.stage()->stage();
    const QPointF listener = stage->listenerPoint();

    QTest::mousePress(stage, Qt::LeftButton, {}, (listener + QPointF(31, 0)).toPoint());
    move(stage, listener + QPointF(80, 0));
    QTest::mouseRelease(stage, Qt::LeftButton, {}, (listener + QPointF(80, 0)).toPoint());
    EXPECT_EQ(studio_.takeChanges(), 0);

    QTest::mousePress(stage, Qt::LeftButton, {}, (listener + QPointF(29, 0)).toPoint());
    move(stage, listener + QPointF(5000, -5000));
    QTest::mouseRelease(stage, Qt::LeftButton, {}, listener.toPoint());
    EXPECT_EQ(studio_.settings().surround.listenerX, 1);
    EXPECT_EQ(studio_.settings().surround.listenerY, -1);
    EXPECT_NEAR(stage->listenerPoint().x(), listener.x() + 0.34 * stage->width(), 1);

    QTest::mouseDClick(stage, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(studio_.settings().surround.listenerX, 0);
    EXPECT_EQ(studio_.settings().surround.listenerY, 0);
}

TEST_F(SpatialStudioViewTest, MixerLevelsGoOnTheHalfStepAndResetAllKeepsTheListener)
{
    assign([](AudioSettings& s) { s.surround.listenerX = 0.4; });
    SpatialStudioView& page = show(SpatialMode::virtual71);
    SurroundMixerCard* mixer = page.mixer();
    emit mixer->sliders()[0]->valueEdited(3.26);
    EXPECT_EQ(studio_.settings().surround.frontDb, 3.5);
    emit mixer->sliders()[1]->valueEdited(-0.24);
    EXPECT_EQ(studio_.settings().surround.centerDb, 0);
    EXPECT_FALSE(std::signbit(studio_.settings().surround.centerDb));
    for (SSlider* slider : mixer->sliders()) {
        slider->setFocus();
        for (int i = 0; i < 40; ++i)
            QTest::keyClick(slider, Qt::Key_Right);
    }
    EXPECT_EQ(studio_.settings().surround.lfeDb, 8);
    EXPECT_EQ(studio_.settings().surround.rearDb, 6);
    qobject_cast<QAbstractButton*>(mixer->resetButton())->click();
    EXPECT_EQ(studio_.settings().surround.frontDb, 0);
    EXPECT_EQ(studio_.settings().surround.lfeDb, 0);
    EXPECT_EQ(studio_.settings().surround.listenerX, 0.4);
}

QImage screenshot(QWidget& page, const QString& name)
{
    QCoreApplication::processEvents();
    const QImage image = page.grab().toImage();
    const QString folder = QStringLiteral(SIVARO_BINARY_DIR "/artefacts/studio");
    QDir().mkpath(folder);
    image.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    return image;
}

TEST_F(SpatialStudioViewTest, ColumnsStandSideBySideFromAPageOf820)
{
    struct Case {
        SpatialMode mode;
        int width;
        bool wide;
        const char* name;
    };
    for (const Case c : {Case {SpatialMode::orbit8D, 963, true, "spatial-orbit-963"},
             {SpatialMode::orbit8D, 663, false, "spatial-orbit-663"}, {SpatialMode::orbit8D, 820, true, "spatial-orbit-820"},
             {SpatialMode::orbit8D, 819, false, "spatial-orbit-819"},
             {SpatialMode::virtual71, 963, true, "spatial-71-963"}, {SpatialMode::virtual71, 672, false, "spatial-71-672"},
             {SpatialMode::off, 963, true, "spatial-off-963"}}) {
        assign([](AudioSettings& s) {
            s.surround.stageRotation = true;
            s.surround.listenerX = 0.5;
            s.surround.listenerY = 0.3;
        });
        SpatialStudioView& page = show(c.mode, {c.width, 760});
        const QImage image = screenshot(page, QString::fromLatin1(c.name));
        EXPECT_EQ(page.wide(), c.wide) << c.name;
        QWidget* first = c.mode == SpatialMode::orbit8D ? static_cast<QWidget*>(page.radar()) : page.stage();
        if (!first)
            continue;
        const QRect a = first->geometry();
        const QRect b = page.controls()->geometry();
        if (c.wide) {
            EXPECT_EQ(a.top(), b.top()) << c.name;
            EXPECT_NEAR(a.width(), b.width(), 1) << c.name;
        } else {
            EXPECT_GT(b.top(), a.bottom()) << c.name;
        }
        if (c.mode == SpatialMode::orbit8D) {
            OrbitRadarCard::Radar* radar = page.radar()->radar();
            const QPoint dot = radar->mapTo(&page, radar->sourceCentre().toPoint());
            EXPECT_EQ(pixel(image, dot), QColor(Qt::white)) << c.name;
        }
    }
}

} // namespace

namespace {

TEST(StudioSections, TheWindowBuildsEachStudioPageForItsSection)
{
    StudioModel studio;
    QWidget column;
    std::unique_ptr<QWidget> spatial(SectionPages::content(studio.model(), {sivaro::AppSection::spatial, false}, &column));
    std::unique_ptr<QWidget> equalizer(SectionPages::content(studio.model(), {sivaro::AppSection::equalizer, false}, &column));
    EXPECT_NE(qobject_cast<SpatialStudioView*>(spatial.get()), nullptr);
    EXPECT_NE(qobject_cast<EqualizerView*>(equalizer.get()), nullptr);
}

} // namespace

namespace {

TEST_F(SpatialStudioViewTest, ScreenReadersHearTheRadarAndStageAndStepTheRadarByTenDegrees)
{
    assign([](AudioSettings& s) {
        s.orbit.rpm = 0;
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
    actions->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_NEAR(studio_.settings().orbit.azimuthDeg, 5, 1e-9);
    EXPECT_EQ(radar->text(QAccessible::Value), QStringLiteral("5° · 2.5 m"));

    assign([](AudioSettings& s) { s.surround.listenerX = -0.3; });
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
    assign([](AudioSettings& s) { s.surround.stageRotation = true; });
    SpatialStudioView& page = show(SpatialMode::orbit8D);
    // The mode content is built anew after the rest of the page: its controls must still come
    // before the equalizer entry below them.
    for (const int mode : {1, 2, 0}) {
        page.modeButtons()[mode]->click();
        QCoreApplication::processEvents();
        QList<QWidget*> columns;
        if (page.controls())
            columns = {page.radar() ? static_cast<QWidget*>(page.radar()) : page.stage(), page.controls()};
        const QList<QWidget*> expected = StudioChecks::readingOrder(page, columns);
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
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    page.modeButtons()[2]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(page.modeButtons()[2], Qt::Key_Return);
    EXPECT_EQ(studio_.settings().mode, SpatialMode::virtual71);

    SToggle* rotation = page.controls()->findChild<SToggle*>();
    ASSERT_NE(rotation, nullptr);
    const bool before = studio_.settings().surround.stageRotation;
    rotation->setFocus(Qt::TabFocusReason);
    QTest::keyClick(rotation, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(studio_.settings().surround.stageRotation, !before);
    QTest::keyClick(rotation, Qt::Key_Space);
    EXPECT_EQ(studio_.settings().surround.stageRotation, before);

    page.dismissBannerButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(page.dismissBannerButton(), Qt::Key_Return);
    EXPECT_FALSE(page.bannerShown());
}

} // namespace
