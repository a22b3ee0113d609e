#pragma once

#include "Online/OnlineService.h"
#include "Online/PreviewSamples.h"

#include <functional>
#include <optional>

namespace sivaro {

// The online protocol served from a fixed sample catalogue in memory: no network, no files,
// no player. Views are shown and tested against it; where the store would play, this reports
// the item's title through `onNotice`. The application never creates one.
class PreviewOnlineService final : public OnlineService {
    Q_OBJECT

public:
    // `home` starts as given, else `loading`.
    explicit PreviewOnlineService(UpdateInfo update = {}, std::optional<LoadState<CloudHome>> home = std::nullopt,
                                  QObject* parent = nullptr);

    std::function<void(QString)> onNotice;

    const PreviewSamples& samples() const { return m_samples; }

    QCoro::Task<> loadHome(bool force) override;
    QCoro::Task<LoadState<CloudCollection>> collection(QString slug) override;
    QCoro::Task<LoadState<CloudSearch>> search(QString text) override;
    // A start outside the list reports the first track.
    void play(const QList<CloudTrack>& tracks, qsizetype startAt) override;

    QCoro::Task<LoadState<Stations>> radioVietnam() override;
    QCoro::Task<LoadState<Stations>> radioPopular() override;
    QCoro::Task<LoadState<Stations>> radio(RadioGenre genre) override;
    QCoro::Task<LoadState<Stations>> radioSearch(QString text) override;
    // Nothing is written.
    void toggleFavorite(const RadioStation& station) override;
    void play(const RadioStation& station) override;

    bool dataSaver() const override { return m_dataSaver; }
    // Not kept across runs.
    void setDataSaver(bool on) override;
    // Checks the address and the credentials as the real client would, contacts nothing.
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
    // A start outside the list reports nothing.
    void play(const ServerAccount& account, const QList<ServerSong>& songs, qsizetype startAt) override;

    // There is no update source: returns at once.
    QCoro::Task<> checkForUpdate() override;

private:
    void notice(const QString& text) const;
    Stations allStations() const;

    PreviewSamples m_samples;
    bool m_dataSaver = false;
};

}  // namespace sivaro
