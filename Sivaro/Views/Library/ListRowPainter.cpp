/*
 * Draws album and artist rows in one layout: an icon box on the left, two lines of text, and a
 * play mark while hovered. The album and artist overloads supply the texts and a function that
 * paints the icon, then call the general paint(), which sets all positions.
 */
#include "Views/Library/ListRowPainter.h"

#include "Data/L10n.h"
#include "Views/Components/Icon.h"
#include "Views/Components/Theme.h"
#include "Views/Library/ThumbnailCache.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace sivaro {

namespace {

constexpr qreal kPadding = 10;
constexpr qreal kSpacing = 12;
constexpr qreal kIcon = 42;
constexpr qreal kRadius = 12;
constexpr qreal kPlaySize = 13;

}  // namespace

void ListRowPainter::paint(QPainter& painter, const QRectF& row, const QString& title, const QString& subtitle,
    const IconPainter& icon, bool hovered)
{
    // The delegate passes the view's painter on from row to row, so font, pen and hints are put
    // back at the end.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Filled first, so that icon and text lie on top of it.
    if (hovered)
        painter.fillPath(Theme::rounded(row, kRadius), SC::withAlpha(SC::surface(), 0.6));
    const QRectF box(row.left() + kPadding, row.center().y() - kIcon / 2, kIcon, kIcon);
    icon(painter, box);

    const qreal textLeft = box.right() + kSpacing;
    // The hovered row gives up 13 * 1.2 + 12 = 27.6 for the play mark. In a row 364 wide the text
    // shrinks from 290 to 262.4 and is elided earlier instead of running under the mark.
    const qreal playWidth = hovered ? kPlaySize * 1.2 + kSpacing : 0;
    const qreal textWidth = std::max(0.0, row.right() - kPadding - playWidth - textLeft);
    const QFont titleFace = SV::poppins(QFont::Medium, 13.5);
    const QFont subtitleFace = SV::small();
    const QFontMetricsF titleMetrics(titleFace);
    const QFontMetricsF subtitleMetrics(subtitleFace);
    // Centres both lines and the gap of 1 between them as one block.
    const qreal top = row.top() + (row.height() - titleMetrics.height() - 1 - subtitleMetrics.height()) / 2;
    painter.setFont(titleFace);
    painter.setPen(SC::text());
    painter.drawText(QRectF(textLeft, top, textWidth, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
        titleMetrics.elidedText(title, Qt::ElideRight, textWidth));
    painter.setFont(subtitleFace);
    painter.setPen(SC::textMuted());
    painter.drawText(QRectF(textLeft, top + titleMetrics.height() + 1, textWidth, subtitleMetrics.height()),
        Qt::AlignLeft | Qt::AlignVCenter, subtitleMetrics.elidedText(subtitle, Qt::ElideRight, textWidth));
    // 0.6 is half of the 1.2 reserved above, which puts the mark in the middle of its space.
    if (hovered)
        Icon::paint(painter, QPointF(row.right() - kPadding - kPlaySize * 0.6, row.center().y()),
            QStringLiteral("play.fill"), kPlaySize, SC::accent());
    painter.restore();
}

void ListRowPainter::paint(QPainter& painter, const QRectF& row, const Album& album, bool hovered)
{
    // The album is captured by reference, which holds because paint() calls the function before it
    // returns.
    paint(painter, row, title(album), subtitle(album), [&album](QPainter& p, const QRectF& box) {
        ThumbnailCache::paint(p, box, album.artworkKey, album.title + album.artist, 8);
    }, hovered);
}

void ListRowPainter::paint(QPainter& painter, const QRectF& row, const Artist& artist, bool hovered)
{
    // Artists get a drawn disc with a symbol and no thumbnail lookup.
    paint(painter, row, title(artist), subtitle(artist), [](QPainter& p, const QRectF& box) {
        QPainterPath circle;
        circle.addEllipse(box);
        p.fillPath(circle, SC::surfaceMuted());
        Icon::paint(p, box.center(), QStringLiteral("person.fill"), 17, SC::accent());
    }, hovered);
}

// LibraryRowsModel::data() builds its text from these title and subtitle functions too, so a
// change here alters both the painted row and the accessible text.
QString ListRowPainter::title(const Album& album)
{
    return album.title.isEmpty() ? L("data_unknown_album") : album.title;
}

QString ListRowPainter::subtitle(const Album& album)
{
    // An empty artist gets the placeholder here, while the thumbnail call above receives the raw
    // fields.
    return LP("album_artist_songs", album.trackCount, album.artist.isEmpty() ? L("data_unknown_artist") : album.artist,
        album.trackCount);
}

QString ListRowPainter::title(const Artist& artist)
{
    return artist.name.isEmpty() ? L("data_unknown_artist") : artist.name;
}

QString ListRowPainter::subtitle(const Artist& artist)
{
    return L("shared_count_separator", LP("count_albums", artist.albumCount, artist.albumCount),
        LP("count_songs", artist.trackCount, artist.trackCount));
}

}  // namespace sivaro
