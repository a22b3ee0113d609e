#include "Views/Online/ServerCard.h"

#include "Data/L10n.h"

namespace sivaro {

ServerCard ServerCard::album(const ServerAlbum& album)
{
    ServerCard card = artistAlbum(album);
    card.subtitle = album.year ? album.artist + QStringLiteral(" · ") + QString::number(*album.year) : album.artist;
    return card;
}

ServerCard ServerCard::artistAlbum(const ServerAlbum& album)
{
    return {album.title, album.year ? QString::number(*album.year) : LP("count_songs", album.trackCount, album.trackCount),
        album.coverUrl, album.title + album.artist, kAlbumSize, false, QStringLiteral("square.stack"),
        ServerRoute::toAlbum(album.id)};
}

ServerCard ServerCard::artist(const ServerArtist& artist, int size)
{
    return {artist.name, LP("count_albums", artist.albumCount, artist.albumCount), artist.coverUrl, artist.name, size,
        true, QStringLiteral("person.fill"), ServerRoute::toArtist(artist)};
}

ServerCard ServerCard::playlist(const ServerPlaylist& playlist)
{
    return {playlist.name, LP("count_songs", playlist.trackCount, playlist.trackCount), playlist.coverUrl,
        playlist.name, kAlbumSize, false, QStringLiteral("music.note.list"), ServerRoute::toPlaylist(playlist.id)};
}

}  // namespace sivaro
