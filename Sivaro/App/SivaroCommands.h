#pragma once

#include "App/OpenWindow.h"

#include <QKeySequence>
#include <QList>
#include <QMenuBar>
#include <QString>

#include <functional>

class QAction;
class QMenu;

namespace sivaro {

class AppModel;

// The main window's menu bar: every command of the application with its shortcut. The menus
// are built again in the new language whenever the interface language changes; commands that
// change playback, the library or the view are disabled while an update is required.
class SivaroCommands : public QMenuBar {
    Q_OBJECT

public:
    SivaroCommands(AppModel& model, OpenWindow openWindow, QWidget* parent = nullptr);

signals:
    void aboutRequested();
    void quitRequested();

private:
    void rebuild();
    void followUpdateGate();
    QMenu* menu(const QString& titleKey);
    QAction* command(QMenu* menu, const QString& name, const QString& title, const QKeySequence& shortcut,
        bool blocked, const std::function<void()>& action);

    AppModel& model_;
    OpenWindow openWindow_;
    QList<QMenu*> menus_;
    QList<QAction*> blocked_;
};

}  // namespace sivaro
