/*
 * Flattens tracks, artists or grouped search results into one list of rows. Each fill replaces the
 * content, then appends rows that hold a kind and an index into the list for that kind; the typed
 * accessors follow that index. Content, heads and rows therefore have to change together, inside
 * one model reset.
 */
#include "Views/Library/LibraryRowsModel.h"

#include "Data/L10n.h"
#include "Views/Library/ListRowPainter.h"
#include "Views/Library/TrackRowPainter.h"

namespace sivaro {

namespace {

// Under "all" the results show a few artists and albums; their filter chips show the rest.
constexpr qsizetype kArtistsShortenedFrom = 4;
constexpr qsizetype kArtistsShown = 3;
constexpr qsizetype kAlbumsShortenedFrom = 5;
constexpr qsizetype kAlbumsShown = 4;

qsizetype shown(qsizetype count, bool shorten, qsizetype from, qsizetype kept)
{
    // With the artist limits, 3 artists stay 3 while 4 or 40 become 3. Without `shorten` the count
    // passes through.
    return shorten && count >= from ? kept : count;
}

}  // namespace

void LibraryRowsModel::showTracks(const QList<Track>& tracks)
{
    // The old rows index into the old lists, so views must not read between the two reset calls.
    beginResetModel();
    content_ = {tracks, {}, {}};
    heads_.clear();
    rows_.clear();
    append(Kind::track, tracks.size());
    endResetModel();
}

void LibraryRowsModel::showArtists(const QList<Artist>& artists)
{
    beginResetModel();
    content_ = {{}, {}, artists};
    heads_.clear();
    rows_.clear();
    append(Kind::artist, artists.size());
    endResetModel();
}

void LibraryRowsModel::showResults(const LibraryResults& results, Groups groups)
{
    beginResetModel();
    content_ = results;
    heads_.clear();
    rows_.clear();
    const bool all = groups == Groups::all;
    if (!results.artists.isEmpty() && (all || groups == Groups::artists)) {
        // The head gets the full count even when the group is shortened: 40 artists show as 40
        // above three rows.
        appendHead(QStringLiteral("search_artists"), results.artists.size());
        append(Kind::artist, shown(results.artists.size(), all, kArtistsShortenedFrom, kArtistsShown));
    }
    if (!results.albums.isEmpty() && (all || groups == Groups::albums)) {
        appendHead(QStringLiteral("search_albums"), results.albums.size());
        append(Kind::album, shown(results.albums.size(), all, kAlbumsShortenedFrom, kAlbumsShown));
    }
    if (!results.tracks.isEmpty() && (all || groups == Groups::songs)) {
        appendHead(QStringLiteral("search_songs"), results.tracks.size());
        append(Kind::track, results.tracks.size());
    }
    endResetModel();
}

void LibraryRowsModel::append(Kind kind, qsizetype count)
{
    rows_.reserve(rows_.size() + count);
    for (qsizetype i = 0; i < count; ++i)
        rows_.append({kind, i});
}

void LibraryRowsModel::appendHead(const QString& key, qsizetype count)
{
    // The size before the append is the new head's index, so these two lines cannot be swapped.
    rows_.append({Kind::head, heads_.size()});
    heads_.append({L(key).toUpper(), count});
}

int LibraryRowsModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: rows have no children.
    return parent.isValid() ? 0 : int(rows_.size());
}

QVariant LibraryRowsModel::data(const QModelIndex& index, int role) const
{
    // The typed accessors do not check the row themselves.
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    const int row = index.row();
    if (role == KindRole)
        return int(kind(row));
    // The delegate paints from the typed accessors; this text serves accessibility and the view's
    // keyboard search.
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    switch (kind(row)) {
    case Kind::head:
        return head(row).title;
    case Kind::artist:
        return ListRowPainter::title(artist(row)) + QStringLiteral(", ") + ListRowPainter::subtitle(artist(row));
    case Kind::album:
        return ListRowPainter::title(album(row)) + QStringLiteral(", ") + ListRowPainter::subtitle(album(row));
    case Kind::track:
        return track(row).title + QStringLiteral(", ") + TrackRowPainter::subtitle(track(row));
    }
    return {};
}

}  // namespace sivaro
