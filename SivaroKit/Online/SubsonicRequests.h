#pragma once

#include "Audio/StreamResolver.h"
#include "Online/OnlineTypes.h"
#include "Online/ServerAddress.h"
#include "Online/ServerModels.h"

#include <QJsonObject>
#include <QString>

#include <qcoro/qcorotask.h>

namespace sivaro {

// The calls of a Subsonic account. Each reads the password from the secret service once and
// uses it for its request and every cover address of the reply. Throws ServerProblem.
class SubsonicRequests {
public:
    // What a call knows once the password is read.
    struct Session {
        ServerAccount account;
        QString password;
        bool allowCleartext = false;
    };

    // The login check, with the password as typed.
    static QCoro::Task<> ping(ServerAccount account, QString password, bool allowCleartext);

    static QCoro::Task<QList<ServerAlbum>> albums(ServerAccount account, AlbumSort sort, bool allowCleartext);
    static QCoro::Task<QList<ServerArtist>> artists(ServerAccount account, bool allowCleartext);
    static QCoro::Task<QList<ServerPlaylist>> playlists(ServerAccount account, bool allowCleartext);
    static QCoro::Task<ServerTrackList> trackList(ServerAccount account, QString id, bool playlist,
                                                  bool allowCleartext);
    static QCoro::Task<QList<ServerAlbum>> artistAlbums(ServerAccount account, QString id, bool allowCleartext);
    static QCoro::Task<ServerSearch> search(ServerAccount account, QString query, bool allowCleartext);
    // The raw file, or MP3 at 192 kbit/s with the data saver; no headers.
    static QCoro::Task<StreamTarget> stream(ServerAccount account, QString songId, bool dataSaver);

    // The inner object of an "ok" reply; otherwise notAServer, badCredentials or api(code).
    static QJsonObject body(const QJsonObject& reply);

    // An address of `method` with fresh authentication items, then `args`.
    static std::optional<QUrl> address(const Session& session, const QString& method, const ServerQuery& args);

    static ServerAlbum album(const Session& session, const QJsonObject& object);
    static ServerArtist artist(const Session& session, const QJsonObject& object);
    static ServerPlaylist playlist(const Session& session, const QJsonObject& object);
    static ServerSong song(const Session& session, const QJsonObject& object);
    static std::optional<QUrl> cover(const Session& session, const QJsonObject& object);
};

}  // namespace sivaro
