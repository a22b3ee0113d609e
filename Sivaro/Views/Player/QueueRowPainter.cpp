/*
 * Paints the parts of a queue row: cover, title and artist in one call, the remove control in
 * another. Positions are worked out from the row rectangle passed in, so the same rectangle must
 * go to both calls for the parts to fit together.
 */
#include "Views/Player/QueueRowPainter.h"

#include "Data/L10n.h"
#include "Views/Components/Icon.h"
#include "Views/Components/Theme.h"
#include "Views/Library/ThumbnailCache.h"

#include <QFontMetricsF>
#include <QPainter>

namespace sivaro {

namespace {

constexpr qreal kArtwork = 36;
constexpr qreal kSpacing = 10;
constexpr qreal kRemove = 24;
// Room the remove control takes on up-next rows; the current row keeps only a small gap.
constexpr qreal kUpNextTrailing = 26;
constexpr qreal kCurrentTrailing = 4;

}  // namespace

void QueueRowPainter::paint(QPainter& painter, const QRectF& row, const Track& track, bool current)
{
    // The painter belongs to the caller, so the font, pen and hints changed below are put back at
    // the end.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF cover(row.left(), row.center().y() - kArtwork / 2, kArtwork, kArtwork);
    ThumbnailCache::paint(painter, cover, track.artworkKey, track.album + track.artist, 8);
    const qreal textLeft = cover.right() + kSpacing;
    // In a row 254 wide the text starts at 46, which leaves 204 for the current track and 172 for
    // one up next. A very narrow row gives zero instead of a negative width.
    const qreal textWidth
        = std::max(0.0, row.right() - (current ? kCurrentTrailing : kUpNextTrailing + kSpacing) - textLeft);
    const QFont titleFace = SV::poppins(QFont::Medium, 12.5);
    const QFont artistFace = SV::small();
    const QFontMetricsF titleMetrics(titleFace);
    const QFontMetricsF artistMetrics(artistFace);
    // Both lines are centred as one block: heights of 19 and 17 in a row of 52 leave 8 above.
    const qreal top = row.top() + (row.height() - titleMetrics.height() - artistMetrics.height()) / 2;
    painter.setFont(titleFace);
    painter.setPen(current ? SC::accent() : SC::text());
    painter.drawText(QRectF(textLeft, top, textWidth, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
        titleMetrics.elidedText(track.title, Qt::ElideRight, textWidth));
    painter.setFont(artistFace);
    painter.setPen(SC::textMuted());
    // The placeholder is only for display; the cover above is given the artist as stored, even
    // when empty.
    const QString artist = track.artist.isEmpty() ? L("data_unknown_artist") : track.artist;
    painter.drawText(QRectF(textLeft, top + titleMetrics.height(), textWidth, artistMetrics.height()),
        Qt::AlignLeft | Qt::AlignVCenter, artistMetrics.elidedText(artist, Qt::ElideRight, textWidth));
    painter.restore();
}

QRectF QueueRowPainter::removeRect(const QRectF& row)
{
    // The square ends at the row's right edge and is 24 wide, within the 26 that paint keeps free
    // of text.
    return {row.right() - kRemove, row.center().y() - kRemove / 2, kRemove, kRemove};
}

void QueueRowPainter::paintRemove(QPainter& painter, const QRectF& row, bool hovered)
{
    Icon::paint(painter, removeRect(row).center(), QStringLiteral("minus.circle"), 15,
        hovered ? SC::destructive() : SC::withAlpha(SC::textMuted(), 0.6));
}

}  // namespace sivaro
