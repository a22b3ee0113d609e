/*
 * Tests the whole window over a model with a recording player: navigation, the queue panel, file
 * drops, the first-run screen, the required-update state, language changes and toasts. A test
 * usually sets the model, builds the window with show(), acts on the model or sends events, and
 * then inspects the widgets. Much of the effect arrives through the event loop, such as widget
 * deletion, file loading and animation, so those checks wait with qWaitFor instead of reading at
 * once.
 */
#include "ShellFixture.h"

#include "Data/L10n.h"
#include "Views/DropHighlight.h"
#include "Views/Player/PlayerBar.h"
#include "Views/RootView.h"
#include "Views/Sidebar.h"
#include "Views/SidebarItem.h"
#include "Views/ToastOverlay.h"

#include <QAbstractButton>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QSettings>
#include <QElapsedTimer>
#include <QLayout>
#include <QMimeData>
#include <QPointer>

using sivaro::AppSection;

namespace {

class RootViewTest : public ShellFixture {
protected:
    // Builds the window from the model's state at that moment, so a test that wants the first-run
    // screen must change the model before calling this.
    RootView& show()
    {
        root_ = std::make_unique<RootView>(model());
        root_->resize(1160, 760);
        root_->show();
        return *root_;
    }

    // Drags the URLs over the window and drops them; answers whether the drop was taken.
    bool dropOn(RootView& root, const QList<QUrl>& urls, bool* highlighted = nullptr)
    {
        // The events keep only a pointer to this data, so it has to outlive both of them.
        QMimeData data;
        data.setUrls(urls);
        const QPoint at(580, 380);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&root, &enter);
        // Read between the two events, because the drop ends the highlight, as the check after it
        // confirms.
        if (highlighted)
            *highlighted = root.dropTarget() && root.dropHighlight()->isVisible();
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&root, &drop);
        EXPECT_FALSE(root.dropTarget());
        return drop.isAccepted();
    }

    // Destroyed before the fixture's model, which the window refers to.
    std::unique_ptr<RootView> root_;
};

TEST_F(RootViewTest, ASidebarClickGoesToTheSectionClosesNowPlayingAndBuildsTheContentAfresh)
{
    RootView& root = show();
    model().setShowNowPlaying(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return root.content()->objectName() == QStringLiteral("nowPlaying"); }));
    for (AppSection section : {AppSection::library, AppSection::online, AppSection::settings})
        EXPECT_FALSE(root.sidebar()->item(section)->isChecked());

    // A QPointer becomes null when its widget is destroyed, so the wait below proves that the old
    // content was deleted and not merely hidden.
    QPointer<QWidget> nowPlaying = root.content();
    QTest::mouseClick(root.sidebar()->item(AppSection::library), Qt::LeftButton, {}, QPoint(150, 18));
    EXPECT_FALSE(model().showNowPlaying());
    EXPECT_EQ(model().section(), AppSection::library);
    ASSERT_TRUE(QTest::qWaitFor([&] { return nowPlaying.isNull(); }));
    EXPECT_EQ(root.content()->objectName(), QStringLiteral("library"));
    EXPECT_TRUE(root.sidebar()->item(AppSection::library)->isChecked());

    QTest::mouseClick(root.sidebar()->item(AppSection::settings), Qt::LeftButton);
    EXPECT_EQ(model().section(), AppSection::settings);
    ASSERT_TRUE(QTest::qWaitFor([&] { return root.content()->objectName() == QStringLiteral("settings"); }));
    EXPECT_FALSE(root.sidebar()->item(AppSection::library)->isChecked());
    EXPECT_TRUE(root.sidebar()->item(AppSection::settings)->isChecked());
}

TEST_F(RootViewTest, TheQueuePanelTakesItsWidthAndADividerFromTheContent)
{
    RootView& root = show();
    // Forces pending geometry to be applied now; otherwise the width could be read before the
    // layout has run. The same holds after each change of the queue panel.
    root.mainLayer()->layout()->activate();
    const int wide = root.content()->width();
    model().setShowQueue(true);
    root.mainLayer()->layout()->activate();
    ASSERT_NE(root.queuePanel(), nullptr);
    EXPECT_EQ(root.queuePanel()->width(), RootView::kQueueWidth);
    // The extra pixel is the divider between content and panel. The check after it subtracts 1 for
    // another reason: QRect::right() is the last column inside the rectangle.
    EXPECT_EQ(root.content()->width(), wide - RootView::kQueueWidth - 1);
    EXPECT_EQ(root.queuePanel()->geometry().right(), root.width() - 1);

    model().setShowQueue(false);
    root.mainLayer()->layout()->activate();
    EXPECT_EQ(root.queuePanel(), nullptr);
    EXPECT_EQ(root.content()->width(), wide);
}

TEST_F(RootViewTest, DroppedFilesReachTheModelInOrderWithoutTheAddresses)
{
    RootView& root = show();
    const QUrl first = song(QStringLiteral("a.wav"));
    const QUrl third = song(QStringLiteral("c.wav"));
    bool highlighted = false;
    // The web address sits between two files, so the record shows both that it is left out and
    // that the files keep their order.
    EXPECT_TRUE(dropOn(root, {first, QUrl(QStringLiteral("https://x")), third}, &highlighted));
    EXPECT_TRUE(highlighted);
    // The files reach the player some time after the drop has been accepted, hence the generous
    // limit.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player().calls.isEmpty(); }, 20000));
    EXPECT_EQ(player().calls, QStringList({QStringLiteral("play a.wav c.wav@0")}));
}

TEST_F(RootViewTest, WhileAnUpdateIsRequiredTheWindowIsInertAndRefusesTheDropItHighlights)
{
    RootView& root = show();
    model().setUpdateRequired(true);
    EXPECT_FALSE(root.mainLayer()->isEnabled());
    bool highlighted = false;
    EXPECT_FALSE(dropOn(root, {song(QStringLiteral("a.wav"))}, &highlighted));
    EXPECT_TRUE(highlighted);
    // That nothing happens can only be shown by letting the event loop run for a while; a load
    // started by mistake gets time to appear.
    QTest::qWait(300);
    EXPECT_TRUE(player().calls.isEmpty());

    model().setUpdateRequired(false);
    EXPECT_TRUE(root.mainLayer()->isEnabled());
}

TEST_F(RootViewTest, TheFirstRunScreenHasNoSidebarOrPlayerBarYetTakesDrops)
{
    // The fixture marks the first run as done, so this undoes it before the window is built.
    model().setOnboardingDone(false);
    RootView& root = show();
    EXPECT_EQ(root.sidebar(), nullptr);
    EXPECT_EQ(root.playerBar(), nullptr);
    EXPECT_EQ(root.mainLayer()->objectName(), QStringLiteral("onboarding"));
    EXPECT_TRUE(dropOn(root, {song(QStringLiteral("a.wav"))}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player().calls.isEmpty(); }, 20000));

    // The open window has to swap the first-run screen for the main layout without being created
    // again.
    model().setOnboardingDone(true);
    EXPECT_NE(root.sidebar(), nullptr);
    EXPECT_NE(root.playerBar(), nullptr);
}

TEST_F(RootViewTest, NotNowOnTheFirstRunScreenShowsTheMainLayoutForGood)
{
    model().setOnboardingDone(false);
    RootView& root = show();
    auto* notNow = root.mainLayer()->findChild<QAbstractButton*>(QStringLiteral("notNow"));
    ASSERT_NE(notNow, nullptr);
    QTest::mouseClick(notNow, Qt::LeftButton);
    EXPECT_TRUE(model().onboardingDone());
    EXPECT_NE(root.sidebar(), nullptr);
    // Read from QSettings and not from the model, to show that the choice was stored.
    EXPECT_TRUE(QSettings().value(QStringLiteral("onboardingDone")).toBool());

    // Started again, Sivaro opens on the main layout.
    root_.reset();
    // The window went first because it refers to this model. The model goes before the new one is
    // made, so the restarted one can learn of the choice only from storage.
    model_.reset();
    sivaro::AppModel::Wiring wiring;
    wiring.makePlayer = recordingPlayerFactory();
    wiring.quitOnSignals = false;
    sivaro::AppModel restarted(std::move(wiring));
    RootView again(restarted);
    EXPECT_NE(again.sidebar(), nullptr);
    EXPECT_NE(again.mainLayer()->objectName(), QStringLiteral("onboarding"));
}

TEST_F(RootViewTest, ShowingAndChangingTheLanguageEachForceOneUpdateCheckAndALanguageRebuildsTheWindow)
{
    RootView& root = show();
    // Showing the window must have asked for exactly one check before the language change adds the
    // second.
    EXPECT_TRUE(QTest::qWaitFor([&] { return updateChecks_ == 1; }));
    // Both pointers become null only when the old widgets are destroyed, which tells a rebuild
    // from a mere change of texts.
    QPointer<Sidebar> sidebar = root.sidebar();
    QPointer<QWidget> content = root.content();
    model().setLanguage(QStringLiteral("vi"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return sidebar.isNull() && content.isNull(); }));
    EXPECT_EQ(updateChecks_, 2);
    EXPECT_NE(root.sidebar(), nullptr);
    EXPECT_NE(root.content(), nullptr);
    EXPECT_TRUE(root.mainLayer()->isVisible());
    EXPECT_EQ(root.sidebar()->item(AppSection::library)->text(), sivaro::L("nav_library"));
    // L() takes no model, so the chosen language outlasts this one; English is restored for the
    // tests that follow.
    model().setLanguage(QStringLiteral("en"));
}

TEST_F(RootViewTest, AToastShowsItsTextLiterallyTakesNoClicksAndGoesAfterItsTime)
{
    RootView& root = show();
    const QString text = QStringLiteral("<b>Could not open</b> %1");
    QElapsedTimer shown;
    // Started before the toast appears, so the measured time covers its whole life.
    shown.start();
    model().showToast(text);
    ToastOverlay* toast = root.toast();
    ASSERT_TRUE(toast->isVisible());
    EXPECT_EQ(toast->text(), text);
    // QRect::bottom() is the last row inside the rectangle, so adding 1 gives the edge that lies
    // kLift above the window's bottom.
    EXPECT_EQ(toast->geometry().bottom() + 1, root.height() - ToastOverlay::kLift);
    EXPECT_EQ(toast->geometry().center().x(), root.rect().center().x());
    // Clicks on the capsule and on the drop frame reach the views beneath.
    EXPECT_NE(root.childAt(toast->geometry().center()), toast);
    // Shown by hand, as no drag is running. The probe is on the left side of the frame at half
    // height.
    root.dropHighlight()->show();
    EXPECT_NE(root.childAt(QPoint(DropHighlight::kInset, root.height() / 2)), root.dropHighlight());
    root.dropHighlight()->hide();

    ASSERT_TRUE(QTest::qWaitFor([&] { return !toast->isVisible(); }, 5000));
    EXPECT_GE(shown.elapsed(), 2200);
    EXPECT_FALSE(model().toast().has_value());
}

TEST_F(RootViewTest, ANewToastWhileOneShowsReshapesTheCapsuleToItsTextCentredAboveTheBar)
{
    RootView& root = show();
    ToastOverlay* toast = root.toast();
    model().showToast(QStringLiteral("Short"));
    // Lets the first toast finish fading in, so the box taken next is its settled one.
    QTest::qWait(ToastOverlay::kFadeMs + 50);
    const QRect shortBox = toast->geometry();
    model().showToast(QStringLiteral("A much longer confirmation than the first"));
    // Right after the call the old box must still stand: the capsule changes shape over time and
    // does not jump.
    EXPECT_EQ(toast->geometry(), shortBox);
    ASSERT_TRUE(QTest::qWaitFor([&] { return toast->width() == toast->sizeHint().width(); }, 2000));
    EXPECT_GT(toast->width(), shortBox.width());
    EXPECT_EQ(toast->geometry().center().x(), root.rect().center().x());
    // Only the width and the left edge may move; the centre and the bottom stay where they were.
    EXPECT_EQ(toast->geometry().bottom(), shortBox.bottom());
    EXPECT_DOUBLE_EQ(toast->opacity(), 1.0);
}

} // namespace
