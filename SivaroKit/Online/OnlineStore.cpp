/*
 * Joins the cloud catalogue, the radio directory and the media servers into one service for the
 * interface and the player. Loads pass through state or serverState, which turn a client's answer
 * or failure into a LoadState with display text. The play overloads build Track queues around
 * internal Streams paths, fetch covers and hand the queue to the player. The constructor fills
 * home, favourites, servers and update before it returns, and in preview it leaves m_checker null,
 * which the update methods test. Coroutines that touch the store after a wait hold a QPointer to
 * it, because it may be destroyed meanwhile.
 */
#include "Online/OnlineStore.h"

#include "Audio/Player.h"
#include "Data/L10n.h"
#include "Data/ReferenceDate.h"
#include "Online/CoverCache.h"
#include "Online/PreviewSamples.h"

#include <QSettings>

#include <algorithm>

namespace sivaro {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr qsizetype kMaxFavorites = 100;

bool isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == u"http" || scheme == u"https";
}

// Transport failures get the network text, and whatever else went wrong gets the content text.
QString failureText(const OnlineHTTPError& error)
{
    return L(error.isTransport() ? "online_error_network" : "online_error_content");
}

}  // namespace

// A separate overload rather than a default argument: the member initialisers of Options are not
// usable until the enclosing class is complete.
OnlineStore::OnlineStore(Player* player, bool preview, bool allowCleartext, QObject* parent)
    : OnlineStore(player, preview, allowCleartext, Options{}, parent)
{
}

// Members are built in the header's order, so m_cloud and m_serverClient exist before m_streams
// receives them. Options is taken apart by moves of single fields, so each moved field may be used
// once, while random and limits are merely copied.
OnlineStore::OnlineStore(Player* player, bool preview, bool allowCleartext, Options options, QObject* parent)
    : OnlineService(parent),
      m_player(player),
      m_radio(allowCleartext, std::move(options.radioDirectory), options.random),
      m_serverClient(allowCleartext, preview),
      m_allowCleartext(allowCleartext),
      m_previewMode(preview),
      m_streams(std::make_shared<Streams>(m_cloud, &m_serverClient, allowCleartext, std::move(options.clock)))
{
    OnlineHTTP::setLimits(options.limits);
    setHome(LoadState<CloudHome>::loading());

    Stations favorites = preview ? Stations{PreviewSamples::storeStation()} : m_favoritesFile.read();
    // Stations the cleartext rule refuses are dropped in memory alone. The file keeps them until
    // the next toggleFavorite, which writes the list without them.
    favorites.removeIf([this](const RadioStation& station) { return !isSecure(station.streamUrl); });
    setRadioFavorites(std::move(favorites));

    if (preview)
        setServers({PreviewSamples::storeAccount()});
    else
        refreshServers();

    if (preview) {
        setUpdate(UpdateInfo{});
        setHome(LoadState<CloudHome>::ok(PreviewSamples::storeHome()));
        return;
    }
    m_checker = std::make_unique<UpdateChecker>(m_cloud, std::move(options.checker));
    // A cached configuration gates from the first moment, without a pause or a report.
    setUpdate(m_checker->makeInfo());
    // The callback holds the store weakly, so a report that comes after its destruction does
    // nothing. It is attached after the first setUpdate, and from then on reports go through
    // assignUpdate.
    m_checker->onChange = [self = QPointer<OnlineStore>(this)](const UpdateInfo& info) {
        if (self)
            self->assignUpdate(info);
    };
}

OnlineStore::~OnlineStore() = default;

// Cleartext is allowed here, so the address filter in the constructor keeps the sample station
// whatever its scheme.
std::unique_ptr<OnlineStore> OnlineStore::preview()
{
    return std::make_unique<OnlineStore>(nullptr, true, true);
}

bool OnlineStore::isSecure(const QUrl& url) const
{
    return m_allowCleartext || url.scheme().toLower() == u"https";
}

bool OnlineStore::isPlayableStation(const RadioStation& station) const
{
    // With cleartext allowed the secure rule lets any scheme through, and a station address of
    // another kind would be opened as a local file.
    return isWebAddress(station.streamUrl) && isSecure(station.streamUrl);
}

// The single way in for updates after construction. The new value is stored first, so the player's
// and the callback's listeners already see it, and playback is paused before onUpdateChange runs.
// An unchanged value is reported again, and a player that is already paused is left alone.
void OnlineStore::assignUpdate(const UpdateInfo& info)
{
    setUpdate(info);
    Player* player = m_player.data();
    if (update().level == UpdateInfo::Level::required && player && player->isPlaying()) {
        player->setPlaying(false);
        player->stopEngineSoon();
    }
    if (onUpdateChange)
        onUpdateChange(update());
}

QCoro::Task<> OnlineStore::refreshUpdate()
{
    if (!m_checker)
        co_return;
    const QPointer<OnlineStore> self(this);
    // False leaves the checker's throttle in force; checkForUpdate passes true instead. The result
    // is read back with makeInfo, and self is tested first because m_checker belongs to the store.
    co_await m_checker->check(false);
    if (self)
        assignUpdate(m_checker->makeInfo());
}

QCoro::Task<> OnlineStore::checkForUpdate()
{
    if (!m_checker)
        co_return;
    const QPointer<OnlineStore> self(this);
    co_await m_checker->check(true);
    if (self)
        assignUpdate(m_checker->makeInfo());
}

// The operation is taken by value, so it and the arguments its lambda captured live in this
// coroutine's frame across the wait. In preview it is never called. After the wait only locals are
// read.
template <typename T>
QCoro::Task<LoadState<T>> OnlineStore::state(std::function<QCoro::Task<OnlineResult<T>>()> operation) const
{
    if (m_previewMode)
        co_return LoadState<T>::failed(L("online_error_preview"));
    OnlineResult<T> result = co_await operation();
    if (!result)
        co_return LoadState<T>::failed(failureText(result.error()));
    co_return LoadState<T>::ok(std::move(result).value());
}

// The counterpart of state for a client that reports failure by throwing. A ServerProblem of
// whichever kind becomes the content text; another exception type passes on to the awaiting
// caller.
template <typename T>
QCoro::Task<LoadState<T>> OnlineStore::serverState(std::function<QCoro::Task<T>()> operation) const
{
    if (m_previewMode)
        co_return LoadState<T>::failed(L("online_error_preview"));
    try {
        co_return LoadState<T>::ok(co_await operation());
    } catch (const ServerProblem&) {
        co_return LoadState<T>::failed(L("online_error_content"));
    }
}

QCoro::Task<> OnlineStore::loadHome(bool force)
{
    // m_homeLoaded is set by a successful load alone, so an unforced call after a failure fetches
    // again, and so does one made while the first load is still out.
    if (m_previewMode || (!force && m_homeLoaded))
        co_return;
    setHome(LoadState<CloudHome>::loading());
    // With two overlapping loads the first holds 1, the second holds 2 and the counter reads 2.
    // The first then returns without touching home or m_homeLoaded, even if it answers last.
    const quint64 generation = ++m_homeGeneration;
    const QPointer<OnlineStore> self(this);
    LoadState<CloudHome> loaded = co_await state<CloudHome>([this] { return m_cloud.home(); });
    // A retry while an earlier load is still out supersedes it: the earlier answer, however
    // late, never replaces the newer one.
    if (!self || generation != m_homeGeneration)
        co_return;
    if (loaded.isOk())
        m_homeLoaded = true;
    setHome(std::move(loaded));
}

QCoro::Task<LoadState<CloudCollection>> OnlineStore::collection(QString slug)
{
    return state<CloudCollection>([this, slug] { return m_cloud.collection(slug); });
}

QCoro::Task<LoadState<CloudSearch>> OnlineStore::search(QString text)
{
    return state<CloudSearch>([this, text] { return m_cloud.search(text); });
}

QCoro::Task<LoadState<OnlineService::Stations>> OnlineStore::radioVietnam()
{
    return state<Stations>([this] { return m_radio.vietnam(); });
}

// Spells out the directory route itself: the list holds path segments in order, the second
// argument the query pairs.
QCoro::Task<LoadState<OnlineService::Stations>> OnlineStore::radioPopular()
{
    return state<Stations>(
        [this] { return m_radio.fetch({u"stations"_s, u"topvote"_s, u"30"_s}, {{u"hidebroken"_s, u"true"_s}}); });
}

QCoro::Task<LoadState<OnlineService::Stations>> OnlineStore::radio(RadioGenre genre)
{
    return state<Stations>([this, genre] { return m_radio.genre(genre); });
}

QCoro::Task<LoadState<OnlineService::Stations>> OnlineStore::radioSearch(QString text)
{
    return state<Stations>([this, text] { return m_radio.search(text); });
}

QCoro::Task<LoadState<QList<ServerAlbum>>> OnlineStore::albums(ServerAccount account, AlbumSort sort)
{
    return serverState<QList<ServerAlbum>>([this, account, sort] { return m_serverClient.albums(account, sort); });
}

QCoro::Task<LoadState<QList<ServerArtist>>> OnlineStore::artists(ServerAccount account)
{
    return serverState<QList<ServerArtist>>([this, account] { return m_serverClient.artists(account); });
}

QCoro::Task<LoadState<QList<ServerPlaylist>>> OnlineStore::playlists(ServerAccount account)
{
    return serverState<QList<ServerPlaylist>>([this, account] { return m_serverClient.playlists(account); });
}

// Albums and playlists share trackList; the last argument is false for an album and true for a
// playlist.
QCoro::Task<LoadState<ServerTrackList>> OnlineStore::album(ServerAccount account, QString id)
{
    return serverState<ServerTrackList>([this, account, id] { return m_serverClient.trackList(account, id, false); });
}

QCoro::Task<LoadState<QList<ServerAlbum>>> OnlineStore::artistAlbums(ServerAccount account, QString id)
{
    return serverState<QList<ServerAlbum>>([this, account, id] { return m_serverClient.artistAlbums(account, id); });
}

QCoro::Task<LoadState<ServerTrackList>> OnlineStore::playlist(ServerAccount account, QString id)
{
    return serverState<ServerTrackList>([this, account, id] { return m_serverClient.trackList(account, id, true); });
}

QCoro::Task<LoadState<ServerSearch>> OnlineStore::search(ServerAccount account, QString query)
{
    return serverState<ServerSearch>([this, account, query] { return m_serverClient.search(account, query); });
}

// The limit applies to additions: with 100 favourites, adding one makes 101, the last entry is
// dropped and 100 are stored. Removing a station skips that branch. The file is written last, so
// it receives the trimmed list.
void OnlineStore::toggleFavorite(const RadioStation& station)
{
    if (!isPlayableStation(station))
        return;
    Stations favorites = radioFavorites();
    const bool inserted = toggledIn(favorites, station);
    setRadioFavorites(favorites);
    if (inserted && favorites.size() > kMaxFavorites) {
        favorites.removeLast();
        setRadioFavorites(favorites);
    }
    m_favoritesFile.write(favorites);
}

bool OnlineStore::dataSaver() const
{
    return m_serverClient.dataSaver();
}

// The client is switched before the signal goes out, so a listener that calls dataSaver() reads
// the new value. The signal is sent even if nothing changed.
void OnlineStore::setDataSaver(bool on)
{
    m_serverClient.setDataSaver(on);
    QSettings().setValue(QLatin1StringView(ServerClient::dataSaverKey), on);
    emit dataSaverChanged();
}

// Rebuilds the visible list from the client's accounts. An account refused by isSecure is hidden
// here but not removed from the client.
void OnlineStore::refreshServers()
{
    QList<ServerAccount> accounts = m_serverClient.accounts();
    accounts.removeIf([this](const ServerAccount& account) { return !isSecure(account.baseUrl); });
    setServers(std::move(accounts));
}

QCoro::Task<OnlineService::AddServerResult> OnlineStore::addServer(ServerType type, QString name, QString url,
                                                                   QString username, QString password,
                                                                   bool allowCleartext)
{
    if (m_previewMode)
        co_return ServerProblem::of(ServerProblem::Kind::network);
    const QPointer<OnlineStore> self(this);
    // Cleartext needs both the caller's consent for this server and the store's own permission;
    // either one being false forbids it.
    AddServerResult result = co_await m_serverClient.add(type, name, url, username, password,
                                                         allowCleartext && m_allowCleartext);
    // The list is refreshed after a failure too. If the store is gone the caller still gets the
    // result.
    if (self)
        refreshServers();
    co_return result;
}

void OnlineStore::removeServer(const ServerAccount& account)
{
    // The account leaves the list at once; the task goes on only to delete its secret.
    m_serverClient.remove(account);
    refreshServers();
}

// Does nothing when no player was given or the player has since been destroyed.
void OnlineStore::playTracks(const QList<Track>& tracks, qsizetype start)
{
    if (m_player)
        m_player->play(tracks, start);
}

void OnlineStore::cacheArt(const QList<Track>& tracks) const
{
    if (m_previewMode)
        return;
    // A track without an address or without a key is skipped, since the fetch needs both.
    for (const Track& track : tracks) {
        if (track.artworkURL && track.artworkKey)
            CoverCache::fetch(*track.artworkURL, *track.artworkKey, false);
    }
}

// An out-of-range start falls back to the first track: with 5 tracks, 7 and -1 both give 0. The
// server overload clamps instead, so there 7 gives 4.
void OnlineStore::play(const QList<CloudTrack>& tracks, qsizetype startAt)
{
    if (tracks.isEmpty())
        return;
    const qsizetype start = startAt >= 0 && startAt < tracks.size() ? startAt : 0;
    QList<Track> queue;
    for (const CloudTrack& track : tracks) {
        queue.append(Track{Streams::cloudPath(track.id), track.title, track.artist.name, u"Sivaro Music"_s,
                           track.durationMs, ReferenceDate::now(), CoverCache::artworkKey(u"cloud", track.id),
                           track.coverUrl});
    }
    cacheArt(queue);
    playTracks(queue, start);
}

void OnlineStore::play(const RadioStation& station)
{
    // HLS stations are refused before anything is queued, fetched or counted.
    if (station.isHls || !isPlayableStation(station))
        return;
    // A station is a queue of one with duration 0, having no known length.
    const QList<Track> queue{Track{Streams::stationPath(station), station.name, station.country, u"Radio"_s, 0,
                                   ReferenceDate::now(), CoverCache::artworkKey(u"radio", station.uuid),
                                   station.faviconUrl}};
    cacheArt(queue);
    playTracks(queue, 0);
    // The click is reported to the directory once the station has been handed to the player;
    // preview sends none.
    if (!m_previewMode)
        m_radio.click(station.uuid);
}

void OnlineStore::play(const ServerAccount& account, const QList<ServerSong>& songs, qsizetype startAt)
{
    if (songs.isEmpty())
        return;
    QList<Track> queue;
    // The artwork key joins account and song ids, so equal song ids on two servers get different
    // keys. As the track holds no artwork address, cacheArt would skip it, and the cover is
    // fetched here instead.
    for (const ServerSong& song : songs) {
        // The cover address carries the server's credentials: it serves the download only and
        // is never kept in the track.
        queue.append(Track{Streams::serverPath(account, song), song.title, song.artist, song.album, song.durationMs,
                           ReferenceDate::now(), CoverCache::artworkKey(u"server", account.id + song.id),
                           std::nullopt});
        if (song.coverUrl && !m_previewMode)
            CoverCache::fetch(*song.coverUrl, *queue.last().artworkKey, true);
    }
    // The early return on an empty list matters here: without it the upper bound would be -1,
    // below the lower bound, which std::clamp does not permit.
    playTracks(queue, std::clamp<qsizetype>(startAt, 0, songs.size() - 1));
}

}  // namespace sivaro
