/*
 * Puts a content widget into a scroll area with hidden bars and moves the horizontal bar from the
 * wheel handler. The content's size hint gives the strip its height.
 */
#include "Views/Online/HorizontalStrip.h"

#include <QScrollBar>
#include <QWheelEvent>

namespace sivaro {

HorizontalStrip::HorizontalStrip(QWidget* content, QWidget* parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    setWidget(content);
}

QSize HorizontalStrip::sizeHint() const
{
    const QSize content = widget() ? widget()->sizeHint() : QSize();
    return {content.width(), content.height()};
}

// A minimum width of zero lets a layout make the strip narrower than its content.
QSize HorizontalStrip::minimumSizeHint() const { return {0, sizeHint().height()}; }

void HorizontalStrip::wheelEvent(QWheelEvent* event)
{
    // A plain wheel has no pixel delta, so its angle delta serves: a notch of -120 moves the bar
    // 120 to the right.
    const QPoint delta = event->pixelDelta().isNull() ? event->angleDelta() : event->pixelDelta();
    const int step = delta.x() != 0 ? delta.x() : delta.y();
    if (step == 0 || horizontalScrollBar()->maximum() == 0) {
        // An ignored event goes on to the parent, so a page around the strip can scroll when the
        // content fits.
        event->ignore();
        return;
    }
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - step);
    event->accept();
}

}  // namespace sivaro
