/*
 * Drives the menu bar, the tray menu and the tray icon, with recorders standing in for the model's
 * player and browser. The fixture puts a SivaroCommands in a main window; tests find its actions
 * by object name, trigger them or press their keys, then read the outcome from the model,
 * player_->calls, links_.urls or opened_. Tray tests build their own MenuBarMenu over the same
 * model. Menus can be replaced when the model changes, so pending deletions are flushed before
 * actions are looked up or counted. The icon test needs no fixture and reads pixels of the drawn
 * image.
 */
#include "App/AppModel.h"
#include "App/MenuBarIcon.h"
#include "App/MenuBarMenu.h"
#include "App/SivaroCommands.h"
#include "Data/L10n.h"
#include "Data/LibraryStore.h"

#include "../Components/ThemedApp.h"
#include "OpenedLinks.h"
#include "QtPrinters.h"
#include "RecordingPlayer.h"
#include "ScratchUserFolders.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using sivaro::AppModel;
using sivaro::AppSection;
using sivaro::L;
using sivaro::MenuBarIcon;
using sivaro::MenuBarMenu;
using sivaro::SivaroCommands;
using sivaro::SivaroWindow;
using sivaro::SpatialMode;

namespace {

// Gives a path in the build tree's artefacts folder, making the folder on first use, so the
// pictures can be looked at after a run. SIVARO_BINARY_DIR must be a string literal, as it is
// joined to the folder name at compile time.
QString artefact(const QString& name)
{
    const QString folder = QStringLiteral(SIVARO_BINARY_DIR "/artefacts");
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name;
}

// Members are destroyed in reverse order, so the window and the commands it owns go before the
// model they were built on. Keep window_ declared below model_.
class MenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        useTheme();
        AppModel::Wiring wiring;
        // The factory gets the address of player_, which is how the tests reach the player the
        // model is using. The fixture never deletes it.
        wiring.makePlayer = recordingPlayerFactory(&player_);
        wiring.quitOnSignals = false;
        wiring.openUrl = links_.open();
        model_ = std::make_unique<AppModel>(std::move(wiring));
        // The window takes ownership of the menu bar. The callback only notes which window was
        // asked for, so no help or donation window has to open.
        window_.setMenuBar(new SivaroCommands(*model_, [this](SivaroWindow which) { opened_.append(which); }, &window_));
        window_.resize(900, 640);
        sivaro::DonateConfig donate;
        // The donation command exists only while there is a way to give; this one link puts it in
        // the menu for the tests that count or trigger it.
        donate.enabled = true;
        donate.links.append(sivaro::DonateConfig::Link {});
        model_->setDonateConfig(donate);
        // Objects passed to deleteLater() stay children of the menu bar until this event is
        // delivered. Without the flush findChild() could return an action about to go, and
        // commands() could count it as well.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // L() is not given a model, so the chosen language reaches beyond this one. Setting English
    // again keeps the Vietnamese test from changing the titles later tests see.
    void TearDown() override { model_->setLanguage(QStringLiteral("en")); }

    QAction* command(const QString& name) const
    {
        // ASSERT_ macros work only in functions that return void, so a missing name is recorded as
        // a failure and null is returned.
        QAction* found = window_.menuBar()->findChild<QAction*>(name);
        EXPECT_NE(found, nullptr) << qPrintable(name);
        return found;
    }
    QList<QAction*> commands() const
    {
        QList<QAction*> all;
        // The search goes down through all submenus. Only named actions count as commands, so
        // separators and nameless actions stay out of the totals.
        for (QAction* action : window_.menuBar()->findChildren<QAction*>())
            if (!action->objectName().isEmpty() && !action->isSeparator())
                all.append(action);
        return all;
    }

    ScratchUserFolders folders_;
    OpenedLinks links_;
    RecordingPlayer* player_ = nullptr;
    std::unique_ptr<AppModel> model_;
    QMainWindow window_;
    QList<SivaroWindow> opened_;
};

TEST_F(MenuTest, EveryCommandCarriesItsShortcut)
{
    const QList<std::pair<QString, QString>> shortcuts {{QStringLiteral("addFolder"), QStringLiteral("Ctrl+O")},
        {QStringLiteral("rescan"), QStringLiteral("Ctrl+R")}, {QStringLiteral("quit"), QStringLiteral("Ctrl+Q")},
        {QStringLiteral("search"), QStringLiteral("Ctrl+F")}, {QStringLiteral("settings"), QStringLiteral("Ctrl+,")},
        {QStringLiteral("section1"), QStringLiteral("Ctrl+1")}, {QStringLiteral("section2"), QStringLiteral("Ctrl+2")},
        {QStringLiteral("section3"), QStringLiteral("Ctrl+3")}, {QStringLiteral("section4"), QStringLiteral("Ctrl+4")},
        {QStringLiteral("nowPlaying"), QStringLiteral("Ctrl+5")}, {QStringLiteral("queue"), QStringLiteral("Ctrl+U")},
        {QStringLiteral("playPause"), QStringLiteral("Ctrl+P")}, {QStringLiteral("next"), QStringLiteral("Ctrl+Right")},
        {QStringLiteral("previous"), QStringLiteral("Ctrl+Left")}, {QStringLiteral("shuffle"), QStringLiteral("Ctrl+S")},
        {QStringLiteral("repeat"), QStringLiteral("Ctrl+E")},
        {QStringLiteral("spatialToggle"), QStringLiteral("Ctrl+B")}, {QStringLiteral("mode0"), QStringLiteral("Ctrl+Alt+0")},
        {QStringLiteral("mode1"), QStringLiteral("Ctrl+Alt+1")}, {QStringLiteral("mode2"), QStringLiteral("Ctrl+Alt+2")},
        {QStringLiteral("help"), QStringLiteral("F1")}, {QStringLiteral("donate"), QString()},
        {QStringLiteral("contact"), QString()},
        {QStringLiteral("privacy"), QString()}, {QStringLiteral("website"), QString()}, {QStringLiteral("about"), QString()}};
    // Makes the table complete in both directions: the loop below finds a listed command that is
    // missing, and this count finds a new command that has no row.
    EXPECT_EQ(commands().size(), shortcuts.size());
    for (const auto& [name, keys] : shortcuts) {
        QAction* action = command(name);
        ASSERT_NE(action, nullptr);
        // Portable text keeps the "Ctrl+O" form whatever the language or platform. A row with an
        // empty string expects no shortcut at all.
        EXPECT_EQ(action->shortcut().toString(QKeySequence::PortableText), keys) << qPrintable(name);
    }
    EXPECT_EQ(command(QStringLiteral("settings"))->text(), L("settings_settings") + QStringLiteral("…"));
    // An ampersand in a title is shown, not made a mnemonic.
    EXPECT_EQ(command(QStringLiteral("section4"))->iconText(), L("eq_equalizer_effects"));
}

TEST_F(MenuTest, CommandsRunTheirOperations)
{
    QSignalSpy about(qobject_cast<SivaroCommands*>(window_.menuBar()), &SivaroCommands::aboutRequested);
    QSignalSpy library(&model_->library(), &sivaro::LibraryStore::loadingChanged);
    player_->load({sivaro::Track {}}, 0, false);

    // Looks the action up on each run instead of keeping pointers, which a rebuilt menu would
    // leave dangling.
    const auto run = [this](const char* name) { command(QString::fromLatin1(name))->trigger(); };
    run("section2");
    EXPECT_EQ(model_->section(), AppSection::online);
    run("section3");
    EXPECT_EQ(model_->section(), AppSection::spatial);
    run("section4");
    EXPECT_EQ(model_->section(), AppSection::equalizer);
    run("settings");
    EXPECT_EQ(model_->section(), AppSection::settings);
    run("section1");
    EXPECT_EQ(model_->section(), AppSection::library);
    run("nowPlaying");
    EXPECT_TRUE(model_->showNowPlaying());
    run("queue");
    EXPECT_TRUE(model_->showQueue());
    run("playPause");
    run("next");
    run("previous");
    run("repeat");
    // Compares just the last four calls, in order, so whatever the player recorded earlier does
    // not matter.
    EXPECT_EQ(player_->calls.mid(player_->calls.size() - 4),
        (QStringList {QStringLiteral("toggle"), QStringLiteral("next"), QStringLiteral("previous"), QStringLiteral("cycleRepeat")}));
    run("shuffle");
    EXPECT_EQ(player_->calls.last(), QStringLiteral("toggleShuffle"));
    // The expected toast is chosen from the queue's state after the toggle, so the check holds
    // whichever way shuffle started.
    EXPECT_EQ(model_->toast(), player_->queue().shuffle() ? L("toast_shuffle_on") : L("toast_shuffle_off"));
    run("spatialToggle");
    EXPECT_FALSE(model_->settings().spatialEnabled);
    run("mode0");
    EXPECT_EQ(model_->settings().mode, SpatialMode::off);
    // The mode and the spatial switch are separate settings: picking a mode, even "off", turns the
    // switch back on after spatialToggle turned it off.
    EXPECT_TRUE(model_->settings().spatialEnabled);
    run("rescan");
    run("help");
    EXPECT_EQ(opened_, QList<SivaroWindow> {SivaroWindow::help});
    run("donate");
    EXPECT_EQ(opened_, (QList<SivaroWindow> {SivaroWindow::help, SivaroWindow::donate}));
    run("about");
    EXPECT_EQ(about.size(), 1);
    run("privacy");
    run("website");
    run("contact");
    // The links are recorded in the order of the three runs above, which the indexes below rely
    // on.
    ASSERT_EQ(links_.urls.size(), 3);
    EXPECT_EQ(links_.urls[0].path(), QStringLiteral("/privacy/"));
    EXPECT_EQ(links_.urls[1].path(), QStringLiteral("/"));
    EXPECT_EQ(links_.urls[2].scheme(), QStringLiteral("mailto"));

    // Without a way to give, the donation item goes.
    model_->setDonateConfig(std::nullopt);
    // The removed action could still be found by name until its deferred deletion has been carried
    // out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window_.menuBar()->findChild<QAction*>(QStringLiteral("donate")), nullptr);

    // The folder chooser is modal: close it as soon as it shows.
    QTimer::singleShot(200, [] {
        if (QWidget* dialog = QApplication::activeModalWidget())
            dialog->close();
    });
    // Does not return until the chooser closes, so the timer has to be started first. Closing the
    // dialog counts as cancelling, and no folder may be added.
    run("addFolder");
    EXPECT_TRUE(model_->library().folders().isEmpty());
}

TEST_F(MenuTest, ShortcutsReachTheirCommandsFromTheWindow)
{
    window_.show();
    window_.activateWindow();
    // Qt matches shortcuts only in the active window, so keys sent before this would be lost.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    // Starts from the opposite of what Ctrl+Alt+2 should give. The mode is set before the switch
    // is turned off, as picking a mode can turn it on again.
    model_->setMode(SpatialMode::off);
    model_->editSettings([](sivaro::AudioSettings& settings) { settings.spatialEnabled = false; });

    QTest::keyClick(&window_, Qt::Key_2, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(model_->settings().mode, SpatialMode::virtual71);
    EXPECT_TRUE(model_->settings().spatialEnabled);

    // Starts in another section with Now Playing shown, so Ctrl+F has to change the section, close
    // that view and ask for the focus.
    model_->setSection(AppSection::equalizer);
    model_->setShowNowPlaying(true);
    // A counter and not a flag: each request shows as a change, so the test compares with the
    // value before the key press.
    const int request = model_->searchFocusRequest();
    QTest::keyClick(&window_, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(model_->section(), AppSection::library);
    EXPECT_FALSE(model_->showNowPlaying());
    EXPECT_EQ(model_->searchFocusRequest(), request + 1);

    QTest::keyClick(&window_, Qt::Key_F1);
    EXPECT_EQ(opened_, QList<SivaroWindow> {SivaroWindow::help});
}

TEST_F(MenuTest, WhileAnUpdateIsRequiredOnlyTheLinksAboutAndQuitStayEnabled)
{
    // Built before the update state changes, so the items must follow the model while the menu
    // exists, not just read it when created.
    MenuBarMenu tray(*model_);
    const QStringList open {QStringLiteral("quit"), QStringLiteral("donate"), QStringLiteral("contact"), QStringLiteral("privacy"),
        QStringLiteral("website"), QStringLiteral("about")};
    const QStringList trayOpen {QStringLiteral("open"), QStringLiteral("quit")};
    // Leaves out the status line and the mode heading, which are not commands. The status line
    // stays disabled at all times and would fail the last loop, where everything must be enabled.
    const auto trayItems = [&tray] {
        QList<QAction*> items;
        for (QAction* action : tray.actions())
            if (!action->objectName().isEmpty() && action->objectName() != QStringLiteral("effectStatus")
                && action->objectName() != QStringLiteral("modeTitle"))
                items.append(action);
        return items;
    };

    model_->setUpdateRequired(true);
    for (QAction* action : commands())
        EXPECT_EQ(action->isEnabled(), open.contains(action->objectName())) << qPrintable(action->objectName());
    for (QAction* action : trayItems())
        EXPECT_EQ(action->isEnabled(), trayOpen.contains(action->objectName())) << qPrintable(action->objectName());

    model_->setUpdateRequired(false);
    for (QAction* action : commands())
        EXPECT_TRUE(action->isEnabled()) << qPrintable(action->objectName());
    for (QAction* action : trayItems())
        EXPECT_TRUE(action->isEnabled()) << qPrintable(action->objectName());
}

TEST_F(MenuTest, ALanguageChangeRetitlesTheMenusAndTheTrayMenu)
{
    MenuBarMenu tray(*model_);
    model_->setLanguage(QStringLiteral("vi"));
    // Lets work queued by the language change run first; only then does the flush below remove the
    // menus it replaced.
    QTest::qWait(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QList<QAction*> menus = window_.menuBar()->actions();
    // Stops here on a wrong number, since the checks below index into the list.
    ASSERT_EQ(menus.size(), 5);
    EXPECT_EQ(menus[0]->text(), L("mac_menu_file"));
    EXPECT_EQ(menus[3]->text(), L("mac_menu_playback"));
    EXPECT_EQ(command(QStringLiteral("playPause"))->text(), L("mac_play_play_pause"));
    // Proves that the language really changed. If L() still gave English, the comparisons above
    // would match English with English and pass.
    EXPECT_NE(L("mac_play_play_pause"), QStringLiteral("Play/Pause"));
    EXPECT_EQ(tray.findChild<QAction*>(QStringLiteral("open"))->text(), L("mac_open_sivaro"));
    EXPECT_EQ(tray.findChild<QAction*>(QStringLiteral("mode1"))->text(), sivaro::label(SpatialMode::orbit8D));
    // The menus shown before are gone, not kept beside the new ones.
    EXPECT_EQ(window_.menuBar()->findChildren<QMenu*>(Qt::FindDirectChildrenOnly).size(), 5);
}

TEST_F(MenuTest, TrayMenuFollowsTheSettingsAndTheEffect)
{
    MenuBarMenu tray(*model_);
    const auto item = [&tray](const char* name) { return tray.findChild<QAction*>(QString::fromLatin1(name)); };

    model_->setMode(SpatialMode::virtual71);
    EXPECT_TRUE(item("mode2")->isChecked());
    EXPECT_FALSE(item("mode1")->isChecked());
    EXPECT_FALSE(item("original")->isChecked());

    // Turns spatial sound off through the settings, and the item's check mark then follows the
    // model. Picking a mode below clears it again.
    item("original")->trigger();
    EXPECT_FALSE(model_->settings().spatialEnabled);
    EXPECT_TRUE(item("original")->isChecked());
    item("mode1")->trigger();
    EXPECT_EQ(model_->settings().mode, SpatialMode::orbit8D);
    EXPECT_TRUE(model_->settings().spatialEnabled);
    EXPECT_FALSE(item("original")->isChecked());

    QSignalSpy switched(&tray, &MenuBarMenu::effectSwitched);
    tray.showEffect({false, L("mac_system_off")});
    EXPECT_EQ(item("effectStatus")->text(), L("mac_system_off"));
    // Triggering a checkable action flips its check mark by itself, so the menu has to put it
    // back. The signal carries the state asked for, here true, and the mark changes only when
    // showEffect() reports it.
    item("effectToggle")->trigger();
    ASSERT_EQ(switched.size(), 1);
    EXPECT_TRUE(switched[0][0].toBool());
    // Until the effect reports back the switch shows what it is.
    EXPECT_FALSE(item("effectToggle")->isChecked());
    tray.showEffect({true, L("mac_system_active", 12)});
    EXPECT_TRUE(item("effectToggle")->isChecked());
    EXPECT_EQ(item("effectStatus")->text(), L("mac_system_active", 12));
    EXPECT_FALSE(item("effectStatus")->isEnabled());
}

TEST_F(MenuTest, TrayMenuShowsEveryTitleWhole)
{
    MenuBarMenu tray(*model_);
    tray.showEffect({true, L("mac_system_active", 12)});
    // popup() returns at once, unlike exec(), so the open menu can be measured and grabbed from
    // here.
    tray.popup(QPoint(40, 40));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tray));
    const QImage shot = tray.grab().toImage();
    ASSERT_TRUE(shot.save(artefact(QStringLiteral("tray-menu.png"))));

    const QFontMetrics metrics(tray.font());
    for (QAction* action : tray.actions()) {
        if (action->isSeparator())
            continue;
        const QRect geometry = tray.actionGeometry(action);
        EXPECT_TRUE(tray.rect().contains(geometry)) << qPrintable(action->text());
        // The title alone must be narrower than its item, which leaves room for the check mark and
        // margins.
        EXPECT_LT(metrics.horizontalAdvance(action->text()), geometry.width()) << qPrintable(action->text());
    }
    // The dark look: the menu's own background, not the desktop's.
    EXPECT_LT(pixel(shot, QPointF(shot.width() - 4, shot.height() / 2.0)).lightness(), 80);
    tray.hide();
}

TEST(MenuBarIcon, DrawsTheHeadAtFullStrengthWhenActiveAndFadedWhenIdle)
{
    for (const qreal ratio : {1.0, 2.0}) {
        const QImage active = MenuBarIcon::draw(Qt::white, MenuBarIcon::kActiveOpacity, ratio);
        const QImage idle = MenuBarIcon::draw(Qt::white, MenuBarIcon::kIdleOpacity, ratio);
        // The size is in device pixels: 22 by 18 at ratio 1, 44 by 36 at ratio 2.
        ASSERT_EQ(active.size(), QSize(22, 18) * ratio);
        const QString name = QStringLiteral("menu-bar-icon@%1x.png").arg(ratio);
        ASSERT_TRUE(active.save(artefact(QStringLiteral("active-") + name)));
        ASSERT_TRUE(idle.save(artefact(QStringLiteral("idle-") + name)));

        // Takes an offset from the icon's centre in unscaled units and scales after adding. The
        // dot at (8.695, -4.44) becomes (19.695, 4.56), so pixel (20, 5) is read at ratio 1 and
        // (39, 9) at ratio 2.
        const auto alphaAt = [ratio](const QImage& image, QPointF fromCentre) {
            return image.pixelColor(((QPointF(11, 9) + fromCentre) * ratio).toPoint()).alpha();
        };
        // The dot, an ear cup, the top of the headband; inside the head nothing.
        for (const QPointF at : {QPointF(8.695, -4.44), QPointF(-7.585, 4.07), QPointF(-0.555, -2.96)}) {
            EXPECT_GT(alphaAt(active, at), 200) << ratio << " " << at.x() << "," << at.y();
            // Idle is the same drawing at 0.6 of the strength: where the active alpha is 255, the
            // idle one must lie within 8 of 153. The margin allows for rounding and smoothed
            // edges.
            EXPECT_NEAR(alphaAt(idle, at), alphaAt(active, at) * 0.6, 8) << ratio;
        }
        EXPECT_EQ(alphaAt(active, QPointF(-0.555, 2.5)), 0) << ratio;
        // Near the top left corner, pixel (1, 1) at both ratios: the background has to stay fully
        // transparent.
        EXPECT_EQ(alphaAt(active, QPointF(-10.5, -8.5)), 0) << ratio;
    }
}

}  // namespace

