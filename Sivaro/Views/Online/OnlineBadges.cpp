/*
 * Turns the item's flags into a row of badges, then measures and paints that row. badges() builds
 * it anew on each call, so size and painting follow the fields as they are now.
 */
#include "Views/Online/OnlineBadges.h"

#include "Data/L10n.h"

#include <QPainter>

namespace sivaro {

QList<OnlineBadge> OnlineBadges::badges() const
{
    QList<OnlineBadge> row;
    if (isAi)
        row << OnlineBadge{L("online_badge_ai"), {}, false, onArtwork};
    if (suggestedMode == SpatialMode::orbit8D)
        row << OnlineBadge{L("online_badge_8d"), {}, true, onArtwork};
    else if (suggestedMode == SpatialMode::virtual71)
        row << OnlineBadge{L("online_badge_71"), {}, true, onArtwork};
    return row;
}

QSizeF OnlineBadges::size() const
{
    QSizeF total(0, 0);
    const QList<OnlineBadge> row = badges();
    for (const OnlineBadge& badge : row) {
        const QSizeF one = badge.size();
        total.setWidth(total.width() + one.width());
        total.setHeight(std::max(total.height(), one.height()));
    }
    // Gaps lie only between badges: two badges add one gap of 4. Without the check an empty row
    // would get a width of -4.
    if (row.size() > 1)
        total.setWidth(total.width() + kSpacing * qreal(row.size() - 1));
    return total;
}

void OnlineBadges::paintFromTopRight(QPainter& painter, QPointF topRight) const
{
    const QSizeF whole = size();
    // Starting a whole row's width to the left makes the last badge end at topRight's x.
    qreal x = topRight.x() - whole.width();
    for (const OnlineBadge& badge : badges()) {
        const QSizeF one = badge.size();
        badge.paint(painter, QPointF(x, topRight.y() + (whole.height() - one.height()) / 2));
        x += one.width() + kSpacing;
    }
}

}  // namespace sivaro
