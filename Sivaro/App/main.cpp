#include "App/AppDelegate.h"
#include "App/LaunchFiles.h"
#include "App/SingleInstance.h"
#include "App/SivaroApp.h"
#include "Data/BuildInfo.h"
#include "Online/OnlineStore.h"
#include "Views/Components/Theme.h"

#include <QApplication>
#include <QDir>
#include <QPalette>
#include <QSystemTrayIcon>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Sivaro"));
    QApplication::setApplicationName(QStringLiteral("Sivaro"));
    QApplication::setApplicationVersion(sivaro::BuildInfo::version());
    QApplication::setDesktopFileName(QStringLiteral("sivaro"));

    // Relative paths mean the launching shell's folder, wherever the files end up being opened.
    const QList<QUrl> files = sivaro::launchFiles(QApplication::arguments().mid(1), QDir::currentPath());
    sivaro::SingleInstance instance;
    // When the running one does not answer, this one runs on its own rather than not at all.
    if (!instance.claim() && instance.handOver(files))
        return 0;

    // The tray icon is drawn in the desktop's own text colour, read before the dark theme
    // replaces the application palette.
    const QColor trayInk = QApplication::palette().color(QPalette::WindowText);
    Theme::install(app);
    auto wiring = sivaro::AppModel::desktopWiring();
    wiring.makeOnline = &sivaro::AppModel::makeOnlineStore;
    sivaro::SivaroApp sivaro(std::move(wiring), trayInk, QSystemTrayIcon::isSystemTrayAvailable());
    QObject::connect(&instance, &sivaro::SingleInstance::filesOpened, &sivaro.delegate(), &sivaro::AppDelegate::open);
    QObject::connect(&instance, &sivaro::SingleInstance::activated, &sivaro,
        [&sivaro] { sivaro.openWindow(sivaro::SivaroWindow::main); });
    if (!files.isEmpty())
        sivaro.delegate().open(files);
    sivaro.openWindow(sivaro::SivaroWindow::main);
    return QApplication::exec();
}
