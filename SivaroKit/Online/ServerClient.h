#pragma once

#include "Audio/StreamResolver.h"
#include "Online/OnlineHTTP.h"
#include "Online/OnlineTypes.h"
#include "Online/ServerModels.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <variant>

namespace sivaro {

// The user's own media servers: the account list and its file, adding and removing accounts
// (with a login check and the secret stored in the desktop's secret service), the browse calls
// of both protocols and the stream address of a "sivaro-server://" path. Browse calls and
// streamURL throw ServerProblem. Main thread only.
class ServerClient : public QObject {
    Q_OBJECT

public:
    static constexpr auto fileName = "servers.json";
    static constexpr auto dataSaverKey = "serverDataSaver";
    static constexpr auto pathScheme = "sivaro-server";

    // `preview` reads neither the file nor the settings, and writes nothing.
    ServerClient(bool allowCleartext, bool preview, QObject* parent = nullptr);

    bool allowCleartext() const { return m_allowCleartext; }
    const QList<ServerAccount>& accounts() const { return m_accounts; }
    bool dataSaver() const { return m_dataSaver; }
    void setDataSaver(bool on) { m_dataSaver = on; }

    // The base URL of a typed address; throws invalidUrl or cleartext.
    static QUrl normalise(const QString& typed, bool allowCleartext);
    static bool isPrivateHost(const QString& host);

    // Never throws: the new account, or why there is none. On failure nothing was added,
    // written or left in the secret service.
    QCoro::Task<std::variant<ServerAccount, ServerProblem>> add(ServerType type, QString name, QString url,
                                                                  QString username, QString password,
                                                                  bool allowCleartext);
    // Drops the account from the list and the file at once, then deletes its secret; the task
    // ends when the secret service has answered (its outcome is not reported).
    QCoro::Task<> remove(ServerAccount account);

    QCoro::Task<StreamTarget> streamURL(QString path);

    QCoro::Task<QList<ServerAlbum>> albums(ServerAccount account, AlbumSort sort) const;
    QCoro::Task<QList<ServerArtist>> artists(ServerAccount account) const;
    QCoro::Task<QList<ServerPlaylist>> playlists(ServerAccount account) const;
    QCoro::Task<ServerTrackList> trackList(ServerAccount account, QString id, bool playlist) const;
    QCoro::Task<QList<ServerAlbum>> artistAlbums(ServerAccount account, QString id) const;
    QCoro::Task<ServerSearch> search(ServerAccount account, QString query) const;

    // The JSON request both protocols share: the cleartext guard, same-origin redirects only,
    // a JSON object or the ServerProblem of the failure.
    static QCoro::Task<QJsonObject> get(QUrl url, OnlineHTTP::Headers headers, bool allowCleartext);
    // 401 and 403 badCredentials, other statuses http(code), everything else network.
    static ServerProblem problemOf(const OnlineHTTPError& error);

private:
    void load();
    void write();

    bool m_allowCleartext;
    bool m_preview;
    bool m_dataSaver = false;
    // The file held elements that could not be read: they are kept aside before the first rewrite.
    bool m_keepDamagedFile = false;
    QList<ServerAccount> m_accounts;
};

}  // namespace sivaro
