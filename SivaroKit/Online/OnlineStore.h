#pragma once

#include "Data/Track.h"
#include "Online/CloudClient.h"
#include "Online/OnlineHTTP.h"
#include "Online/OnlineService.h"
#include "Online/RadioClient.h"
#include "Online/RadioDirectory.h"
#include "Online/RadioFavorites.h"
#include "Online/ServerClient.h"
#include "Online/Streams.h"
#include "Online/UpdateChecker.h"

#include <QPointer>
#include <QRandomGenerator>

#include <functional>
#include <memory>

namespace sivaro {

class Player;

// The application's online back end: the catalogue, the radio directory and the user's media
// servers behind the one service protocol, the stream resolver the player uses for internal
// track paths, the radio favourites file, the covers of played items and the update gate,
// which pauses playback whenever an update becomes required. Main thread only.
class OnlineStore final : public OnlineService {
    Q_OBJECT

public:
    // Where the store's clients reach out; tests point them at loopback peers.
    struct Options {
        RadioDirectory radioDirectory = RadioDirectory::product();
        OnlineHTTP::Limits limits = {};
        UpdateChecker::Options checker = {};
        Streams::Clock clock = {};
        QRandomGenerator* random = QRandomGenerator::global();
    };

    // `player` is held weakly and may be absent. Preview mode serves one sample of each kind,
    // fails every load with the preview text and reaches no service.
    OnlineStore(Player* player, bool preview, bool allowCleartext, Options options, QObject* parent = nullptr);
    OnlineStore(Player* player, bool preview, bool allowCleartext, QObject* parent = nullptr);
    ~OnlineStore() override;

    // A new preview store, without player.
    static std::unique_ptr<OnlineStore> preview();

    // Called after every assignment of `update`.
    std::function<void(const UpdateInfo&)> onUpdateChange;

    const std::shared_ptr<Streams>& streams() const { return m_streams; }
    bool previewMode() const { return m_previewMode; }
    bool homeLoaded() const { return m_homeLoaded; }

    // An update check as the throttle allows; the application runs one at start.
    QCoro::Task<> refreshUpdate();
    QCoro::Task<> checkForUpdate() override;

    QCoro::Task<> loadHome(bool force) override;
    QCoro::Task<LoadState<CloudCollection>> collection(QString slug) override;
    QCoro::Task<LoadState<CloudSearch>> search(QString text) override;
    // A start outside the list starts at the first track.
    void play(const QList<CloudTrack>& tracks, qsizetype startAt) override;

    QCoro::Task<LoadState<Stations>> radioVietnam() override;
    QCoro::Task<LoadState<Stations>> radioPopular() override;
    QCoro::Task<LoadState<Stations>> radio(RadioGenre genre) override;
    QCoro::Task<LoadState<Stations>> radioSearch(QString text) override;
    // Refused for a station whose address the store would not play; writes the whole list.
    void toggleFavorite(const RadioStation& station) override;
    void play(const RadioStation& station) override;

    bool dataSaver() const override;
    // Kept in the settings as "serverDataSaver".
    void setDataSaver(bool on) override;
    QCoro::Task<AddServerResult> addServer(ServerType type, QString name, QString url, QString username,
                                           QString password, bool allowCleartext) override;
    void removeServer(const ServerAccount& account) override;
    QCoro::Task<LoadState<QList<ServerAlbum>>> albums(ServerAccount account, AlbumSort sort) override;
    QCoro::Task<LoadState<QList<ServerArtist>>> artists(ServerAccount account) override;
    QCoro::Task<LoadState<QList<ServerPlaylist>>> playlists(ServerAccount account) override;
    QCoro::Task<LoadState<ServerTrackList>> album(ServerAccount account, QString id) override;
    QCoro::Task<LoadState<QList<ServerAlbum>>> artistAlbums(ServerAccount account, QString id) override;
    QCoro::Task<LoadState<ServerTrackList>> playlist(ServerAccount account, QString id) override;
    QCoro::Task<LoadState<ServerSearch>> search(ServerAccount account, QString query) override;
    // The start is clamped into the list.
    void play(const ServerAccount& account, const QList<ServerSong>& songs, qsizetype startAt) override;

private:
    template <typename T>
    QCoro::Task<LoadState<T>> state(std::function<QCoro::Task<OnlineResult<T>>()> operation) const;
    template <typename T>
    QCoro::Task<LoadState<T>> serverState(std::function<QCoro::Task<T>()> operation) const;

    // Plain http only when cleartext is allowed; never an address without a scheme.
    bool isSecure(const QUrl& url) const;
    bool isPlayableStation(const RadioStation& station) const;
    void assignUpdate(const UpdateInfo& info);
    void refreshServers();
    void playTracks(const QList<Track>& tracks, qsizetype start);
    void cacheArt(const QList<Track>& tracks) const;

    QPointer<Player> m_player;
    CloudClient m_cloud;
    RadioClient m_radio;
    ServerClient m_serverClient;
    bool m_allowCleartext;
    std::unique_ptr<UpdateChecker> m_checker;
    bool m_previewMode;
    std::shared_ptr<Streams> m_streams;
    bool m_homeLoaded = false;
    // Bumped by every home load; only the newest one stores its answer.
    quint64 m_homeGeneration = 0;
    RadioFavorites m_favoritesFile;
};

}  // namespace sivaro
