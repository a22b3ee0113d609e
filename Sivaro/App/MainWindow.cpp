#include "App/MainWindow.h"

#include <QShowEvent>

namespace sivaro {

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("main"));
    // The product's name as it stands, in every language.
    setWindowTitle(QStringLiteral("Sivaro 8D"));
    setMinimumSize(kMinimumSize);
    resize(kDefaultSize);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Reopened or restored windows are shown again; only the first time counts.
    if (appeared_)
        return;
    appeared_ = true;
    emit appeared();
}

}  // namespace sivaro
