/*
 * Turns server records into cards, each paired with the route that a click on it opens. The four
 * builders differ in subtitle, placeholder, size and shape, and share made() for the painted part.
 */
#include "Views/Online/ServerCard.h"

#include "Data/L10n.h"

namespace sivaro {

namespace {
// The cover may be missing; seed and placeholder are passed on in either case.
OnlineMediaCard made(const std::optional<QUrl>& cover, const QString& seed, const QString& placeholder,
    const QString& title, const QString& subtitle, qreal size, bool circular)
{
    OnlineMediaCard card;
    card.cover = CoverSource {cover, seed, placeholder, OnlineRequest::Redirects::sameOrigin};
    card.title = title;
    card.subtitle = subtitle;
    card.size = size;
    card.circular = circular;
    return card;
}
} // namespace

ServerCard ServerCard::album(const ServerAlbum& album)
{
    ServerCard card = artistAlbum(album);
    // Replaces only the subtitle of the artist-page card: "Name · 1999" with a year, "Name"
    // without.
    card.card.subtitle = album.year ? album.artist + QStringLiteral(" · ") + QString::number(*album.year) : album.artist;
    return card;
}

ServerCard ServerCard::artistAlbum(const ServerAlbum& album)
{
    const QString subtitle
        = album.year ? QString::number(*album.year) : LP("count_songs", album.trackCount, album.trackCount);
    return {made(album.coverUrl, album.title + album.artist, QStringLiteral("square.stack"), album.title, subtitle,
                kAlbumSize, false),
        ServerRoute::toAlbum(album.id)};
}

ServerCard ServerCard::artist(const ServerArtist& artist, qreal size)
{
    // The route takes the whole record, not just an id as for albums and playlists: the artist's
    // page shows the name without loading it.
    return {made(artist.coverUrl, artist.name, QStringLiteral("person.fill"), artist.name,
                LP("count_albums", artist.albumCount, artist.albumCount), size, true),
        ServerRoute::toArtist(artist)};
}

ServerCard ServerCard::playlist(const ServerPlaylist& playlist)
{
    return {made(playlist.coverUrl, playlist.name, QStringLiteral("music.note.list"), playlist.name,
                LP("count_songs", playlist.trackCount, playlist.trackCount), kAlbumSize, false),
        ServerRoute::toPlaylist(playlist.id)};
}

// Keeps positions equal, because the grid turns a clicked index back into a route.
QList<OnlineMediaCard> ServerCard::cardsOf(const QList<ServerCard>& cards)
{
    QList<OnlineMediaCard> painted;
    painted.reserve(cards.size());
    for (const ServerCard& each : cards)
        painted.append(each.card);
    return painted;
}

}  // namespace sivaro
