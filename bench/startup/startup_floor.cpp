// The floor the application's start-up is set beside: the least a Qt Widgets program pays to
// put one top-level window of the main window's size on the screen.

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1160, 760);
    window.show();
    return QApplication::exec();
}
