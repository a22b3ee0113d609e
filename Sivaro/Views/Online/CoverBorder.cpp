/*
 * Draws a rounded outline from a sibling of the cover, not a child, and stays on the cover's
 * geometry by watching its move and resize events.
 */
#include "Views/Online/CoverBorder.h"

#include "Views/Components/Theme.h"

#include <QEvent>
#include <QPainter>

namespace sivaro {

// The cover needs its parent by now: without one, this widget would become a window of its own.
CoverBorder::CoverBorder(QWidget* cover, qreal radius, qreal opacity)
    : QWidget(cover->parentWidget())
    , cover_(cover)
    , radius_(radius)
    , opacity_(opacity)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    cover_->installEventFilter(this);
    setGeometry(cover_->geometry());
    raise();
}

bool CoverBorder::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cover_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        setGeometry(cover_->geometry());
        raise();
    }
    return QWidget::eventFilter(watched, event);
}

void CoverBorder::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(SC::withAlpha(SC::border(), opacity_), 1));
    p.setBrush(Qt::NoBrush);
    // The radius shrinks by half the pen's width: 16 becomes 15.5.
    p.drawPath(Theme::rounded(Theme::strokeInside(rect(), 1), radius_ - 0.5));
}

}  // namespace sivaro
