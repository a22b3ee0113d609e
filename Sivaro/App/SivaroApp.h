#pragma once

#include "App/AppModel.h"
#include "App/MenuBarMenu.h"
#include "App/MenuBarIcon.h"
#include "App/OpenWindow.h"

#include <QColor>
#include <QObject>
#include <QPointer>

#include <memory>

class QSystemTrayIcon;

namespace sivaro {

class AboutDialog;
class AppDelegate;
class MainWindow;
class SideWindow;

// The application: its one model, the main window with the menu bar, the help and donation
// windows (made when first asked for), the tray icon with its menu, and the delegate through
// which handed-over files reach the model. Closing the windows leaves Sivaro in the tray; where
// the desktop has no tray, closing the last window quits, as nothing could bring it back.
class SivaroApp : public QObject {
    Q_OBJECT

public:
    SivaroApp(AppModel::Wiring wiring, QColor trayInk, bool trayAvailable, QObject* parent = nullptr);
    ~SivaroApp() override;

    [[nodiscard]] AppModel& model() const { return *model_; }
    [[nodiscard]] AppDelegate& delegate() const { return *delegate_; }
    [[nodiscard]] MainWindow& mainWindow() const { return *main_; }
    // None until first opened.
    [[nodiscard]] QWidget* window(SivaroWindow which) const;
    [[nodiscard]] MenuBarMenu& trayMenu() const { return *trayMenu_; }
    // None where the desktop has no tray.
    [[nodiscard]] QSystemTrayIcon* tray() const { return tray_; }

    void openWindow(SivaroWindow which);
    void showAbout();

private:
    SideWindow* sideWindow(SivaroWindow which);
    void wireEffect();
    // The tray menu's switch and status, and the icon at full strength while the effect runs.
    void followEffect();

    std::unique_ptr<AppModel> model_;
    std::unique_ptr<AppDelegate> delegate_;
    std::unique_ptr<MainWindow> main_;
    std::unique_ptr<SideWindow> help_;
    std::unique_ptr<SideWindow> donate_;
    QPointer<AboutDialog> about_;
    std::unique_ptr<MenuBarMenu> trayMenu_;
    MenuBarIcon icons_;
    QSystemTrayIcon* tray_ = nullptr;
};

}  // namespace sivaro
