#include <QApplication>
#include <QMainWindow>

#include "Data/BuildInfo.h"
#include "Views/Components/Theme.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Sivaro"));
    QApplication::setApplicationName(QStringLiteral("Sivaro"));
    QApplication::setApplicationVersion(sivaro::BuildInfo::version());
    Theme::install(app);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Sivaro"));
    window.resize(1100, 720);
    window.show();
    return app.exec();
}
