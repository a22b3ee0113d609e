/*
 * Talks to a Jellyfin server: it signs in, lists albums, artists and playlists, loads a track
 * list, searches, and builds stream and cover addresses. Signing in stands alone and yields a
 * JellyfinSecret with the token and user id. The other requests begin with open(), which joins the
 * stored secret and the account into a Session. The listing calls then send a path and a query
 * through items() and turn the returned objects into records with the converters at the end, which
 * take the Session because cover() needs its address and token. Failures detected here are thrown
 * as ServerProblem.
 */
#include "Online/JellyfinRequests.h"

#include "Online/CloudClient.h"
#include "Online/JsonValues.h"
#include "Online/ServerReplies.h"
#include "Online/OnlineHTTP.h"
#include "Online/ServerClient.h"
#include "Online/ServerSecrets.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace sivaro {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr auto kRecursive = "Recursive";

using serverReply::number;
using serverReply::records;
using serverReply::text;

// Runs before each signed-in request, so a secret that was replaced or deleted takes effect on the
// next call. The account is taken by reference and must live until the task ends; the callers hold
// it as their own by-value parameter and await at once.
QCoro::Task<JellyfinRequests::Session> open(const ServerAccount& account, bool allowCleartext)
{
    const auto text = co_await ServerSecrets::read(account.id);
    // A secret that is absent and one that cannot be parsed end the same way, as Kind::removed.
    const auto secret = text ? JellyfinSecret::fromText(*text) : std::nullopt;
    if (!secret)
        throw ServerProblem::of(ServerProblem::Kind::removed);
    co_return JellyfinRequests::Session{account, *secret, allowCleartext};
}

// The reply's "Items" objects. Callers
// pass named objects only: temporaries inside an awaited call are destroyed twice by the GCC 12
// this project builds with.
QCoro::Task<QList<QJsonObject>> items(const JellyfinRequests::Session& session, const QStringList& path,
                                      const ServerQuery& query)
{
    // The address is built first, so a path that cannot form one fails before anything is sent.
    const auto url = ServerAddress::make(session.account.baseUrl, path, query);
    if (!url)
        throw ServerProblem::of(ServerProblem::Kind::notAServer);
    OnlineHTTP::Headers headers{{QByteArrayLiteral("Authorization"), JellyfinRequests::authorization(session.secret.token)}};
    const QJsonObject reply = co_await ServerClient::get(*url, std::move(headers), session.allowCleartext);
    co_return serverReply::objects(reply.value("Items"_L1));
}

QStringList userItems(const JellyfinRequests::Session& session)
{
    return {u"Users"_s, session.secret.userID, u"Items"_s};
}

// Makes the server search all levels below the starting folder. Without it only direct children
// are listed, and albums usually lie deeper.
std::pair<QString, QString> recursive()
{
    return {QString::fromLatin1(kRecursive), u"true"_s};
}

}  // namespace

QByteArray JellyfinRequests::authorization(const std::optional<QString>& token)
{
    // The device id is a canonical UUID and the token was checked when it was read, so neither
    // can leave its quotes.
    QByteArray value = "MediaBrowser Client=\"Sivaro\", Device=\"Linux\", DeviceId=\""
                       + CloudClient::deviceID().toLatin1() + "\", Version=\"1\"";
    // While signing in there is no token yet, and the parameter is left out rather than sent
    // empty. With the token abc the value ends in Version="1", Token="abc".
    if (token)
        value += ", Token=\"" + token->toLatin1() + '"';
    return value;
}

// The parameters are taken by value so that they live in the coroutine across its suspension. The
// secret is only returned; storing it is left to the caller.
QCoro::Task<JellyfinSecret> JellyfinRequests::authenticate(QUrl base, QString username, QString password)
{
    const auto url = ServerAddress::make(base, {u"Users"_s, u"AuthenticateByName"_s});
    OnlineRequest request;
    request.request.setUrl(*url);
    request.request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/json"_s);
    request.request.setRawHeader("Authorization", authorization());
    request.method = "POST";
    request.body = QJsonDocument(QJsonObject{{"Username"_L1, username}, {"Pw"_L1, password}})
                       .toJson(QJsonDocument::Compact);
    // The body holds the password, so a redirect may not carry the request to another origin.
    request.redirects = OnlineRequest::Redirects::sameOrigin;
    const auto body = co_await OnlineHTTP::data(std::move(request));
    if (!body)
        throw ServerClient::problemOf(body.error());
    const auto document = OnlineHTTP::parseJson(body.value());
    // A reply that is not JSON counts as a network problem, whereas JSON without a usable token
    // and user id, tested below, means that this is not the expected kind of server.
    if (!document)
        throw ServerProblem::of(ServerProblem::Kind::network);
    const QJsonObject reply = document.value().object();
    const auto token = json::text(reply.value("AccessToken"_L1));
    const QJsonValue user = reply.value("User"_L1);
    const auto userID = user.isObject() ? json::text(user.toObject().value("Id"_L1)) : std::nullopt;
    // The token is checked here because authorization() later puts it between quotes without
    // escaping it.
    if (!token || !userID || !JellyfinSecret::isUsableToken(*token))
        throw ServerProblem::of(ServerProblem::Kind::notAServer);
    co_return JellyfinSecret{*token, *userID};
}

QCoro::Task<QList<ServerAlbum>> JellyfinRequests::albums(ServerAccount account, AlbumSort sort, bool allowCleartext)
{
    const Session session = co_await open(account, allowCleartext);
    const auto [sortBy, order] = [sort] {
        switch (sort) {
        case AlbumSort::newest: return std::pair(u"DateCreated"_s, u"Descending"_s);
        case AlbumSort::frequent: return std::pair(u"PlayCount"_s, u"Descending"_s);
        case AlbumSort::alphabetical: break;
        }
        // Reached for alphabetical, and the fallback for any value that the switch does not name.
        return std::pair(u"SortName"_s, u"Ascending"_s);
    }();
    // The limit applies after sorting, so newest gives the 200 albums added last, and alphabetical
    // stops after the first 200 names.
    const ServerQuery query{{u"IncludeItemTypes"_s, u"MusicAlbum"_s},
                            recursive(),
                            {u"SortBy"_s, sortBy},
                            {u"SortOrder"_s, order},
                            {u"Limit"_s, u"200"_s}};
    const QStringList userPath = userItems(session);
    const auto found = co_await items(session, userPath, query);
    co_return records(session, found, album);
}

QCoro::Task<QList<ServerArtist>> JellyfinRequests::artists(ServerAccount account, bool allowCleartext)
{
    const Session session = co_await open(account, allowCleartext);
    const QStringList path{u"Artists"_s, u"AlbumArtists"_s};
    // This route does not contain the user, unlike the one from userItems(), so the user id goes
    // into the query.
    const ServerQuery query{{u"UserId"_s, session.secret.userID}};
    const auto found = co_await items(session, path, query);
    co_return records(session, found, artist);
}

QCoro::Task<QList<ServerPlaylist>> JellyfinRequests::playlists(ServerAccount account, bool allowCleartext)
{
    const Session session = co_await open(account, allowCleartext);
    const ServerQuery query{{u"IncludeItemTypes"_s, u"Playlist"_s}, recursive()};
    const QStringList userPath = userItems(session);
    const auto found = co_await items(session, userPath, query);
    co_return records(session, found, playlist);
}

QCoro::Task<ServerTrackList> JellyfinRequests::trackList(ServerAccount account, QString id, bool isPlaylist,
                                                         bool allowCleartext)
{
    const Session session = co_await open(account, allowCleartext);
    // An id that would change the route fails here, before the first request.
    if (!ServerAddress::make(session.account.baseUrl, {id}))
        throw ServerProblem::of(ServerProblem::Kind::notAServer);
    // Two requests are needed: this one fetches the album or playlist itself for its title,
    // subtitle and cover, and the next one fetches its songs.
    const ServerQuery headQuery{{u"Ids"_s, id}};
    const QStringList userPath = userItems(session);
    const auto heads = co_await items(session, userPath, headQuery);
    // If the server returns nothing for the id, an empty object stands in: there is no subtitle or
    // cover, but the songs are still requested.
    const QJsonObject head = heads.isEmpty() ? QJsonObject() : heads.first();
    // Without a sort, servers list an album's tracks in their default order, often by name.
    const QStringList songsPath = isPlaylist ? QStringList{u"Playlists"_s, id, u"Items"_s} : userItems(session);
    // A playlist is asked for without a sort, which leaves its own order alone. An album is sorted
    // by disc, then track number, then name, so disc 1 track 9 comes before disc 2 track 1.
    const ServerQuery songsQuery = isPlaylist ? ServerQuery{{u"UserId"_s, session.secret.userID}}
                                              : ServerQuery{{u"ParentId"_s, id},
                                                            {u"IncludeItemTypes"_s, u"Audio"_s},
                                                            recursive(),
                                                            {u"SortBy"_s, u"ParentIndexNumber,IndexNumber,SortName"_s}};
    const auto songs = co_await items(session, songsPath, songsQuery);
    ServerTrackList result;
    result.id = id;
    result.title = text(head, "Name"_L1);
    // Uses json::text rather than text() so that a missing album artist stays distinct from an
    // empty one.
    result.subtitle = json::text(head.value("AlbumArtist"_L1));
    result.coverUrl = cover(session, head);
    result.tracks = records(session, songs, song);
    co_return result;
}

QCoro::Task<QList<ServerAlbum>> JellyfinRequests::artistAlbums(ServerAccount account, QString id, bool allowCleartext)
{
    const Session session = co_await open(account, allowCleartext);
    // Filters by album artist, so albums on which the artist only appears on single tracks are not
    // asked for.
    const ServerQuery query{{u"IncludeItemTypes"_s, u"MusicAlbum"_s}, recursive(), {u"AlbumArtistIds"_s, id}};
    const QStringList userPath = userItems(session);
    const auto found = co_await items(session, userPath, query);
    co_return records(session, found, album);
}

QCoro::Task<ServerSearch> JellyfinRequests::search(ServerAccount account, QString query, bool allowCleartext)
{
    const Session session = co_await open(account, allowCleartext);
    // Unbounded searches of a short query on a large library would exceed the reply cap.
    const ServerQuery itemQuery{
        {u"SearchTerm"_s, query}, recursive(), {u"IncludeItemTypes"_s, u"MusicAlbum,Audio"_s}, {u"Limit"_s, u"100"_s}};
    // Albums and songs share one request and its limit of 100: with 70 matching albums in the
    // reply, at most 30 songs fit.
    const QStringList userPath = userItems(session);
    const auto found = co_await items(session, userPath, itemQuery);
    const ServerQuery artistQuery{
        {u"UserId"_s, session.secret.userID}, {u"SearchTerm"_s, query}, {u"Limit"_s, u"100"_s}};
    const QStringList artistPath{u"Artists"_s};
    const auto artistItems = co_await items(session, artistPath, artistQuery);
    ServerSearch result;
    // The mixed reply is split by its "Type", keeping the server's order within each list. Items
    // of another type are dropped.
    for (const QJsonObject& item : found) {
        const QString type = text(item, "Type"_L1);
        if (type == u"MusicAlbum")
            result.albums.append(album(session, item));
        else if (type == u"Audio")
            result.tracks.append(song(session, item));
    }
    result.artists = records(session, artistItems, artist);
    co_return result;
}

// Only builds the address and header for the player; no media is requested here.
QCoro::Task<StreamTarget> JellyfinRequests::stream(ServerAccount account, QString songId, bool dataSaver)
{
    const Session session = co_await open(account, true);
    // Container names the formats the player takes as they are. For others the server is asked to
    // convert to MP3 over plain HTTP streaming rather than a segmented protocol.
    ServerQuery query{{u"UserId"_s, session.secret.userID},
                      {u"Container"_s, u"mp3,aac,m4a,flac,wav,wma"_s},
                      {u"TranscodingContainer"_s, u"mp3"_s},
                      {u"TranscodingProtocol"_s, u"http"_s}};
    // The cap is 192000 bits per second, or 192 kbit/s. Otherwise no limit is sent.
    if (dataSaver)
        query.append({u"MaxStreamingBitrate"_s, u"192000"_s});
    const auto url = ServerAddress::make(session.account.baseUrl, {u"Audio"_s, songId, u"universal"_s}, query);
    if (!url)
        throw ServerProblem::of(ServerProblem::Kind::removed);
    StreamTarget target{*url, {}};
    // The token travels in the header, so the stream address itself does not contain it.
    target.headers.append({QByteArrayLiteral("Authorization"), authorization(session.secret.token)});
    co_return target;
}

ServerAlbum JellyfinRequests::album(const Session& session, const QJsonObject& object)
{
    // The year stays optional, so an album without one is not shown as year 0.
    return ServerAlbum{text(object, "Id"_L1),           text(object, "Name"_L1),
                       text(object, "AlbumArtist"_L1),  cover(session, object),
                       number(object, "ChildCount"_L1), json::integer(object.value("ProductionYear"_L1))};
}

ServerArtist JellyfinRequests::artist(const Session& session, const QJsonObject& object)
{
    return ServerArtist{text(object, "Id"_L1), text(object, "Name"_L1), number(object, "AlbumCount"_L1),
                        cover(session, object)};
}

ServerPlaylist JellyfinRequests::playlist(const Session& session, const QJsonObject& object)
{
    return ServerPlaylist{text(object, "Id"_L1), text(object, "Name"_L1), number(object, "ChildCount"_L1),
                          cover(session, object)};
}

ServerSong JellyfinRequests::song(const Session& session, const QJsonObject& object)
{
    // The first listed track artist wins; the album artist is used only when the list is missing,
    // unreadable or empty.
    const auto artists = json::texts(object.value("Artists"_L1));
    const QString artist = artists && !artists->isEmpty() ? artists->first() : text(object, "AlbumArtist"_L1);
    // A tick is 100 nanoseconds, so 10000 ticks make a millisecond: 2153000000 ticks give 215300
    // ms, about 3 min 35 s. The integer division drops any remainder.
    return ServerSong{text(object, "Id"_L1), text(object, "Name"_L1), artist, text(object, "Album"_L1),
                      number(object, "RunTimeTicks"_L1) / 10000, cover(session, object)};
}

// Gives an address only if the item reports a primary image, which avoids requests for covers that
// do not exist. The address contains the session's token, so whatever handles it must treat it as
// a credential.
std::optional<QUrl> JellyfinRequests::cover(const Session& session, const QJsonObject& object)
{
    const QString id = text(object, "Id"_L1);
    const QJsonValue tags = object.value("ImageTags"_L1);
    if (id.isEmpty() || !tags.isObject())
        return std::nullopt;
    const QJsonObject tagObject = tags.toObject();
    // One tag that is not a string discards the whole map, even when "Primary" itself is fine.
    for (const QJsonValue& tag : tagObject) {
        if (!tag.isString())
            return std::nullopt;
    }
    if (!tagObject.contains("Primary"_L1))
        return std::nullopt;
    // Current servers refuse the legacy api_key; ApiKey is the accepted query form.
    return ServerAddress::make(session.account.baseUrl, {u"Items"_s, id, u"Images"_s, u"Primary"_s},
                               {{u"maxWidth"_s, u"512"_s}, {u"ApiKey"_s, session.secret.token}});
}

}  // namespace sivaro
