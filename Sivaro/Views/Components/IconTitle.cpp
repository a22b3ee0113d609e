/*
 * Measures and paints a symbol and title as one centred group; both uses share iconWidth, so they
 * agree on the symbol's space.
 */
#include "Views/Components/IconTitle.h"

#include "Views/Components/Icon.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace {
qreal iconWidth(const IconTitle& label)
{
    // The spacing counts only with an icon, so a bare title is centred without a stray gap.
    return label.icon.isEmpty() ? 0 : label.iconSize + label.spacing;
}
} // namespace

qreal IconTitle::width() const
{
    return iconWidth(*this) + QFontMetricsF(font).horizontalAdvance(title);
}

void IconTitle::paint(QPainter& painter, const QRectF& box, qreal padding, const QColor& ink) const
{
    paint(painter, box, padding, ink, ink);
}

void IconTitle::paint(QPainter& painter, const QRectF& box, qreal padding, const QColor& ink,
    const QColor& iconInk) const
{
    const QFontMetricsF metrics(font);
    const qreal leading = iconWidth(*this);
    // A box of 120 with padding 10, icon 16 and spacing 6 leaves 78 for the title; the clamp stops
    // a negative width.
    const QString shown
        = metrics.elidedText(title, Qt::ElideRight, std::max(0.0, box.width() - 2 * padding - leading));
    // Centres on the elided text, not the full title.
    qreal x = box.center().x() - (leading + metrics.horizontalAdvance(shown)) / 2;
    if (!icon.isEmpty()) {
        Icon::paint(painter, QPointF(x + iconSize / 2, box.center().y()), icon, iconSize, iconInk);
        x += leading;
    }
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(QRectF(x, box.top(), box.right() - x, box.height()), Qt::AlignLeft | Qt::AlignVCenter, shown);
}
