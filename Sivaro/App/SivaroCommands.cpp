/*
 * Fills the main window's menu bar and turns each menu choice or shortcut into a call on the
 * model, a request to open a window, or a signal. rebuild() is the only place that makes menus: it
 * runs once at construction and again when the language or the donation setup changes. It records
 * the new menus and the blockable actions in two lists, which stay valid only until the next
 * rebuild. followUpdateGate() goes through the second list to disable or enable those actions
 * without building anything again.
 */
#include "App/SivaroCommands.h"

#include "App/AppModel.h"
#include "App/MacAboutLinks.h"
#include "App/MenuText.h"
#include "Data/EnumCases.h"
#include "Data/L10n.h"
#include "Data/LibraryStore.h"

#include <QAction>
#include <QMenu>

namespace sivaro {

SivaroCommands::SivaroCommands(AppModel& model, OpenWindow openWindow, QWidget* parent)
    : QMenuBar(parent)
    , model_(model)
    , openWindow_(std::move(openWindow))
{
    // A desktop-wide menu bar would hold the commands only while this window has focus anyway,
    // and would lose them with the window: keep them in the window.
    setNativeMenuBar(false);
    // Queued: the model selects the new language's table only after telling of the change.
    connect(&model_, &AppModel::languageChanged, this, &SivaroCommands::rebuild, Qt::QueuedConnection);
    // The donation entry is left out, not greyed, when donating is not possible, so a change here
    // needs new menus.
    connect(&model_, &AppModel::donateConfigChanged, this, &SivaroCommands::rebuild);
    // The gate only changes the enabled state of existing actions, so no rebuild is needed.
    connect(&model_, &AppModel::updateRequiredChanged, this, &SivaroCommands::followUpdateGate);
    rebuild();
}

// Takes a translation key, while command() takes finished text. The menu is remembered because
// clear() on the bar removes its title but does not delete the menu.
QMenu* SivaroCommands::menu(const QString& titleKey)
{
    QMenu* added = addMenu(menuText(L(titleKey)));
    menus_.append(added);
    return added;
}

// The name is the action's object name and does not change with the language, so an action can be
// found again after a rebuild. Blocked means that the action follows the update gate. The menu
// owns the action, so the pointer dies with the menu.
QAction* SivaroCommands::command(QMenu* menu, const QString& name, const QString& title,
    const QKeySequence& shortcut, bool blocked, const std::function<void()>& action)
{
    QAction* item = menu->addAction(menuText(title));
    item->setObjectName(name);
    item->setShortcut(shortcut);
    connect(item, &QAction::triggered, this, action);
    if (blocked)
        blocked_.append(item);
    return item;
}

// Menus are deleted later rather than at once, so that a rebuild does not pull a menu away from
// code still running in it. Emptying the list in the same step lets menu() fill it anew.
void SivaroCommands::rebuild()
{
    // The menu bar does not own the menus it shows; the old ones go with their titles.
    for (QMenu* menu : std::exchange(menus_, {}))
        menu->deleteLater();
    clear();
    // These pointers belong to actions of the old menus and must go before those menus are
    // deleted, or the gate would touch dead actions.
    blocked_.clear();
    const auto ctrl = [](int key) { return QKeySequence(QKeyCombination(Qt::ControlModifier, Qt::Key(key))); };

    QMenu* file = menu(QStringLiteral("mac_menu_file"));
    command(file, QStringLiteral("addFolder"), L("mac_add_folder"), ctrl(Qt::Key_O), true,
        [this] { model_.chooseFolder(window()); });
    command(file, QStringLiteral("rescan"), L("settings_rescan_library"), ctrl(Qt::Key_R), true,
        [this] { model_.library().rescan(); });
    file->addSeparator();
    // Quit is not blocked, so the application can still be left while an update is required.
    command(file, QStringLiteral("quit"), L("mac_quit"), ctrl(Qt::Key_Q), false, [this] { emit quitRequested(); });

    QMenu* edit = menu(QStringLiteral("mac_menu_edit"));
    // Goes to the library first, then raises a counter instead of setting a flag: going from 3 to
    // 4 is a change even if the search was requested just before.
    command(edit, QStringLiteral("search"), L("library_search_library"), ctrl(Qt::Key_F), true, [this] {
        model_.go(AppSection::library);
        model_.setSearchFocusRequest(model_.searchFocusRequest() + 1);
    });
    edit->addSeparator();
    command(edit, QStringLiteral("settings"), L("settings_settings") + QStringLiteral("…"), ctrl(Qt::Key_Comma), true,
        [this] { model_.go(AppSection::settings); });

    QMenu* view = menu(QStringLiteral("mac_menu_view"));
    const QList<std::pair<AppSection, QString>> sections {{AppSection::library, QStringLiteral("nav_library")},
        {AppSection::online, QStringLiteral("online_title")}, {AppSection::spatial, QStringLiteral("spatial_spatial_studio")},
        {AppSection::equalizer, QStringLiteral("eq_equalizer_effects")}};
    // The number gives both name and shortcut: the library is section1 on Ctrl+1, the equalizer
    // section4 on Ctrl+4. Ctrl+5 belongs to the now playing command, so a fifth section would
    // clash with it.
    int number = 1;
    for (const auto& [section, key] : sections) {
        // The section is copied into the callback, as the list is gone by the time the action is
        // triggered.
        command(view, QStringLiteral("section%1").arg(number), L(key), ctrl(Qt::Key_0 + number), true,
            [this, section = section] { model_.go(section); });
        ++number;
    }
    command(view, QStringLiteral("nowPlaying"), L("player_now_playing"), ctrl(Qt::Key_5), true,
        [this] { model_.setShowNowPlaying(!model_.showNowPlaying()); });
    command(view, QStringLiteral("queue"), L("mac_menu_view_queue"), ctrl(Qt::Key_U), true,
        [this] { model_.setShowQueue(!model_.showQueue()); });

    QMenu* playback = menu(QStringLiteral("mac_menu_playback"));
    command(playback, QStringLiteral("playPause"), L("mac_play_play_pause"), ctrl(Qt::Key_P), true,
        [this] { model_.player().togglePlayPause(); });
    command(playback, QStringLiteral("next"), L("player_next_track"), ctrl(Qt::Key_Right), true,
        [this] { model_.player().next(); });
    command(playback, QStringLiteral("previous"), L("player_previous_track"), ctrl(Qt::Key_Left), true,
        [this] { model_.player().previous(); });
    playback->addSeparator();
    // The toast reads the shuffle state after the toggle, so it names the new state.
    command(playback, QStringLiteral("shuffle"), L("mac_shuffle"), ctrl(Qt::Key_S), true, [this] {
        model_.player().toggleShuffle();
        model_.showToast(L(model_.player().queue().shuffle() ? "toast_shuffle_on" : "toast_shuffle_off"));
    });
    command(playback, QStringLiteral("repeat"), L("mac_repeat"), ctrl(Qt::Key_E), true, [this] { model_.cycleRepeat(); });
    playback->addSeparator();
    command(playback, QStringLiteral("spatialToggle"),
        L("component_original") + QStringLiteral(" / ") + L("component_spatial"), ctrl(Qt::Key_B), true, [this] {
            model_.editSettings([](AudioSettings& settings) { settings.spatialEnabled = !settings.spatialEnabled; });
        });
    // The enum's raw value is the digit: raw 2 gives mode2 on Ctrl+Alt+2. Only 0 to 9 reach digit
    // keys this way.
    for (const SpatialMode mode : EnumCases<SpatialMode>::all) {
        const int raw = static_cast<int>(mode);
        command(playback, QStringLiteral("mode%1").arg(raw), label(mode),
            QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key(Qt::Key_0 + raw))), true,
            [this, mode] { model_.setMode(mode); });
    }

    QMenu* help = menu(QStringLiteral("mac_menu_help"));
    // The help window follows the update gate, unlike the rest of this menu.
    command(help, QStringLiteral("help"), L("mac_help_menu"), QKeySequence(QKeySequence::HelpContents), true,
        [this] { openWindow_(SivaroWindow::help); });
    help->addSeparator();
    if (model_.canDonate())
        command(help, QStringLiteral("donate"), L("donate_menu"), {}, false, [this] { openWindow_(SivaroWindow::donate); });
    command(help, QStringLiteral("contact"), L("mac_contact_support"), {}, false,
        [this] { MacAboutLinks::contact(model_.links(), model_.version()); });
    command(help, QStringLiteral("privacy"), L("mac_privacy"), {}, false,
        [this] { model_.links().openHttpsUrl(MacAboutLinks::privacy()); });
    command(help, QStringLiteral("website"), L("mac_website"), {}, false,
        [this] { model_.links().openHttpsUrl(MacAboutLinks::website()); });
    help->addSeparator();
    command(help, QStringLiteral("about"), L("mac_about_sivaro"), {}, false, [this] { emit aboutRequested(); });

    // New actions start enabled, so without this a language change during a required update would
    // unlock them.
    followUpdateGate();
}

// A disabled action ignores its shortcut too, so the gate also covers the keyboard.
void SivaroCommands::followUpdateGate()
{
    for (QAction* item : blocked_)
        item->setEnabled(!model_.updateRequired());
}

}  // namespace sivaro
