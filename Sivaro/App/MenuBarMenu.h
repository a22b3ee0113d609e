#pragma once

#include <QList>
#include <QMenu>
#include <QString>

class QAction;
class QActionGroup;

namespace sivaro {

class AppModel;

// The tray icon's menu: the system-wide effect's switch and status, the spatial mode, the
// Original switch, and the way back to the main window. Titles follow the interface language;
// the switches are disabled while an update is required.
class MenuBarMenu : public QMenu {
    Q_OBJECT

public:
    // What the menu shows of the system-wide effect.
    struct EffectStatus {
        bool on = false;
        QString text;
    };

    explicit MenuBarMenu(AppModel& model, QWidget* parent = nullptr);

    void showEffect(const EffectStatus& status);

signals:
    // The user flipped the effect's switch; the menu shows the result once it is reported back.
    void effectSwitched(bool on);
    void openMainWindowRequested();
    void quitRequested();

private:
    void retranslate();
    void followSettings();
    void followUpdateGate();

    AppModel& model_;
    EffectStatus effect_;
    QAction* effectToggle_;
    QAction* effectStatus_;
    QAction* modeTitle_;
    QActionGroup* modes_;
    QAction* original_;
    QAction* open_;
    QAction* quit_;
    QList<QAction*> blocked_;
};

}  // namespace sivaro
