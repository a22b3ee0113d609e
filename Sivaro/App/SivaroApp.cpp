#include "App/SivaroApp.h"

#include "App/AboutDialog.h"
#include "App/AppDelegate.h"
#include "App/MainWindow.h"
#include "App/SideWindow.h"
#include "App/SivaroCommands.h"
#include "Audio/SystemEffectHandle.h"
#include "Data/L10n.h"
#include "Views/RootView.h"
#include "Views/Settings/DonateView.h"
#include "Views/Settings/HelpView.h"

#include <QApplication>
#include <QCursor>
#include <QSystemTrayIcon>

namespace sivaro {

namespace {

constexpr QSize kHelpSize {700, 700};
constexpr QSize kDonateSize {520, 660};

}  // namespace

SivaroApp::SivaroApp(AppModel::Wiring wiring, QColor trayInk, bool trayAvailable, QObject* parent)
    : QObject(parent)
    , model_(std::make_unique<AppModel>(std::move(wiring)))
    , delegate_(std::make_unique<AppDelegate>())
    , main_(std::make_unique<MainWindow>())
    , trayMenu_(std::make_unique<MenuBarMenu>(*model_))
    , icons_(trayInk)
{
    QApplication::setQuitOnLastWindowClosed(!trayAvailable);

    const OpenWindow open = [this](SivaroWindow which) { openWindow(which); };
    model_->setWindowOpener(open);
    auto* commands = new SivaroCommands(*model_, open, main_.get());
    main_->setMenuBar(commands);
    main_->setCentralWidget(new RootView(*model_, main_.get()));
    connect(commands, &SivaroCommands::aboutRequested, this, &SivaroApp::showAbout);
    connect(commands, &SivaroCommands::quitRequested, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    connect(main_.get(), &MainWindow::appeared, this, [this] { delegate_->setModel(*model_); });

    connect(trayMenu_.get(), &MenuBarMenu::openMainWindowRequested, this, [open] { open(SivaroWindow::main); });
    connect(trayMenu_.get(), &MenuBarMenu::quitRequested, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    connect(model_.get(), &AppModel::languageChanged, this, &SivaroApp::followEffect, Qt::QueuedConnection);
    wireEffect();

    if (trayAvailable) {
        tray_ = new QSystemTrayIcon(icons_.idle(), this);
        tray_->setToolTip(QStringLiteral("Sivaro"));
        tray_->setContextMenu(trayMenu_.get());
        // A click on the icon opens the same menu, as a pull-down from the panel.
        connect(tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger)
                trayMenu_->popup(QCursor::pos());
        });
        tray_->show();
    }
    followEffect();
}

SivaroApp::~SivaroApp() = default;

QWidget* SivaroApp::window(SivaroWindow which) const
{
    switch (which) {
    case SivaroWindow::main:
        return main_.get();
    case SivaroWindow::help:
        return help_.get();
    case SivaroWindow::donate:
        return donate_.get();
    }
    return nullptr;
}

SideWindow* SivaroApp::sideWindow(SivaroWindow which)
{
    if (which == SivaroWindow::help && !help_) {
        help_ = std::make_unique<SideWindow>(*model_, QStringLiteral("mac_help_title"), kHelpSize);
        help_->setObjectName(QStringLiteral("help"));
        help_->setContentMaker([this] { return new HelpView(*model_); });
    }
    if (which == SivaroWindow::donate && !donate_) {
        donate_ = std::make_unique<SideWindow>(*model_, QStringLiteral("donate_title"), kDonateSize);
        donate_->setObjectName(QStringLiteral("donate"));
        // Empty while there is no way to give.
        donate_->setContentMaker([this]() -> QWidget* {
            return model_->canDonate() ? new DonateView(*model_, *model_->donateConfig()) : nullptr;
        });
        connect(model_.get(), &AppModel::donateConfigChanged, donate_.get(), &SideWindow::rebuildContent);
    }
    return which == SivaroWindow::help ? help_.get() : donate_.get();
}

void SivaroApp::openWindow(SivaroWindow which)
{
    QWidget* shown = which == SivaroWindow::main ? static_cast<QWidget*>(main_.get()) : sideWindow(which);
    if (shown->isMinimized())
        shown->showNormal();
    else
        shown->show();
    shown->raise();
    // Window managers may refuse focus to a window raised without a launch token.
    shown->activateWindow();
}

void SivaroApp::showAbout()
{
    if (!about_) {
        about_ = new AboutDialog(*model_, main_.get());
        about_->setAttribute(Qt::WA_DeleteOnClose);
    }
    about_->show();
    about_->raise();
    about_->activateWindow();
}

void SivaroApp::wireEffect()
{
    auto* handle = dynamic_cast<SystemEffectHandle*>(model_->system());
    if (!handle)
        return;
    SystemEffect& effect = handle->effect();
    connect(trayMenu_.get(), &MenuBarMenu::effectSwitched, &effect,
        [&effect](bool on) { on ? effect.switchOn() : effect.switchOff(); });
    connect(&effect, &SystemEffect::stateChanged, this, &SivaroApp::followEffect);
    connect(&effect, &SystemEffect::latencyMsChanged, this, &SivaroApp::followEffect);
}

void SivaroApp::followEffect()
{
    using Kind = SystemEffect::State::Kind;
    const Kind kind = model_->system() ? model_->system()->state().kind : Kind::off;
    // A failed effect is not running: its switch shows off, so one click starts it again.
    trayMenu_->showEffect({kind == Kind::waiting || kind == Kind::active, model_->systemStatus()});
    if (tray_)
        tray_->setIcon(kind == Kind::active ? icons_.active() : icons_.idle());
}

}  // namespace sivaro
