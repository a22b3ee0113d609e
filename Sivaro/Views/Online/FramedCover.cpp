/*
 * Lets AsyncCover paint the cover first and then strokes a border one pixel wide over it.
 */
#include "Views/Online/FramedCover.h"

#include "Views/Components/Theme.h"

#include <QPainter>

namespace sivaro {

FramedCover::FramedCover(CoverSource source, qreal size, qreal radius, qreal borderOpacity, QWidget* parent)
    : AsyncCover(std::move(source), size, radius, false, parent)
    , radius_(radius)
    , borderOpacity_(borderOpacity)
{
}

void FramedCover::paintEvent(QPaintEvent* event)
{
    AsyncCover::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(SC::withAlpha(SC::border(), borderOpacity_), 1));
    p.setBrush(Qt::NoBrush);
    // The path is the middle of the pen's line, so its radius is half the line width smaller than
    // the cover's: 12 is drawn as 11.5.
    p.drawPath(Theme::rounded(Theme::strokeInside(rect(), 1), radius_ - 0.5));
}

}  // namespace sivaro
