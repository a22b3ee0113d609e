/*
 * Lists the library's folders with a remove button each, followed by the buttons to add a folder
 * and to rescan. The clicks call the library or the model and do not touch the rows themselves.
 * New rows come from the library's foldersChanged, which schedules a rebuild that reads the whole
 * list again.
 */
#include "Views/Settings/SettingsFoldersGroup.h"

#include "App/AppModel.h"
#include "Data/L10n.h"
#include "Data/LibraryStore.h"
#include "Views/Components/IconButton.h"
#include "Views/Settings/SettingsRows.h"

#include <QFileInfo>
#include <QVBoxLayout>

namespace sivaro {

namespace {

// The path /Music/Jazz gives Jazz. A path that ends in a slash, such as the root, has no file name
// and is shown whole.
QString lastComponent(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    return name.isEmpty() ? path : name;
}

}  // namespace

SettingsFoldersGroup::SettingsFoldersGroup(AppModel& model, QWidget* parent)
    : SettingsGroup(L("mac_music_folders"), parent)
    , model_(model)
{
    setObjectName(QStringLiteral("foldersGroup"));
    connect(&model_.library(), &LibraryStore::foldersChanged, this, &SettingsFoldersGroup::rebuildSoon);
    rebuild();
}

void SettingsFoldersGroup::fill(QWidget* body, QVBoxLayout* rows)
{
    int number = 0;
    for (const LibraryStore::Folder& folder : model_.library().folders()) {
        const QString path = folder.url ? folder.url->toLocalFile() : QString();
        auto* remove = new IconButton(QStringLiteral("minus.circle"), L("mac_remove_folder"), 15);
        // Numbers follow the list from 0. When folder 1 of three is removed, the next one becomes
        // removeFolder1, so the focus that rebuild() restores by name lands on it.
        remove->setObjectName(QStringLiteral("removeFolder%1").arg(number));
        // Captures the folder by value, since the loop's reference is gone by the time of the
        // click.
        connect(remove, &QAbstractButton::clicked, body, [this, folder] { model_.library().remove(folder); });
        // Without a url the stored name stands in for the path, and the row keeps its remove
        // button.
        QWidget* line = SettingsRows::row(QStringLiteral("folder"), lastComponent(folder.url ? path : folder.name),
            folder.url ? path : L("mac_folder_unavailable"), remove, body);
        line->setObjectName(QStringLiteral("folder%1").arg(number));
        rows->addWidget(line);
        rows->addWidget(SettingsRows::divider(body));
        ++number;
    }
    QAbstractButton* add = SettingsRows::button(QStringLiteral("folder.badge.plus"), L("mac_add_folder"), std::nullopt,
        [this] { model_.chooseFolder(window()); }, body);
    add->setObjectName(QStringLiteral("addFolder"));
    rows->addWidget(add);
    rows->addWidget(SettingsRows::divider(body));
    QAbstractButton* rescan = SettingsRows::button(QStringLiteral("arrow.clockwise"), L("settings_rescan_library"),
        L("mac_rescan_desc"),
        [this] {
            model_.library().rescan();
            model_.showToast(L("toast_rescanning"));
        },
        body);
    rescan->setObjectName(QStringLiteral("rescan"));
    rows->addWidget(rescan);
}

}  // namespace sivaro
