#pragma once

#include "Online/CloudModels.h"
#include "Online/LoadState.h"
#include "Online/OnlineTypes.h"
#include "Online/ServerModels.h"

#include <QList>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <variant>

namespace sivaro {

// The one seam between the online views and a back end. Views read the properties, await the
// loads and call the play operations, nothing else. Every assignment of a property is
// announced after it is made, also when the value did not change, and views re-read on the
// signal. Loads never return `loading` and never throw: a failure is a localised text.
// Main thread only; a load may suspend, and its caller must keep the service alive until it
// returns.
class OnlineService : public QObject {
    Q_OBJECT
    Q_PROPERTY(sivaro::LoadState<sivaro::CloudHome> home READ home NOTIFY homeChanged)
    Q_PROPERTY(QList<sivaro::RadioStation> radioFavorites READ radioFavorites NOTIFY radioFavoritesChanged)
    Q_PROPERTY(QList<sivaro::ServerAccount> servers READ servers NOTIFY serversChanged)
    Q_PROPERTY(sivaro::UpdateInfo update READ update NOTIFY updateChanged)
    Q_PROPERTY(bool dataSaver READ dataSaver WRITE setDataSaver NOTIFY dataSaverChanged)

public:
    using Stations = QList<RadioStation>;
    using AddServerResult = std::variant<ServerAccount, ServerProblem>;

    explicit OnlineService(QObject* parent = nullptr);
    ~OnlineService() override;

    // The catalogue home as last loaded; `loading` until a load has ended.
    const LoadState<CloudHome>& home() const { return m_home; }
    // Unforced, a home that already loaded stays and nothing is asked.
    virtual QCoro::Task<> loadHome(bool force) = 0;
    virtual QCoro::Task<LoadState<CloudCollection>> collection(QString slug) = 0;
    virtual QCoro::Task<LoadState<CloudSearch>> search(QString text) = 0;
    // An empty list does nothing.
    virtual void play(const QList<CloudTrack>& tracks, qsizetype startAt) = 0;

    // Newest first.
    const Stations& radioFavorites() const { return m_radioFavorites; }
    virtual QCoro::Task<LoadState<Stations>> radioVietnam() = 0;
    virtual QCoro::Task<LoadState<Stations>> radioPopular() = 0;
    virtual QCoro::Task<LoadState<Stations>> radio(RadioGenre genre) = 0;
    virtual QCoro::Task<LoadState<Stations>> radioSearch(QString text) = 0;
    // Removes the favourite with the station's uuid, else adds the station at the front.
    virtual void toggleFavorite(const RadioStation& station) = 0;
    virtual void play(const RadioStation& station) = 0;

    // In the order they were added.
    const QList<ServerAccount>& servers() const { return m_servers; }
    virtual bool dataSaver() const = 0;
    virtual void setDataSaver(bool on) = 0;
    // On success the account is already in `servers`.
    virtual QCoro::Task<AddServerResult> addServer(ServerType type, QString name, QString url, QString username,
                                                   QString password, bool allowCleartext) = 0;
    // The account is gone from `servers` when this returns.
    virtual void removeServer(const ServerAccount& account) = 0;
    virtual QCoro::Task<LoadState<QList<ServerAlbum>>> albums(ServerAccount account, AlbumSort sort) = 0;
    virtual QCoro::Task<LoadState<QList<ServerArtist>>> artists(ServerAccount account) = 0;
    virtual QCoro::Task<LoadState<QList<ServerPlaylist>>> playlists(ServerAccount account) = 0;
    virtual QCoro::Task<LoadState<ServerTrackList>> album(ServerAccount account, QString id) = 0;
    virtual QCoro::Task<LoadState<QList<ServerAlbum>>> artistAlbums(ServerAccount account, QString id) = 0;
    virtual QCoro::Task<LoadState<ServerTrackList>> playlist(ServerAccount account, QString id) = 0;
    virtual QCoro::Task<LoadState<ServerSearch>> search(ServerAccount account, QString query) = 0;
    virtual void play(const ServerAccount& account, const QList<ServerSong>& songs, qsizetype startAt) = 0;

    const UpdateInfo& update() const { return m_update; }
    // Asks now, without throttling; `update` reflects the check when it returns.
    virtual QCoro::Task<> checkForUpdate() = 0;

signals:
    void homeChanged();
    void radioFavoritesChanged();
    void serversChanged();
    void updateChanged();
    void dataSaverChanged();

protected:
    // Each assignment is announced, equal or not.
    void setHome(LoadState<CloudHome> home);
    void setRadioFavorites(Stations stations);
    void setServers(QList<ServerAccount> servers);
    void setUpdate(UpdateInfo update);

    // Removes the favourite with the station's uuid, else inserts the station at the front;
    // whether it was inserted.
    static bool toggledIn(Stations& favorites, const RadioStation& station);

private:
    LoadState<CloudHome> m_home;
    Stations m_radioFavorites;
    QList<ServerAccount> m_servers;
    UpdateInfo m_update;
};

}  // namespace sivaro
