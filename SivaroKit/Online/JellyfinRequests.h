#pragma once

#include "Audio/StreamResolver.h"
#include "Online/JellyfinSecret.h"
#include "Online/OnlineTypes.h"
#include "Online/ServerAddress.h"
#include "Online/ServerModels.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace sivaro {

// The calls of a Jellyfin account. Each reads the stored login once and uses it for its
// requests and every cover address of the replies. Throws ServerProblem.
class JellyfinRequests {
public:
    struct Session {
        ServerAccount account;
        JellyfinSecret secret;
        bool allowCleartext = false;
    };

    // The MediaBrowser Authorization value; with a token for everything but the login.
    static QByteArray authorization(const std::optional<QString>& token = std::nullopt);

    // The name-and-password login. Throws badCredentials, http(code), notAServer (a reply
    // without a usable token or user id) or network.
    static QCoro::Task<JellyfinSecret> authenticate(QUrl base, QString username, QString password);

    static QCoro::Task<QList<ServerAlbum>> albums(ServerAccount account, AlbumSort sort, bool allowCleartext);
    static QCoro::Task<QList<ServerArtist>> artists(ServerAccount account, bool allowCleartext);
    static QCoro::Task<QList<ServerPlaylist>> playlists(ServerAccount account, bool allowCleartext);
    static QCoro::Task<ServerTrackList> trackList(ServerAccount account, QString id, bool playlist,
                                                  bool allowCleartext);
    static QCoro::Task<QList<ServerAlbum>> artistAlbums(ServerAccount account, QString id, bool allowCleartext);
    static QCoro::Task<ServerSearch> search(ServerAccount account, QString query, bool allowCleartext);
    // The token travels in the Authorization header, never in the address.
    static QCoro::Task<StreamTarget> stream(ServerAccount account, QString songId, bool dataSaver);

    static ServerAlbum album(const Session& session, const QJsonObject& object);
    static ServerArtist artist(const Session& session, const QJsonObject& object);
    static ServerPlaylist playlist(const Session& session, const QJsonObject& object);
    static ServerSong song(const Session& session, const QJsonObject& object);
    static std::optional<QUrl> cover(const Session& session, const QJsonObject& object);
};

}  // namespace sivaro
