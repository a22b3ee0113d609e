#pragma once

#include "Online/ServerModels.h"
#include "Views/Online/ServerRoute.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace sivaro {

// What one card of the media-server pages shows and opens. Built from a server's record by the
// rules of each place: the album grid, an artist's albums, the artists, the playlists.
struct ServerCard {
    static constexpr int kAlbumSize = 152;
    static constexpr int kArtistSize = 132;
    static constexpr int kStripArtistSize = 112;

    QString title;
    QString subtitle;
    std::optional<QUrl> coverUrl;
    QString seed;
    int size = kAlbumSize;
    bool circular = false;
    QString placeholderIcon;
    ServerRoute route;

    // Subtitled with the artist, and the year when there is one.
    static ServerCard album(const ServerAlbum& album);
    // On an artist's own page: the year, else the song count.
    static ServerCard artistAlbum(const ServerAlbum& album);
    static ServerCard artist(const ServerArtist& artist, int size = kArtistSize);
    static ServerCard playlist(const ServerPlaylist& playlist);

    friend bool operator==(const ServerCard&, const ServerCard&) = default;
};

}  // namespace sivaro
