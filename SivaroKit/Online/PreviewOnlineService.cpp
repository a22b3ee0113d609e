/*
 * Serves the online interface from built-in samples, with no client, player or file behind it.
 * Lists and searches filter m_samples, so the account passed to the server calls has no influence.
 * Favourites, servers and the data saver change in memory and are published through the base
 * class's setters or signal. Playing something merely sends its title or name to onNotice. Home
 * loading alone waits, for a short timer, and therefore guards against the service being destroyed
 * meanwhile.
 */
#include "Online/PreviewOnlineService.h"

#include "Data/L10n.h"
#include "Data/TextHelpers.h"

#include <QCollator>
#include <QPointer>
#include <QUuid>

#include <qcoro/qcorotimer.h>

#include <algorithm>
#include <chrono>

namespace sivaro {

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Folds the text but not the query, so callers must fold the query once beforehand. An empty query
// is contained in every text and therefore matches everything.
bool matches(const QString& text, const QString& foldedQuery)
{
    return foldForSearch(text).contains(foldedQuery);
}

// Keeps the order of the items, so results appear in sample order.
template <typename T, typename Predicate>
QList<T> filtered(const QList<T>& items, Predicate keep)
{
    QList<T> kept;
    std::copy_if(items.begin(), items.end(), std::back_inserter(kept), keep);
    return kept;
}

ServerProblem problem(ServerProblem::Kind kind)
{
    return ServerProblem::of(kind);
}

}  // namespace

// Without a given home the state is loading until loadHome runs. The first Vietnamese sample
// becomes the favourite, so that list must not be empty.
PreviewOnlineService::PreviewOnlineService(UpdateInfo update, std::optional<LoadState<CloudHome>> home,
                                           QObject* parent)
    : OnlineService(parent), m_samples(PreviewSamples::make())
{
    setHome(home.value_or(LoadState<CloudHome>::loading()));
    setRadioFavorites({m_samples.vietnamStations.first()});
    setServers({PreviewSamples::storeAccount()});
    setUpdate(std::move(update));
}

void PreviewOnlineService::notice(const QString& text) const
{
    if (onNotice)
        onNotice(text);
}

// Vietnamese stations come first. Duplicates are not removed, so a station in both lists would
// appear twice in results.
OnlineService::Stations PreviewOnlineService::allStations() const
{
    return m_samples.vietnamStations + m_samples.popularStations;
}

QCoro::Task<> PreviewOnlineService::loadHome(bool force)
{
    // Only a loaded home is kept; a failed or loading one is loaded again even without force.
    if (home().isOk() && !force)
        co_return;
    setHome(LoadState<CloudHome>::loading());
    const QPointer<PreviewOnlineService> self(this);
    // The pause makes the loading state visible before the samples replace it.
    co_await QCoro::sleepFor(150ms);
    if (self)
        setHome(LoadState<CloudHome>::ok(m_samples.home()));
}

QCoro::Task<LoadState<CloudCollection>> PreviewOnlineService::collection(QString slug)
{
    // The slug must match exactly; an unknown one is the case in which this service returns a
    // failed load.
    for (const CloudCollection& sample : m_samples.collections) {
        if (sample.slug == slug)
            co_return LoadState<CloudCollection>::ok(sample);
    }
    co_return LoadState<CloudCollection>::failed(L("online_error_title"));
}

QCoro::Task<LoadState<CloudSearch>> PreviewOnlineService::search(QString text)
{
    const QString query = foldForSearch(text);
    CloudSearch found;
    found.tracks = filtered(m_samples.tracks, [&](const CloudTrack& track) {
        return matches(track.title, query) || matches(track.artist.name, query);
    });
    found.collections = filtered(m_samples.collections, [&](const CloudCollection& collection) {
        // A missing description counts as empty text, which only an empty query matches.
        return matches(collection.title, query) || matches(collection.description.value_or(QString()), query);
    });
    // Artists have no sample list of their own here: they are gathered from the tracks, each once,
    // in order of first appearance.
    for (const CloudTrack& track : m_samples.tracks) {
        if (matches(track.artist.name, query) && !found.artists.contains(track.artist))
            found.artists.append(track.artist);
    }
    co_return LoadState<CloudSearch>::ok(std::move(found));
}

void PreviewOnlineService::play(const QList<CloudTrack>& tracks, qsizetype startAt)
{
    if (tracks.isEmpty())
        return;
    // An index outside the list falls back to the first track; the early return above guarantees
    // there is one.
    notice(tracks.value(startAt, tracks.first()).title);
}

QCoro::Task<LoadState<OnlineService::Stations>> PreviewOnlineService::radioVietnam()
{
    co_return LoadState<Stations>::ok(m_samples.vietnamStations);
}

QCoro::Task<LoadState<OnlineService::Stations>> PreviewOnlineService::radioPopular()
{
    co_return LoadState<Stations>::ok(m_samples.popularStations);
}

QCoro::Task<LoadState<OnlineService::Stations>> PreviewOnlineService::radio(RadioGenre genre)
{
    // The genre must equal a whole tag. radioSearch looks inside tags instead, so "pop" there also
    // finds "synthpop".
    const QString tag = id(genre);
    co_return LoadState<Stations>::ok(
        filtered(allStations(), [&](const RadioStation& station) { return station.tags.contains(tag); }));
}

QCoro::Task<LoadState<OnlineService::Stations>> PreviewOnlineService::radioSearch(QString text)
{
    const QString query = foldForSearch(text);
    co_return LoadState<Stations>::ok(filtered(allStations(), [&](const RadioStation& station) {
        return matches(station.name, query) || matches(station.country, query)
               || std::any_of(station.tags.begin(), station.tags.end(),
                              [&](const QString& tag) { return matches(tag, query); });
    }));
}

// Unlike the store's version, this one applies no address check and no limit, and writes no file.
void PreviewOnlineService::toggleFavorite(const RadioStation& station)
{
    Stations favorites = radioFavorites();
    toggledIn(favorites, station);
    setRadioFavorites(std::move(favorites));
}

void PreviewOnlineService::play(const RadioStation& station)
{
    notice(station.name);
}

void PreviewOnlineService::setDataSaver(bool on)
{
    m_dataSaver = on;
    emit dataSaverChanged();
}

QCoro::Task<OnlineService::AddServerResult> PreviewOnlineService::addServer(ServerType type, QString name, QString url,
                                                                            QString username, QString password,
                                                                            bool allowCleartext)
{
    const QString typed = url.trimmed();
    const QUrl address(typed, QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    // The checks run in a fixed order, and the first that fails decides the answer: an http
    // address without consent and with an empty password reports cleartext, not badCredentials.
    // Text without a scheme is an invalidUrl.
    if (typed.isEmpty() || !address.isValid() || (scheme != u"https" && scheme != u"http")
        || address.host().isEmpty())
        co_return problem(ServerProblem::Kind::invalidUrl);
    if (scheme == u"http" && !allowCleartext)
        co_return problem(ServerProblem::Kind::cleartext);
    // A user name of spaces counts as missing, whereas the password is tested as typed. The
    // password is not put into the account.
    if (username.trimmed().isEmpty() || password.isEmpty())
        co_return problem(ServerProblem::Kind::badCredentials);
    const QString trimmedName = name.trimmed();
    // Each call makes a fresh id, so adding the same address twice gives two accounts that
    // removeServer can tell apart. A blank name is replaced by the host.
    const ServerAccount account{QUuid::createUuid().toString(QUuid::WithoutBraces), type,
                                trimmedName.isEmpty() ? address.host() : trimmedName, address, username.trimmed()};
    setServers(servers() + QList<ServerAccount>{account});
    co_return account;
}

void PreviewOnlineService::removeServer(const ServerAccount& account)
{
    setServers(filtered(servers(), [&](const ServerAccount& known) { return known.id != account.id; }));
}

QCoro::Task<LoadState<QList<ServerAlbum>>> PreviewOnlineService::albums(ServerAccount account, AlbumSort sort)
{
    (void)account;
    QList<ServerAlbum> sorted = m_samples.albums;
    // Newest sorts by falling year, with a missing year counted as 0: 2019, none, 2021 becomes
    // 2021, 2019, none. Equal years keep their sample order. Frequent has no branch and returns
    // the samples as they stand.
    if (sort == AlbumSort::newest) {
        std::stable_sort(sorted.begin(), sorted.end(), [](const ServerAlbum& a, const ServerAlbum& b) {
            return a.year.value_or(0) > b.year.value_or(0);
        });
    } else if (sort == AlbumSort::alphabetical) {
        // The collator compares by the locale's rules and ignores case, where a plain string
        // comparison would put "Zebra" before "apple".
        QCollator collator;
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        std::stable_sort(sorted.begin(), sorted.end(), [&](const ServerAlbum& a, const ServerAlbum& b) {
            return collator.compare(a.title, b.title) < 0;
        });
    }
    co_return LoadState<QList<ServerAlbum>>::ok(std::move(sorted));
}

QCoro::Task<LoadState<QList<ServerArtist>>> PreviewOnlineService::artists(ServerAccount account)
{
    (void)account;
    co_return LoadState<QList<ServerArtist>>::ok(m_samples.artists);
}

QCoro::Task<LoadState<QList<ServerPlaylist>>> PreviewOnlineService::playlists(ServerAccount account)
{
    (void)account;
    co_return LoadState<QList<ServerPlaylist>>::ok(m_samples.playlists);
}

QCoro::Task<LoadState<ServerTrackList>> PreviewOnlineService::album(ServerAccount account, QString id)
{
    (void)account;
    for (const ServerAlbum& sample : m_samples.albums) {
        if (sample.id == id) {
            co_return LoadState<ServerTrackList>::ok(ServerTrackList{
                id, sample.title, sample.artist, sample.coverUrl,
                filtered(m_samples.songs, [&](const ServerSong& song) { return song.album == sample.title; })});
        }
    }
    // An unknown id still succeeds, with a placeholder title and no songs.
    co_return LoadState<ServerTrackList>::ok(ServerTrackList{id, L("data_unknown_album"), std::nullopt, std::nullopt, {}});
}

QCoro::Task<LoadState<QList<ServerAlbum>>> PreviewOnlineService::artistAlbums(ServerAccount account, QString id)
{
    (void)account;
    QList<ServerAlbum> albums;
    for (const ServerArtist& sample : m_samples.artists) {
        // The id leads to the artist's name, and albums are matched by that name. An unknown id
        // gives an empty list, not a failure.
        if (sample.id == id)
            albums = filtered(m_samples.albums, [&](const ServerAlbum& album) { return album.artist == sample.name; });
    }
    co_return LoadState<QList<ServerAlbum>>::ok(std::move(albums));
}

QCoro::Task<LoadState<ServerTrackList>> PreviewOnlineService::playlist(ServerAccount account, QString id)
{
    (void)account;
    // The general playlist label stands in when no sample has this id. Each playlist, known or
    // not, returns all sample songs.
    QString title = L("online_kind_playlist");
    for (const ServerPlaylist& sample : m_samples.playlists) {
        if (sample.id == id)
            title = sample.name;
    }
    co_return LoadState<ServerTrackList>::ok(ServerTrackList{id, title, std::nullopt, std::nullopt, m_samples.songs});
}

QCoro::Task<LoadState<ServerSearch>> PreviewOnlineService::search(ServerAccount account, QString query)
{
    (void)account;
    // Folded once here, as matches expects; the three filters share the result.
    const QString folded = foldForSearch(query);
    ServerSearch found;
    found.albums = filtered(m_samples.albums, [&](const ServerAlbum& album) {
        return matches(album.title, folded) || matches(album.artist, folded);
    });
    found.artists = filtered(m_samples.artists, [&](const ServerArtist& artist) { return matches(artist.name, folded); });
    found.tracks = filtered(m_samples.songs, [&](const ServerSong& song) {
        return matches(song.title, folded) || matches(song.artist, folded) || matches(song.album, folded);
    });
    co_return LoadState<ServerSearch>::ok(std::move(found));
}

void PreviewOnlineService::play(const ServerAccount& account, const QList<ServerSong>& songs, qsizetype startAt)
{
    (void)account;
    // An index outside the list, and so an empty list too, sends no notice, while the catalogue
    // overload falls back to its first track.
    if (startAt >= 0 && startAt < songs.size())
        notice(songs[startAt].title);
}

QCoro::Task<> PreviewOnlineService::checkForUpdate()
{
    // Makes the function a coroutine that finishes at once; the update given at construction
    // stays.
    co_return;
}

}  // namespace sivaro
