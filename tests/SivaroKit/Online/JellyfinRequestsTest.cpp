/*
 * Runs ServerClient against an imitation Jellyfin server and checks the exact requests it sends
 * and the records it builds from the replies. Each test runs twice, over plain HTTP and over
 * HTTPS. SetUp logs in through the client, so the test bodies start with a stored account and a
 * login request already in the peer's log. The peer answers by path and query and refuses wrong
 * credentials, so a request that is formed badly shows up as an error or a wrong record. TearDown
 * removes the account and looks for the password and token in the log and on disk.
 */
#include "Online/CloudClient.h"
#include "Online/JellyfinRequests.h"
#include "Online/OnlineHTTP.h"
#include "Online/ServerClient.h"
#include "Online/ServerSecrets.h"

#include "LoopbackPeer.h"
#include "ScratchUserFolders.h"
#include "ServerTestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <functional>

using namespace sivaro;
using Kind = ServerProblem::Kind;

namespace {

const QString kToken = QStringLiteral("tok-9f8e7d");
// The space, plus, slash and non-ASCII letter would each be altered by a wrong encoding, and the
// peer compares the password exactly.
const QString kPassword = QStringLiteral("pa ss+/wörd");

// Four elements, of which 42 is not an object and has to be skipped. The ids hold characters that
// must be escaped in a URL, and the three albums cover a Primary image, no ImageTags, and
// ImageTags without Primary.
const char* kAlbums = R"([
  {"Id":"a+b/c","Name":"First","AlbumArtist":"Ana","ChildCount":2,"ProductionYear":2001,
   "ImageTags":{"Primary":"p1"},"Type":"MusicAlbum"},
  42,
  {"Id":"x y","Name":"Bare","AlbumArtist":"Bo","Type":"MusicAlbum"},
  {"Id":"al3","Name":"Thumb only","ImageTags":{"Thumb":"t"},"Type":"MusicAlbum"}])";
// Ticks are 10,000 to the millisecond, so 2150009999 must read as 215000 with the rest cut off,
// not rounded up to 215001. The first song names different people in Artists and AlbumArtist, and
// the second has an empty Artists list, which shows which field is used when.
const char* kSongs = R"([
  {"Id":"s1","Name":"One","Artists":["Ana"],"AlbumArtist":"Band","Album":"First","RunTimeTicks":2150009999,
   "Type":"Audio"},
  {"Id":"s2","Name":"Two","Artists":[],"AlbumArtist":"Bo","Album":"First","RunTimeTicks":10000,"Type":"Audio"}])";

QJsonArray array(const char* json)
{
    return QJsonDocument::fromJson(json).array();
}

// Wraps the list in the Items envelope that the list replies share.
PeerReply items(const QJsonArray& list)
{
    return PeerReply::json(QJsonDocument(QJsonObject{{"Items", list}}).toJson(QJsonDocument::Compact));
}

// A Jellyfin server for the user "dj+one" (user id "u/1") under the base path /jf. It checks
// the exact Authorization text, refuses the legacy api_key and accepts ApiKey on images and audio.
class JellyfinPeer {
public:
    explicit JellyfinPeer(std::optional<TestCertificates::Leaf> leaf = std::nullopt)
        : m_peer(leaf ? std::make_unique<LoopbackPeer>(*leaf) : std::make_unique<LoopbackPeer>())
    {
        // The handler captures this, so the object has to stay at one address while the peer can
        // still call it; the fixture holds it through a unique_ptr.
        m_peer->fallback([this](const PeerRequest& request) { return answer(request); });
    }

    LoopbackPeer& peer() { return *m_peer; }
    QString base() const { return m_peer->origin() + QStringLiteral("/jf"); }

    // The header text without a token, as expected for the login request; browse() is the same
    // header with the token added.
    static QByteArray login() { return JellyfinRequests::authorization(); }
    static QByteArray browse() { return JellyfinRequests::authorization(kToken); }

private:
    // The order of the checks matters. Login comes first because it carries no token, then the
    // legacy key is refused, then the credentials are checked, and the routes come last. A wrong
    // credential therefore gives 401 even for a path that does not exist.
    PeerReply answer(const PeerRequest& request) const
    {
        // The path is compared while still percent-encoded, so an id sent with a bare slash does
        // not match the route with %2F.
        const QByteArray path = request.rawPath;
        if (path == "/jf/Users/AuthenticateByName") {
            const QJsonObject body = QJsonDocument::fromJson(request.body).object();
            // QJsonObject returns its keys sorted, so this list is independent of the order sent,
            // and an extra or missing key gives 400.
            if (request.method != "POST" || request.header("content-type") != QByteArray("application/json")
                || request.header("authorization") != login() || body.keys() != QStringList{"Pw", "Username"})
                return PeerReply::withStatus(400);
            // A well-formed login with the wrong name or password gives 401, which keeps it apart
            // from the 400 for a malformed one.
            if (body.value("Username") != QStringLiteral("dj+one") || body.value("Pw") != kPassword)
                return PeerReply::withStatus(401);
            return PeerReply::json(QJsonDocument(QJsonObject{{"AccessToken", kToken},
                                                             {"ServerId", "srv"},
                                                             {"User", QJsonObject{{"Id", "u/1"}, {"Name", "dj+one"}}}})
                                       .toJson(QJsonDocument::Compact));
        }
        // Stands before the token check, so a request with api_key is refused even when its
        // Authorization header is right.
        if (request.queryValue(QStringLiteral("api_key")))
            return PeerReply::withStatus(401);
        // ApiKey in the query counts for images and audio; the list routes need the header, and a
        // key there leads to 401.
        const bool keyAllowed = path.startsWith("/jf/Items/") || path.startsWith("/jf/Audio/");
        const bool keyed = keyAllowed && request.queryValue(QStringLiteral("ApiKey")) == kToken;
        if (!keyed && request.header("authorization") != browse())
            return PeerReply::withStatus(401);
        if (path.startsWith("/jf/Items/") && path.endsWith("/Images/Primary")) {
            PeerReply image = PeerReply::json("\x89PNG\r\n\x1a\n-image");
            // Replaces the headers of the JSON reply, because the body is an image.
            image.headers = {{"Content-Type", "image/png"}};
            return image;
        }
        if (path.startsWith("/jf/Audio/"))
            return PeerReply::json("AUDIO-BYTES");
        if (path == "/jf/Artists/AlbumArtists" || path == "/jf/Artists")
            return items(array(R"([{"Id":"ar1","Name":"Ana","AlbumCount":3,"ImageTags":{"Primary":"x"}}])"));
        if (path.startsWith("/jf/Playlists/"))
            return items(array(kSongs));
        // The user id is u/1, so its slash has to arrive as %2F. Past this point the query alone
        // picks the reply.
        if (path != "/jf/Users/u%2F1/Items")
            return PeerReply::withStatus(404);
        // An unknown id gives an empty list with a success status, not a 404, so the client has to
        // cope with finding no item.
        if (const auto ids = request.queryValue(QStringLiteral("Ids")))
            return items(*ids == u"a+b/c" ? QJsonArray{array(kAlbums)[0]} : QJsonArray());
        // The value of ParentId is ignored: a parent that the Ids lookup does not know still gets
        // the two songs.
        if (request.queryValue(QStringLiteral("ParentId")))
            return items(array(kSongs));
        if (request.queryValue(QStringLiteral("SearchTerm"))) {
            // Puts a folder before the songs and an album after them, so the client must sort the
            // results by Type and drop the kind it has no use for.
            QJsonArray mixed = array(kSongs);
            mixed.prepend(QJsonObject{{"Id", "f"}, {"Name", "Folder"}, {"Type", "Folder"}});
            mixed.append(array(kAlbums)[0]);
            return items(mixed);
        }
        if (request.queryValue(QStringLiteral("IncludeItemTypes")) == u"Playlist")
            return items(array(R"([{"Id":"p+1","Name":"Mix","ChildCount":2}])"));
        return items(array(kAlbums));
    }

    std::unique_ptr<LoopbackPeer> m_peer;
};

// The parameter chooses the transport: false is plain HTTP, true is HTTPS.
class JellyfinRequestsTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        // Has to come before add(), whose login already connects to the peer with the test
        // certificate.
        if (GetParam())
            TestCertificates::trustAuthorityInThisProcess();
        m_server = std::make_unique<JellyfinPeer>(GetParam() ? std::optional(TestCertificates::Leaf::trusted)
                                                             : std::nullopt);
        auto result = QCoro::waitFor(m_client.add(ServerType::jellyfin, QStringLiteral("Jelly"), m_server->base(),
                                                  QStringLiteral("dj+one"), kPassword, true));
        // Stops the set-up when the login failed; std::get on the next line would throw if the
        // result held a problem instead of an account.
        ASSERT_TRUE(std::holds_alternative<ServerAccount>(result));
        m_account = std::get<ServerAccount>(result);
    }
    void TearDown() override
    {
        // Removal comes first, so whatever it logs or leaves on disk is covered by the two checks
        // after it.
        QCoro::waitFor(m_client.remove(m_account));
        m_log.expectNoneHolds({kPassword, kToken});
        EXPECT_TRUE(filesHolding(m_folders.root(), {kPassword, kToken}).isEmpty());
    }

    // The raw target of the last request.
    QByteArray lastTarget() const
    {
        const PeerRequest last = m_server->peer().requests().last();
        return last.rawPath + (last.rawQuery.isEmpty() ? QByteArray() : "?" + last.rawQuery);
    }

    // Returns the body, or the HTTP status as text when the request failed, so a test can compare
    // either outcome with one value, such as "401".
    QByteArray fetch(const QUrl& url, const QList<QPair<QByteArray, QByteArray>>& headers = {})
    {
        OnlineRequest request;
        request.request.setUrl(url);
        for (const auto& [name, headerValue] : headers)
            request.request.setRawHeader(name, headerValue);
        const auto body = QCoro::waitFor(OnlineHTTP::data(request));
        return body.ok() ? body.value() : QByteArray::number(body.error().statusCode());
    }

    // Members are destroyed in reverse order, so the client goes before the peer it talks to, and
    // the log watch and folders outlast both.
    ScratchUserFolders m_folders;
    LogWatch m_log;
    std::unique_ptr<JellyfinPeer> m_server;
    ServerClient m_client{true, false};
    ServerAccount m_account;
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(OverHttpAndHttps, JellyfinRequestsTest, ::testing::Bool());

TEST_P(JellyfinRequestsTest, TheLoginCarriesNoTokenAndItsResultIsStoredAsTheSecret)
{
    // The login made by SetUp is the first request in the log, which is why the log is not cleared
    // here.
    const PeerRequest login = m_server->peer().requests().first();
    EXPECT_EQ(login.rawPath, QByteArray("/jf/Users/AuthenticateByName"));
    EXPECT_EQ(login.header("authorization"),
              "MediaBrowser Client=\"Sivaro\", Device=\"Linux\", DeviceId=\"" + CloudClient::deviceID().toLatin1()
                  + "\", Version=\"1\"");
    // The compact JSON has its keys in sorted order and carries the password as plain UTF-8
    // without percent-encoding.
    EXPECT_EQ(login.body, QStringLiteral(R"({"Pw":"%1","Username":"dj+one"})").arg(kPassword).toUtf8());
    // The stored secret is a small JSON object with the token and the user id; the password is not
    // part of it.
    EXPECT_EQ(keyring::lookup(m_account.id), QStringLiteral(R"({"token":"%1","userID":"u/1"})").arg(kToken));
    EXPECT_EQ(m_account.baseUrl.path(), QStringLiteral("/jf"));

    // Sends one request after the login, to show that its header is the login header with the
    // token appended.
    value(m_client.playlists(m_account));
    EXPECT_EQ(m_server->peer().requests().last().header("authorization"),
              JellyfinPeer::login() + ", Token=\"" + kToken.toLatin1() + '"');
}

TEST_P(JellyfinRequestsTest, EveryCallSendsItsPathAndQueryInOrder)
{
    struct Case {
        std::function<void()> call;
        std::vector<const char*> targets;  // the raw request targets, in order
    };
    // The lambdas below capture this by reference and run before the test ends, so it stays alive
    // for each call.
    const ServerAccount a = m_account;
    // trackList sends two requests, first the item itself by Ids and then its tracks; the flag
    // decides whether those come from the Playlists route or from a ParentId query. search also
    // sends two, because artists have a route of their own. A plus must travel as %2B, since a
    // bare one in a query can be read as a space: C++ becomes C%2B%2B.
    const std::vector<Case> cases = {
        {[&] { value(m_client.albums(a, AlbumSort::newest)); },
         {"/jf/Users/u%2F1/Items?IncludeItemTypes=MusicAlbum&Recursive=true&SortBy=DateCreated&SortOrder=Descending"
          "&Limit=200"}},
        {[&] { value(m_client.albums(a, AlbumSort::frequent)); },
         {"/jf/Users/u%2F1/Items?IncludeItemTypes=MusicAlbum&Recursive=true&SortBy=PlayCount&SortOrder=Descending"
          "&Limit=200"}},
        {[&] { value(m_client.albums(a, AlbumSort::alphabetical)); },
         {"/jf/Users/u%2F1/Items?IncludeItemTypes=MusicAlbum&Recursive=true&SortBy=SortName&SortOrder=Ascending"
          "&Limit=200"}},
        {[&] { value(m_client.artists(a)); }, {"/jf/Artists/AlbumArtists?UserId=u%2F1"}},
        {[&] { value(m_client.playlists(a)); }, {"/jf/Users/u%2F1/Items?IncludeItemTypes=Playlist&Recursive=true"}},
        {[&] { value(m_client.trackList(a, QStringLiteral("a+b/c"), true)); },
         {"/jf/Users/u%2F1/Items?Ids=a%2Bb%2Fc", "/jf/Playlists/a%2Bb%2Fc/Items?UserId=u%2F1"}},
        {[&] { value(m_client.trackList(a, QStringLiteral("x y"), false)); },
         {"/jf/Users/u%2F1/Items?Ids=x%20y",
          "/jf/Users/u%2F1/Items?ParentId=x%20y&IncludeItemTypes=Audio&Recursive=true"
          "&SortBy=ParentIndexNumber%2CIndexNumber%2CSortName"}},
        {[&] { value(m_client.artistAlbums(a, QStringLiteral("ar1"))); },
         {"/jf/Users/u%2F1/Items?IncludeItemTypes=MusicAlbum&Recursive=true&AlbumArtistIds=ar1"}},
        {[&] { value(m_client.search(a, QStringLiteral("C++"))); },
         {"/jf/Users/u%2F1/Items?SearchTerm=C%2B%2B&Recursive=true&IncludeItemTypes=MusicAlbum%2CAudio&Limit=100",
          "/jf/Artists?UserId=u%2F1&SearchTerm=C%2B%2B&Limit=100"}},
    };
    for (const Case& c : cases) {
        // Drops the login and the earlier cases, so the log holds just the requests of this call.
        m_server->peer().clearLog();
        c.call();
        QList<QByteArray> targets;
        for (const PeerRequest& request : m_server->peer().requests())
            targets.append(request.rawPath + "?" + request.rawQuery);
        QList<QByteArray> expected;
        for (const char* target : c.targets)
            expected.append(target);
        // Comparing whole lists also catches an extra request, a missing one and a changed order.
        EXPECT_EQ(targets, expected);
    }
}

TEST_P(JellyfinRequestsTest, RepliesReadAsRecords)
{
    const QList<ServerAlbum> albums = value(m_client.albums(m_account, AlbumSort::newest));
    ASSERT_EQ(albums.size(), 3) << "the element that is not an object is skipped";
    EXPECT_EQ(albums[0].title, QStringLiteral("First"));
    EXPECT_EQ(albums[0].artist, QStringLiteral("Ana"));
    EXPECT_EQ(albums[0].trackCount, 2);
    EXPECT_EQ(albums[0].year, 2001);
    ASSERT_TRUE(albums[0].coverUrl);
    // Read fully encoded, because the decoded path would show the slash inside the id as if it
    // were a path separator.
    EXPECT_EQ(albums[0].coverUrl->path(QUrl::FullyEncoded), QStringLiteral("/jf/Items/a%2Bb%2Fc/Images/Primary"));
    EXPECT_EQ(albums[0].coverUrl->query(QUrl::FullyEncoded), QStringLiteral("maxWidth=512&ApiKey=") + kToken);
    EXPECT_EQ(albums[1].coverUrl, std::nullopt) << "no ImageTags";
    EXPECT_EQ(albums[1].year, std::nullopt);
    EXPECT_EQ(albums[2].coverUrl, std::nullopt) << "ImageTags without Primary";

    // The title, subtitle and cover come from the Ids reply and the tracks from the ParentId
    // reply.
    const ServerTrackList known = value(m_client.trackList(m_account, QStringLiteral("a+b/c"), false));
    EXPECT_EQ(known.title, QStringLiteral("First"));
    EXPECT_EQ(known.subtitle, QStringLiteral("Ana"));
    EXPECT_TRUE(known.coverUrl);
    ASSERT_EQ(known.tracks.size(), 2);
    EXPECT_EQ(known.tracks[0].durationMs, 215000);
    // The track's own Artists entry is preferred to its AlbumArtist, which is Band for this song.
    EXPECT_EQ(known.tracks[0].artist, QStringLiteral("Ana"));
    EXPECT_EQ(known.tracks[1].artist, QStringLiteral("Bo")) << "an empty Artists list falls back";

    // The Ids lookup finds nothing for this id. The list keeps the id it was asked for, leaves the
    // title, subtitle and cover empty, and still returns the tracks.
    const ServerTrackList unknown = value(m_client.trackList(m_account, QStringLiteral("nope"), false));
    EXPECT_EQ(unknown.id, QStringLiteral("nope"));
    EXPECT_EQ(unknown.title, QString());
    EXPECT_EQ(unknown.subtitle, std::nullopt);
    EXPECT_EQ(unknown.coverUrl, std::nullopt);
    EXPECT_EQ(unknown.tracks.size(), 2);

    // The peer mixes a folder, two songs and an album in one reply. The counts show the folder
    // dropped and the others sorted into their lists, while the artist comes from the second
    // request.
    const ServerSearch found = value(m_client.search(m_account, QStringLiteral("o")));
    ASSERT_EQ(found.tracks.size(), 2);
    EXPECT_EQ(found.tracks[0].id, QStringLiteral("s1"));
    ASSERT_EQ(found.albums.size(), 1);
    EXPECT_EQ(found.albums[0].id, QStringLiteral("a+b/c"));
    ASSERT_EQ(found.artists.size(), 1);
    EXPECT_EQ(found.artists[0].albumCount, 3);
}

TEST_P(JellyfinRequestsTest, CoversLoadThroughApiKeyAndStreamsThroughTheHeaderWhileApiKeyIsRefused)
{
    const QUrl cover = value(m_client.albums(m_account, AlbumSort::newest))[0].coverUrl.value();
    // No header is passed, so the ApiKey in the cover address has to be enough on its own.
    EXPECT_TRUE(fetch(cover).startsWith("\x89PNG"));

    // Set before the stream address is built, because the expected query below carries the bitrate
    // limit of 192000.
    m_client.setDataSaver(true);
    const StreamTarget stream = value(m_client.streamURL(QStringLiteral("sivaro-server://%1/a%2Bb%2Fc").arg(m_account.id)));
    EXPECT_EQ(stream.url.path(QUrl::FullyEncoded), QStringLiteral("/jf/Audio/a%2Bb%2Fc/universal"));
    EXPECT_EQ(stream.url.query(QUrl::FullyEncoded),
              QStringLiteral("UserId=u%2F1&Container=mp3%2Caac%2Cm4a%2Cflac%2Cwav%2Cwma&TranscodingContainer=mp3"
                             "&TranscodingProtocol=http&MaxStreamingBitrate=192000"));
    // The stream address holds no token. It works with the headers returned beside it, and the
    // same address without them gives 401.
    EXPECT_EQ(fetch(stream.url, stream.headers), QByteArray("AUDIO-BYTES"));
    EXPECT_EQ(fetch(stream.url), QByteArray("401"));

    QUrl legacy = stream.url;
    legacy.setQuery(legacy.query(QUrl::FullyEncoded) + QStringLiteral("&api_key=") + kToken);
    EXPECT_EQ(fetch(legacy), QByteArray("401"));
}

// Dots are not escaped by percent-encoding, so an id of "." or ".." would stay in the path as a
// dot segment and could lead to another route. Such an id is refused before anything is sent, as
// notAServer from trackList and as removed from streamURL.
TEST_P(JellyfinRequestsTest, IdsThatWouldChangeTheRouteFailBeforeAnyRequest)
{
    m_server->peer().clearLog();
    EXPECT_EQ(problemOf(m_client.trackList(m_account, QStringLiteral(".."), true)), problem(Kind::notAServer));
    EXPECT_EQ(problemOf(m_client.trackList(m_account, QStringLiteral("."), false)), problem(Kind::notAServer));
    EXPECT_EQ(problemOf(m_client.streamURL(QStringLiteral("sivaro-server://%1/..").arg(m_account.id))),
              problem(Kind::removed));
    EXPECT_TRUE(m_server->peer().requests().isEmpty());
}

TEST_P(JellyfinRequestsTest, AStoredTokenThatCannotStandInAHeaderReadsAsRemoved)
{
    // The raw strings hold JSON escapes, so the first two tokens decode to a quote, which would
    // end the quoted header value, and to a line break, which would start a new header. The others
    // have an empty token, no userID, and a userID that is a number.
    const QString bad[] = {QStringLiteral(R"({"token":"a\"b","userID":"u/1"})"),
                           QStringLiteral(R"({"token":"a\r\nX: y","userID":"u/1"})"),
                           QStringLiteral(R"({"token":"","userID":"u/1"})"),
                           QStringLiteral(R"({"token":"abc"})"),
                           QStringLiteral(R"({"token":"abc","userID":7})")};
    for (const QString& secret : bad) {
        // Overwrites the secret under the same account id, while m_account and the client stay as
        // they were, so the calls below have to notice the change in the stored text.
        ASSERT_TRUE(QCoro::waitFor(ServerSecrets::save(secret, m_account.id)));
        m_server->peer().clearLog();
        EXPECT_EQ(problemOf(m_client.artists(m_account)), problem(Kind::removed)) << secret.toStdString();
        EXPECT_EQ(problemOf(m_client.streamURL(QStringLiteral("sivaro-server://%1/s1").arg(m_account.id))),
                  problem(Kind::removed));
        // Both calls must fail while reading the secret; an unusable token may not reach the
        // network at all.
        EXPECT_TRUE(m_server->peer().requests().isEmpty());
    }
}
