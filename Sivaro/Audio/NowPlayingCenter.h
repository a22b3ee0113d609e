#pragma once

#include "Audio/PlaybackControl.h"

#include <QDBusObjectPath>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace sivaro {

class MprisPlayerAdaptor;

// Publishes what the player plays on the session bus as a media player the desktop shows and
// sends its media keys to. Every command answers at once and is carried out afterwards on the
// main thread, so a slow player operation never holds up the desktop's call. Main thread only.
class NowPlayingCenter : public QObject {
    Q_OBJECT

public:
    // The local file of a track's artwork, when there is one.
    using ArtworkLookup = std::function<std::optional<QUrl>(const Track&)>;

    static inline const QString kBusName = QStringLiteral("org.mpris.MediaPlayer2.sivaro");
    static inline const QString kObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");

    // Publishes nothing until the first refresh(). Another bus name serves tests that run beside
    // each other on one bus.
    NowPlayingCenter(PlaybackControl& player, ArtworkLookup artwork, const QString& busName = kBusName,
        QObject* parent = nullptr);
    ~NowPlayingCenter() override;

    // Whether the bus name is ours: false without a session bus or when another process holds it.
    [[nodiscard]] bool registered() const { return registered_; }

    // Publishes the player's current state; the player calls it after every change of state.
    void refresh();

    // What the bus interfaces read.
    [[nodiscard]] QString playbackStatus() const;
    // "None", "Playlist" or "Track", the repeat mode in the bus's words.
    [[nodiscard]] QString loopStatus() const;
    [[nodiscard]] bool shuffle() const;
    [[nodiscard]] QVariantMap metadata() const { return metadata_; }
    [[nodiscard]] qlonglong positionUs() const;
    [[nodiscard]] bool hasCurrent() const { return currentId_.has_value(); }
    [[nodiscard]] bool canSeek() const;
    [[nodiscard]] double volume() const;

    // Commands from the bus; each returns before it acts.
    void play();
    void pause();
    void playPause();
    void stop();
    void next();
    void previous();
    void seekBy(qlonglong offsetUs);
    void setPosition(const QDBusObjectPath& trackId, qlonglong positionUs);
    void setVolume(double volume);
    void setLoopStatus(const QString& status);
    void setShuffle(bool on);
    void openUri(const QString& uri);
    void raise();
    void quit();

    static QDBusObjectPath trackId(const std::optional<QueueEntry>& entry);

signals:
    void raiseRequested();
    void openRequested(const QUrl& file);

private:
    void later(std::function<void()> action);
    QVariantMap buildMetadata(const QueueEntry& entry);
    [[nodiscard]] QVariantMap playerProperties() const;
    void announce(const QVariantMap& changed);
    void announceSeekIfJumped(const std::optional<QueueEntry>& entry);

    PlaybackControl& player_;
    ArtworkLookup artwork_;
    MprisPlayerAdaptor* playerAdaptor_;
    QString busName_;
    bool registered_ = false;

    // The path whose artwork was looked up, and what the look-up found.
    std::optional<QString> artKey_;
    std::optional<QUrl> art_;

    std::optional<QUuid> currentId_;
    QVariantMap metadata_;
    QVariantMap published_;
    bool publishedOnce_ = false;

    // Where the position was at the last refresh: a refresh whose position is far from where
    // playback would have got to since then follows a seek.
    qint64 lastPositionMs_ = 0;
    bool lastPlaying_ = false;
    QElapsedTimer sinceRefresh_;
};

}  // namespace sivaro
