/*
 * Lays out and paints one card: the cover inside an inset, then title and subtitle below it.
 * sizeFor(), coverRect() and paint() rely on the same constants and fonts and must change
 * together. Painting goes from back to front: hover background, cover, dimming with the play
 * symbol, badges, texts.
 */
#include "Views/Online/OnlineMediaCard.h"

#include "Views/Components/Icon.h"
#include "Views/Components/Theme.h"
#include "Views/Online/OnlineBadges.h"

#include <QFontMetricsF>
#include <QPainter>

namespace sivaro {

namespace {
constexpr qreal kPlaySymbol = 22;
}  // namespace

QSizeF OnlineMediaCard::sizeFor(qreal coverSize)
{
    const qreal texts = QFontMetricsF(SV::bodyMedium()).height() + kSpacing + QFontMetricsF(SV::small()).height();
    // A cover of 152 gives a width of 164 and a height of 176 plus the two lines of text.
    return {coverSize + 2 * kInset, kInset + coverSize + kSpacing + texts + kInset};
}

QRectF OnlineMediaCard::coverRect(const QRectF& card) const
{
    return {card.left() + kInset, card.top() + kInset, size, size};
}

bool OnlineMediaCard::showsBadges() const
{
    // Badges sit in the cover's top right corner, which a circle leaves empty.
    return !circular && !OnlineBadges{isAi, suggestedMode, true}.isEmpty();
}

void OnlineMediaCard::paint(QPainter& painter, const QRectF& card, bool hover, CoverLoader& loader) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (hover)
        painter.fillPath(Theme::rounded(card, kRadius), SC::withAlpha(SC::surface(), 0.7));

    const QRectF box = coverRect(card);
    // The dimming must match the cover's shape; half the edge as radius, 76 for 152, makes the
    // square a circle.
    const qreal radius = circular ? size / 2 : kCoverRadius;
    AsyncCover::paint(painter, box, cover, kCoverRadius, circular, loader);
    if (hover) {
        painter.fillPath(Theme::rounded(box, radius), SC::withAlpha(Qt::black, 0.28));
        Icon::paint(painter, box.center(), QStringLiteral("play.fill"), kPlaySymbol, Qt::white);
    }
    // Drawn after the dimming, so the badges stay clear under the pointer.
    if (showsBadges())
        OnlineBadges{isAi, suggestedMode, true}.paintFromTopRight(
            painter, QPointF(box.right() - kBadgeInset, box.top() + kBadgeInset));

    const QFont titleFace = SV::bodyMedium();
    const QFont subtitleFace = SV::small();
    const QFontMetricsF titleMetrics(titleFace);
    const QFontMetricsF subtitleMetrics(subtitleFace);
    const QRectF titleBox(box.left(), box.bottom() + kSpacing, size, titleMetrics.height());
    painter.setFont(titleFace);
    painter.setPen(hover ? SC::accent() : SC::text());
    // The text is cut to the cover's width with an ellipsis, so a long title can't run into the
    // next card.
    painter.drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter,
                     titleMetrics.elidedText(title, Qt::ElideRight, size));
    const QRectF subtitleBox(box.left(), titleBox.bottom() + kSpacing, size, subtitleMetrics.height());
    painter.setFont(subtitleFace);
    painter.setPen(SC::textMuted());
    painter.drawText(subtitleBox, Qt::AlignLeft | Qt::AlignVCenter,
                     subtitleMetrics.elidedText(subtitle, Qt::ElideRight, size));
    painter.restore();
}

}  // namespace sivaro
