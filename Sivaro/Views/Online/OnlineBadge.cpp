/*
 * Measures and paints one badge: a rounded fill, a thin outline, an optional symbol and the text.
 * size() and paint() step through the same insets, spacing and font, so a change to one of them
 * must be made in both.
 */
#include "Views/Online/OnlineBadge.h"

#include "Views/Components/Icon.h"
#include "Views/Components/Theme.h"

#include <QFontMetricsF>
#include <QPainter>

namespace sivaro {

namespace {

constexpr qreal kInsetX = 6;
constexpr qreal kInsetY = 2;
constexpr qreal kSpacing = 3;
constexpr qreal kIcon = 8.5;
constexpr qreal kRadius = 6;
constexpr qreal kLine = 0.75;

QFont badgeFont()
{
    QFont font = SV::poppins(QFont::DemiBold, 9.5);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
    return font;
}

}  // namespace

OnlineBadge::Colours OnlineBadge::colours(bool accent, bool onArtwork)
{
    // On artwork the fill is the background colour whether accented or not; the accent then shows
    // only in the ink and the line.
    const QColor fill = onArtwork ? SC::withAlpha(SC::background(), 0.78)
                                  : (accent ? SC::withAlpha(SC::accent(), 0.16) : SC::surfaceMuted());
    if (accent)
        return {SC::accent(), fill, SC::withAlpha(SC::accent(), 0.4)};
    return {onArtwork ? SC::text() : SC::textMuted(), fill, SC::withAlpha(SC::border(), 0.5)};
}

QSizeF OnlineBadge::size() const
{
    const QFontMetricsF metrics(badgeFont());
    // A badge without a symbol drops the gap as well. With one, 8.5 + 3 = 11.5 is added to the 12
    // of the two insets and the text's width.
    const qreal symbol = icon.isEmpty() ? 0 : kIcon + kSpacing;
    return {2 * kInsetX + symbol + metrics.horizontalAdvance(text), 2 * kInsetY + metrics.height()};
}

void OnlineBadge::paint(QPainter& painter, QPointF topLeft) const
{
    const Colours ink = colours(accent, onArtwork);
    const QRectF box(topLeft, size());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(Theme::rounded(box, kRadius), ink.fill);
    painter.setPen(QPen(ink.line, kLine));
    painter.setBrush(Qt::NoBrush);
    // The outline's radius shrinks by half the line, 6 - 0.375 = 5.625, to stay parallel to the
    // fill's edge.
    painter.drawPath(Theme::rounded(Theme::strokeInside(box, kLine), kRadius - kLine / 2));
    qreal x = box.left() + kInsetX;
    if (!icon.isEmpty()) {
        Icon::paint(painter, QPointF(x + kIcon / 2, box.center().y()), icon, kIcon, ink.ink);
        x += kIcon + kSpacing;
    }
    painter.setFont(badgeFont());
    painter.setPen(ink.ink);
    painter.drawText(QRectF(x, box.top(), box.right() - x, box.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
    painter.restore();
}

}  // namespace sivaro
