#pragma once

#include "Online/ServerModels.h"

#include <QString>

namespace sivaro {

// An entry of the media-server browser's page stack: an artist's albums, an album or a
// playlist. Equal when the kind and the payload are.
struct ServerRoute {
    enum class Kind { artist, album, playlist };

    Kind kind = Kind::album;
    ServerArtist artist;  // artist only
    QString id;           // album and playlist

    static ServerRoute toArtist(ServerArtist artist) { return {Kind::artist, std::move(artist), {}}; }
    static ServerRoute toAlbum(QString id) { return {Kind::album, {}, std::move(id)}; }
    static ServerRoute toPlaylist(QString id) { return {Kind::playlist, {}, std::move(id)}; }

    friend bool operator==(const ServerRoute&, const ServerRoute&) = default;
};

}  // namespace sivaro
