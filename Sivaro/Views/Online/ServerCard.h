#pragma once

#include "Online/ServerModels.h"
#include "Views/Online/OnlineMediaCard.h"
#include "Views/Online/ServerRoute.h"

#include <QList>

namespace sivaro {

// One card of the media-server pages and the page it opens. Built from a server's record by the
// rules of each place: the album grid, an artist's albums, the artists, the playlists. Covers of
// a server carry its credentials, so they follow only same-origin redirects.
struct ServerCard {
    static constexpr qreal kAlbumSize = 152;
    static constexpr qreal kArtistSize = 132;
    static constexpr qreal kStripArtistSize = 112;

    OnlineMediaCard card;
    ServerRoute route;

    // Subtitled with the artist, and the year when there is one.
    static ServerCard album(const ServerAlbum& album);
    // On an artist's own page: the year, else the song count.
    static ServerCard artistAlbum(const ServerAlbum& album);
    static ServerCard artist(const ServerArtist& artist, qreal size = kArtistSize);
    static ServerCard playlist(const ServerPlaylist& playlist);

    // The painted cards of a list, in its order.
    static QList<OnlineMediaCard> cardsOf(const QList<ServerCard>& cards);

    friend bool operator==(const ServerCard&, const ServerCard&) = default;
};

}  // namespace sivaro
