/*
 * Paints a filled rounded surface with a thin border behind whatever its padded vertical layout
 * holds.
 */
#include "Views/Components/Card.h"

#include "Views/Components/Theme.h"

#include <QPainter>
#include <QVBoxLayout>

Card::Card(int padding, QWidget* parent)
    : QWidget(parent)
{
    auto* body = new QVBoxLayout(this);
    body->setContentsMargins(padding, padding, padding, padding);
    body->setSpacing(0);
}

void Card::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    p.fillPath(Theme::rounded(box, kRadius), SC::surface());
    p.setPen(QPen(SC::withAlpha(SC::border(), 0.7), 1));
    p.setBrush(Qt::NoBrush);
    // The radius shrinks by half the 1-pixel pen, to 15.5, so the border's curve follows the
    // filled edge.
    p.drawPath(Theme::rounded(Theme::strokeInside(box, 1), kRadius - 0.5));
}
