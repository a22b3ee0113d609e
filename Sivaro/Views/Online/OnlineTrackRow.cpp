#include "Views/Online/OnlineTrackRow.h"

#include "Data/TextHelpers.h"
#include "Views/Components/Icon.h"
#include "Views/Components/Theme.h"
#include "Views/Library/TrackRowPainter.h"
#include "Views/Online/AsyncCover.h"
#include "Views/Online/OnlineBadges.h"

#include <QFontMetricsF>
#include <QPainter>

namespace sivaro {

namespace {

constexpr qreal kInset = 10;
constexpr qreal kSpacing = 12;
constexpr qreal kCoverRadius = 8;
constexpr qreal kDurationWidth = 40;
constexpr qreal kHoverOpacity = 0.7;

QFont titleFont()
{
    return SV::poppins(QFont::Medium, 13.5);
}

}  // namespace

bool OnlineTrackRow::isCurrent(const std::optional<Track>& current) const
{
    return path && current && current->path == *path;
}

QRectF OnlineTrackRow::coverRect(const QRectF& row) const
{
    const qreal left = row.left() + kInset + (index ? kIndexWidth + kSpacing : 0);
    return {left, row.center().y() - kCover / 2, kCover, kCover};
}

QString OnlineTrackRow::durationText() const
{
    return durationMs >= 1 ? formatTime(durationMs) : QString();
}

QString OnlineTrackRow::indexText() const
{
    return index ? QString::number(*index + 1) : QString();
}

void OnlineTrackRow::paint(QPainter& painter, const QRectF& row, bool current, bool hover, CoverLoader& loader) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    TrackRowPainter::paintBackground(painter, row, current, hover, kHoverOpacity);

    const QFont smallFace = SV::small();
    const QFontMetricsF smallMetrics(smallFace);
    if (index) {
        const QRectF column(row.left() + kInset, row.top(), kIndexWidth, row.height());
        if (hover) {
            Icon::paint(painter, column.center(), QStringLiteral("play.fill"), 12, SC::accent());
        } else {
            painter.setFont(smallFace);
            painter.setPen(SC::textMuted());
            painter.drawText(column, Qt::AlignCenter, indexText());
        }
    }

    const QRectF cover = coverRect(row);
    AsyncCover::paint(painter, cover, {coverUrl, seed, QStringLiteral("music.note"), coverRedirects}, kCoverRadius,
                      false, loader);
    if (hover && !index) {
        painter.fillPath(Theme::rounded(cover, kCoverRadius), SC::withAlpha(Qt::black, 0.5));
        Icon::paint(painter, cover.center(), QStringLiteral("play.fill"), 13, Qt::white);
    }

    qreal right = row.right() - kInset;
    const QString duration = durationText();
    if (!duration.isEmpty()) {
        const qreal width = std::max(kDurationWidth, smallMetrics.horizontalAdvance(duration));
        painter.setFont(smallFace);
        painter.setPen(SC::textMuted());
        painter.drawText(QRectF(right - width, row.top(), width, row.height()), Qt::AlignRight | Qt::AlignVCenter,
                         duration);
        right -= width + kSpacing;
    }
    const OnlineBadges badges{isAi, std::nullopt, false};
    if (!badges.isEmpty()) {
        const QSizeF size = badges.size();
        badges.paintFromTopRight(painter, QPointF(right, row.center().y() - size.height() / 2));
        right -= size.width() + kSpacing;
    }

    const qreal textLeft = cover.right() + kSpacing;
    // The flexible space before the badges is at least one spacing wide.
    const qreal textWidth = std::max(0.0, right - textLeft);
    const QFont titleFace = titleFont();
    const QFontMetricsF titleMetrics(titleFace);
    const qreal top = row.top() + (row.height() - titleMetrics.height() - 1 - smallMetrics.height()) / 2;
    painter.setFont(titleFace);
    painter.setPen(current ? SC::accent() : SC::text());
    painter.drawText(QRectF(textLeft, top, textWidth, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     titleMetrics.elidedText(title, Qt::ElideRight, textWidth));
    painter.setFont(smallFace);
    painter.setPen(SC::textMuted());
    painter.drawText(QRectF(textLeft, top + titleMetrics.height() + 1, textWidth, smallMetrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, smallMetrics.elidedText(subtitle, Qt::ElideRight, textWidth));
    painter.restore();
}

}  // namespace sivaro
