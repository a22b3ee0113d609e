/*
 * Carries out the requests of a Subsonic account and turns the JSON replies into the app's own
 * records. A typical call opens a session with the stored password, sends its request through
 * call(), which unwraps the reply with body(), and maps the listed objects with album(), artist(),
 * playlist() or song(). The session stays at hand during the mapping because cover addresses are
 * signed with the same password. Two methods differ: ping() gets its password from the caller, and
 * stream() only builds an address without sending anything.
 */
#include "Online/SubsonicRequests.h"

#include "Online/JsonValues.h"
#include "Online/ServerReplies.h"
#include "Online/ServerClient.h"
#include "Online/ServerSecrets.h"
#include "Online/SubsonicAuth.h"

#include <QJsonArray>

#include <limits>

namespace sivaro {

using namespace Qt::Literals::StringLiterals;

namespace {

using serverReply::number;
using serverReply::records;
using serverReply::text;

// A missing member, or one that is no object, gives an empty object, so chained lookups on an
// incomplete reply need no checks in between.
QJsonObject objectOf(const QJsonObject& object, QLatin1StringView key)
{
    return object.value(key).toObject();
}

QList<QJsonObject> objectsOf(const QJsonObject& object, QLatin1StringView key)
{
    return serverReply::objects(object.value(key));
}

// ServerSecrets::read() does not tell a missing item from a secret service that cannot be reached,
// so both end as "removed" here. The account is taken by reference and must outlive the wait; the
// callers keep it in their own coroutine frames.
QCoro::Task<SubsonicRequests::Session> open(const ServerAccount& account, bool allowCleartext)
{
    auto password = co_await ServerSecrets::read(account.id);
    if (!password)
        throw ServerProblem::of(ServerProblem::Kind::removed);
    co_return SubsonicRequests::Session{account, std::move(*password), allowCleartext};
}

// Callers pass named objects only: temporaries inside an awaited call are destroyed twice by
// the GCC 12 this project builds with.
QCoro::Task<QJsonObject> call(const SubsonicRequests::Session& session, QLatin1StringView method,
                              const ServerQuery& args)
{
    const auto url = SubsonicRequests::address(session, QString(method), args);
    if (!url)
        throw ServerProblem::of(ServerProblem::Kind::notAServer);
    OnlineHTTP::Headers none;
    const QJsonObject reply = co_await ServerClient::get(*url, std::move(none), session.allowCleartext);
    // A reply that arrived may still report a failure inside its envelope; body() throws for it,
    // so callers receive only the contents of an "ok" reply.
    co_return SubsonicRequests::body(reply);
}

QString sortType(AlbumSort sort)
{
    switch (sort) {
    case AlbumSort::newest: return u"newest"_s;
    case AlbumSort::frequent: return u"frequent"_s;
    case AlbumSort::alphabetical: break;
    }
    // Reached for alphabetical, and also for a value outside the enumeration.
    return u"alphabeticalByName"_s;
}

}  // namespace

// Without the envelope object the other side does not count as a Subsonic server. With it, any
// status but "ok" is a failure: codes 40 and 41 both mean bad credentials, and another code
// travels on as text, for example 70 as "70".
QJsonObject SubsonicRequests::body(const QJsonObject& reply)
{
    const QJsonValue envelope = reply.value("subsonic-response"_L1);
    if (!envelope.isObject())
        throw ServerProblem::of(ServerProblem::Kind::notAServer);
    const QJsonObject inner = envelope.toObject();
    if (inner.value("status"_L1) == u"ok"_s)
        return inner;
    const qint64 code = number(objectOf(inner, "error"_L1), "code"_L1);
    if (code == 40 || code == 41)
        throw ServerProblem::of(ServerProblem::Kind::badCredentials);
    throw ServerProblem::api(QString::number(code));
}

std::optional<QUrl> SubsonicRequests::address(const Session& session, const QString& method, const ServerQuery& args)
{
    // A new salt is drawn on each call, so two addresses for the same method and arguments differ
    // in "s" and "t". Don't compare them or use them as cache keys.
    const ServerQuery query = SubsonicAuth::params(session.account.username, session.password, SubsonicAuth::salt()) + args;
    return ServerAddress::make(session.account.baseUrl, {u"rest"_s, method + u".view"_s}, query);
}

// Does not go through open(), so the password need not be stored yet. The reply's contents are
// dropped: returning without an exception is the success.
QCoro::Task<> SubsonicRequests::ping(ServerAccount account, QString password, bool allowCleartext)
{
    const Session session{std::move(account), std::move(password), allowCleartext};
    const ServerQuery none;
    co_await call(session, "ping"_L1, none);
}

QCoro::Task<QList<ServerAlbum>> SubsonicRequests::albums(ServerAccount account, AlbumSort sort, bool allowCleartext)
{
    const Session session = co_await open(account, allowCleartext);
    // One request for up to 200 albums; no further page is asked for.
    const ServerQuery args{{u"type"_s, sortType(sort)}, {u"size"_s, u"200"_s}};
    const QJsonObject inner = co_await call(session, "getAlbumList2"_L1, args);
    co_return records(session, objectsOf(objectOf(inner, "albumList2"_L1), "album"_L1), album);
}

QCoro::Task<QList<ServerArtist>> SubsonicRequests::artists(ServerAccount account, bool allowCleartext)
{
    const Session session = co_await open(account, allowCleartext);
    const ServerQuery none;
    const QJsonObject inner = co_await call(session, "getArtists"_L1, none);
    QList<ServerArtist> result;
    // The reply groups artists under index entries; their lists are joined into one, in the order
    // of the reply.
    for (const QJsonObject& index : objectsOf(objectOf(inner, "artists"_L1), "index"_L1))
        result += records(session, objectsOf(index, "artist"_L1), artist);
    co_return result;
}

QCoro::Task<QList<ServerPlaylist>> SubsonicRequests::playlists(ServerAccount account, bool allowCleartext)
{
    const Session session = co_await open(account, allowCleartext);
    const ServerQuery none;
    const QJsonObject inner = co_await call(session, "getPlaylists"_L1, none);
    co_return records(session, objectsOf(objectOf(inner, "playlists"_L1), "playlist"_L1), playlist);
}

QCoro::Task<ServerTrackList> SubsonicRequests::trackList(ServerAccount account, QString id, bool isPlaylist,
                                                         bool allowCleartext)
{
    const Session session = co_await open(account, allowCleartext);
    // Albums and playlists have replies of the same shape and differ only in these names: a
    // playlist keeps its songs under "entry", an album under "song".
    const auto [method, member, list] = isPlaylist ? std::tuple("getPlaylist"_L1, "playlist"_L1, "entry"_L1)
                                                   : std::tuple("getAlbum"_L1, "album"_L1, "song"_L1);
    const ServerQuery args{{u"id"_s, id}};
    const QJsonObject inner = co_await call(session, method, args);
    const QJsonValue head = inner.value(member);
    // Checked here, unlike in the plain lists, so that a reply without the album or playlist is an
    // error and not an untitled, empty track list.
    if (!head.isObject())
        throw ServerProblem::of(ServerProblem::Kind::notAServer);
    const QJsonObject object = head.toObject();
    ServerTrackList result;
    result.id = id;
    result.title = text(object, "name"_L1);
    // json::text() returns an optional, so a missing artist stays distinct from an empty one.
    result.subtitle = json::text(object.value("artist"_L1));
    result.coverUrl = cover(session, object);
    result.tracks = records(session, objectsOf(object, list), song);
    co_return result;
}

QCoro::Task<QList<ServerAlbum>> SubsonicRequests::artistAlbums(ServerAccount account, QString id, bool allowCleartext)
{
    const Session session = co_await open(account, allowCleartext);
    const ServerQuery args{{u"id"_s, id}};
    const QJsonObject inner = co_await call(session, "getArtist"_L1, args);
    co_return records(session, objectsOf(objectOf(inner, "artist"_L1), "album"_L1), album);
}

QCoro::Task<ServerSearch> SubsonicRequests::search(ServerAccount account, QString query, bool allowCleartext)
{
    const Session session = co_await open(account, allowCleartext);
    const ServerQuery args{
        {u"query"_s, query}, {u"artistCount"_s, u"10"_s}, {u"albumCount"_s, u"20"_s}, {u"songCount"_s, u"40"_s}};
    const QJsonObject inner = co_await call(session, "search3"_L1, args);
    // If this member is missing, all three lists come out empty and the search counts as one
    // without results.
    const QJsonObject found = objectOf(inner, "searchResult3"_L1);
    co_return ServerSearch{records(session, objectsOf(found, "album"_L1), album),
                           records(session, objectsOf(found, "artist"_L1), artist),
                           records(session, objectsOf(found, "song"_L1), song)};
}

QCoro::Task<StreamTarget> SubsonicRequests::stream(ServerAccount account, QString songId, bool dataSaver)
{
    // The cleartext flag has no effect here: call() is what reads it, and this method sends no
    // request.
    const Session session = co_await open(account, true);
    const ServerQuery format = dataSaver ? ServerQuery{{u"format"_s, u"mp3"_s},
                                                       {u"maxBitRate"_s, u"192"_s},
                                                       {u"estimateContentLength"_s, u"true"_s}}
                                         : ServerQuery{{u"format"_s, u"raw"_s}};
    const auto url = address(session, u"stream"_s, ServerQuery{{u"id"_s, songId}} + format);
    if (!url)
        throw ServerProblem::of(ServerProblem::Kind::removed);
    // The flag is set because the query holds the user name, the token and its salt: whoever has
    // the address can use it.
    co_return StreamTarget{.url = *url, .headers = {}, .addressCarriesCredentials = true};
}

ServerAlbum SubsonicRequests::album(const Session& session, const QJsonObject& object)
{
    const QString name = text(object, "name"_L1);
    return ServerAlbum{text(object, "id"_L1),
                       name.isEmpty() ? text(object, "title"_L1) : name,
                       text(object, "artist"_L1),
                       cover(session, object),
                       number(object, "songCount"_L1),
                       json::integer(object.value("year"_L1))};
}

ServerArtist SubsonicRequests::artist(const Session& session, const QJsonObject& object)
{
    return ServerArtist{text(object, "id"_L1), text(object, "name"_L1), number(object, "albumCount"_L1),
                        cover(session, object)};
}

ServerPlaylist SubsonicRequests::playlist(const Session& session, const QJsonObject& object)
{
    return ServerPlaylist{text(object, "id"_L1), text(object, "name"_L1), number(object, "songCount"_L1),
                          cover(session, object)};
}

ServerSong SubsonicRequests::song(const Session& session, const QJsonObject& object)
{
    const qint64 seconds = number(object, "duration"_L1);
    // The largest number of seconds that still fits in 64 bits as milliseconds: 9223372036854775.
    // A duration of 240 becomes 240000, while one beyond the limit in either direction becomes 0
    // instead of overflowing.
    constexpr qint64 limit = std::numeric_limits<qint64>::max() / 1000;
    return ServerSong{text(object, "id"_L1),
                      text(object, "title"_L1),
                      text(object, "artist"_L1),
                      text(object, "album"_L1),
                      seconds > limit || seconds < -limit ? 0 : seconds * 1000,
                      cover(session, object)};
}

// Without a cover id there is no address at all. Otherwise the address carries the account's token
// and salt like a stream address, so it needs the same care in logs and files.
std::optional<QUrl> SubsonicRequests::cover(const Session& session, const QJsonObject& object)
{
    const QString coverArt = text(object, "coverArt"_L1);
    if (coverArt.isEmpty())
        return std::nullopt;
    return address(session, u"getCoverArt"_s, {{u"id"_s, coverArt}, {u"size"_s, u"512"_s}});
}

}  // namespace sivaro
