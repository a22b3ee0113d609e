#include "Audio/NowPlayingCenter.h"

#include "Audio/MprisPlayerAdaptor.h"
#include "Audio/MprisRootAdaptor.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QPointer>

#include <cmath>
#include <limits>

namespace sivaro {

namespace {

const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

QString loopName(RepeatMode mode)
{
    switch (mode) {
    case RepeatMode::off:
        break;
    case RepeatMode::all:
        return QStringLiteral("Playlist");
    case RepeatMode::one:
        return QStringLiteral("Track");
    }
    return QStringLiteral("None");
}

// Farther than this from where playback would have got to since the last refresh is a seek,
// not the player's polling catching up.
constexpr qint64 kSeekToleranceMs = 1000;

// What the bus may show of a track's address: a local file as its URL, an internal path as it
// is, a web address without the credentials, query or fragment that may carry a token.
QString shownAddress(const Track& track)
{
    const QUrl url = track.url();
    if (url.isLocalFile())
        return url.toString(QUrl::FullyEncoded);
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return url.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment)
            .toString(QUrl::FullyEncoded);
    return track.path;
}

}  // namespace

NowPlayingCenter::NowPlayingCenter(
    PlaybackControl& player, ArtworkLookup artwork, const QString& busName, QObject* parent)
    : QObject(parent)
    , player_(player)
    , artwork_(std::move(artwork))
    , playerAdaptor_(new MprisPlayerAdaptor(this))
    , busName_(busName)
{
    new MprisRootAdaptor(this);
    // The player tells of volume, repeat and shuffle changes only through its notifier, not its
    // state callback.
    connect(&player_.changes(), &PlaybackNotifier::volumeChanged, this, &NowPlayingCenter::refresh);
    connect(&player_.changes(), &PlaybackNotifier::queueChanged, this, &NowPlayingCenter::refresh);
    metadata_.insert(QStringLiteral("mpris:trackid"), QVariant::fromValue(trackId(std::nullopt)));
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected() && bus.registerObject(kObjectPath, this))
        registered_ = bus.registerService(busName_);
}

NowPlayingCenter::~NowPlayingCenter()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (registered_)
        bus.unregisterService(busName_);
    bus.unregisterObject(kObjectPath);
}

QDBusObjectPath NowPlayingCenter::trackId(const std::optional<QueueEntry>& entry)
{
    if (!entry)
        return QDBusObjectPath(QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack"));
    return QDBusObjectPath(QStringLiteral("/org/sivaro/track/") + QString::fromLatin1(entry->id.toRfc4122().toHex()));
}

void NowPlayingCenter::refresh()
{
    const std::optional<QueueEntry> entry = player_.currentEntry();
    if (entry) {
        if (!artKey_ || *artKey_ != entry->track.path) {
            artKey_ = entry->track.path;
            art_ = artwork_ ? artwork_(entry->track) : std::nullopt;
        }
        metadata_ = buildMetadata(*entry);
    } else {
        metadata_ = {{QStringLiteral("mpris:trackid"), QVariant::fromValue(trackId(std::nullopt))}};
    }
    announceSeekIfJumped(entry);
    currentId_ = entry ? std::optional<QUuid>(entry->id) : std::nullopt;

    const QVariantMap properties = playerProperties();
    QVariantMap changed;
    for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
        if (!publishedOnce_ || published_.value(it.key()) != it.value())
            changed.insert(it.key(), it.value());
    }
    published_ = properties;
    publishedOnce_ = true;
    announce(changed);
}

void NowPlayingCenter::announceSeekIfJumped(const std::optional<QueueEntry>& entry)
{
    const qint64 position = entry ? player_.positionMs() : 0;
    const bool sameEntry = entry && currentId_ && *currentId_ == entry->id;
    if (sameEntry) {
        const qint64 expected = lastPositionMs_ + (lastPlaying_ ? sinceRefresh_.elapsed() : 0);
        if (std::abs(position - expected) > kSeekToleranceMs)
            emit playerAdaptor_->Seeked(position * 1000);
    }
    lastPositionMs_ = position;
    lastPlaying_ = entry && player_.isPlaying();
    sinceRefresh_.start();
}

QVariantMap NowPlayingCenter::buildMetadata(const QueueEntry& entry)
{
    const Track& track = entry.track;
    QVariantMap map{
        {QStringLiteral("mpris:trackid"), QVariant::fromValue(trackId(entry))},
        {QStringLiteral("xesam:title"), track.title},
        {QStringLiteral("xesam:album"), track.album},
        {QStringLiteral("xesam:artist"), QStringList{track.artist}},
        {QStringLiteral("xesam:url"), shownAddress(track)},
    };
    // A stream has no length to show.
    if (track.durationMs > 0)
        map.insert(QStringLiteral("mpris:length"), qlonglong(track.durationMs) * 1000);
    if (art_)
        map.insert(QStringLiteral("mpris:artUrl"), art_->toString(QUrl::FullyEncoded));
    return map;
}

QVariantMap NowPlayingCenter::playerProperties() const
{
    return {
        {QStringLiteral("PlaybackStatus"), playbackStatus()},
        {QStringLiteral("LoopStatus"), loopStatus()},
        {QStringLiteral("Shuffle"), shuffle()},
        {QStringLiteral("Metadata"), metadata_},
        {QStringLiteral("Volume"), volume()},
        {QStringLiteral("CanGoNext"), hasCurrent()},
        {QStringLiteral("CanGoPrevious"), hasCurrent()},
        {QStringLiteral("CanPlay"), hasCurrent()},
        {QStringLiteral("CanPause"), hasCurrent()},
        {QStringLiteral("CanSeek"), canSeek()},
    };
}

void NowPlayingCenter::announce(const QVariantMap& changed)
{
    if (!registered_ || changed.isEmpty())
        return;
    QDBusMessage signal = QDBusMessage::createSignal(
        kObjectPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"));
    signal << kPlayerInterface << changed << QStringList();
    QDBusConnection::sessionBus().send(signal);
}

QString NowPlayingCenter::playbackStatus() const
{
    if (!currentId_)
        return QStringLiteral("Stopped");
    return player_.isPlaying() ? QStringLiteral("Playing") : QStringLiteral("Paused");
}

QString NowPlayingCenter::loopStatus() const { return loopName(player_.queue().repeatMode()); }

bool NowPlayingCenter::shuffle() const { return player_.queue().shuffle(); }

qlonglong NowPlayingCenter::positionUs() const { return currentId_ ? qlonglong(player_.positionMs()) * 1000 : 0; }

bool NowPlayingCenter::canSeek() const { return currentId_ && player_.canSeek(); }

double NowPlayingCenter::volume() const { return player_.volume(); }

void NowPlayingCenter::later(std::function<void()> action)
{
    QMetaObject::invokeMethod(this, std::move(action), Qt::QueuedConnection);
}

void NowPlayingCenter::play()
{
    later([this] { player_.resume(); });
}

void NowPlayingCenter::pause()
{
    later([this] { player_.pause(); });
}

void NowPlayingCenter::playPause()
{
    later([this] { player_.togglePlayPause(); });
}

// Sivaro keeps its place in the queue; stopping is pausing.
void NowPlayingCenter::stop() { pause(); }

void NowPlayingCenter::next()
{
    later([this] { player_.next(); });
}

void NowPlayingCenter::previous()
{
    later([this] { player_.previous(); });
}

void NowPlayingCenter::seekBy(qlonglong offsetUs)
{
    later([this, offsetUs] {
        const std::optional<Track> track = player_.current();
        if (!track)
            return;
        const qint64 target = std::max<qint64>(0, player_.positionMs() + offsetUs / 1000);
        // Seeking past the end moves on, as a desktop's seek bar expects.
        if (track->durationMs > 0 && target > track->durationMs)
            player_.next();
        else
            player_.seek(target);
    });
}

void NowPlayingCenter::setPosition(const QDBusObjectPath& track, qlonglong positionUs)
{
    later([this, track, positionUs] {
        const std::optional<QueueEntry> entry = player_.currentEntry();
        // A position meant for a track that has since been replaced is stale.
        if (!entry || trackId(entry) != track || positionUs < 0)
            return;
        if (entry->track.durationMs > 0 && positionUs > qlonglong(entry->track.durationMs) * 1000)
            return;
        player_.seek(positionUs / 1000);
    });
}

void NowPlayingCenter::setVolume(double volume)
{
    if (!std::isfinite(volume))
        return;
    later([this, volume] { player_.setVolume(std::clamp(volume, 0.0, 1.0)); });
}

void NowPlayingCenter::setLoopStatus(const QString& status)
{
    later([this, status] {
        // The player only cycles through its three modes; a name that is none of them is ignored.
        for (size_t turns = 0; turns < EnumCases<RepeatMode>::all.size() && loopStatus() != status; ++turns)
            player_.cycleRepeat();
    });
}

void NowPlayingCenter::setShuffle(bool on)
{
    later([this, on] {
        if (shuffle() != on)
            player_.toggleShuffle();
    });
}

void NowPlayingCenter::openUri(const QString& uri)
{
    const QUrl url(uri, QUrl::StrictMode);
    if (!url.isValid() || !url.isLocalFile())
        return;
    later([this, url] { emit openRequested(url); });
}

void NowPlayingCenter::raise()
{
    later([this] { emit raiseRequested(); });
}

void NowPlayingCenter::quit()
{
    later([] { QCoreApplication::quit(); });
}

}  // namespace sivaro
