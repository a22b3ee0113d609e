#include "Views/Spatial/StudioCanvas.h"

#include <QResizeEvent>

StudioCanvas::StudioCanvas(QWidget* parent, QAccessible::InterfaceFactory accessible)
    : QWidget(parent)
{
    // Before anything can announce the canvas, or Qt's plain widget interface would be cached
    // for it; Qt keeps each factory once, however many canvases ask.
    QAccessible::installFactory(accessible);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setFocusPolicy(Qt::TabFocus);
}

void StudioCanvas::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Keep the aspect where the surrounding layouts ignore the height for a width.
    const int wanted = heightForWidth(width());
    if (minimumHeight() != wanted)
        setMinimumHeight(wanted);
}
