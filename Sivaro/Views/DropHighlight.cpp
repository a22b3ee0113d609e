/*
 * Paints a dashed, rounded accent frame a little inside the widget's edges; the widget starts
 * hidden and takes neither mouse nor focus, so it appears only when shown explicitly.
 */
#include "Views/DropHighlight.h"

#include "Views/Components/Theme.h"

#include <QPainter>

namespace {
constexpr qreal kRadius = 14;
constexpr qreal kLineWidth = 2;
} // namespace

DropHighlight::DropHighlight(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void DropHighlight::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(SC::accent(), kLineWidth, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    // Dash lengths are in line widths: 8 on and 6 off.
    pen.setDashPattern({8 / kLineWidth, 6 / kLineWidth});
    p.setPen(pen);
    const QRectF frame = QRectF(rect()).adjusted(kInset, kInset, -kInset, -kInset);
    // The path follows the middle of the 2 px line, so its radius is 14 - 1 = 13.
    p.drawPath(Theme::rounded(Theme::strokeInside(frame, kLineWidth), kRadius - kLineWidth / 2));
}
