/*
 * Runs ServerClient against a real Subsonic server that is started once for the suite and shared
 * by its tests, while each test gets its own client, scratch folders and log watch. Most tests
 * first add an account through the fixture, then compare what the client returns with the music
 * the server was built from. TearDown removes the accounts that are left and then looks for the
 * password in the log and in the scratch folders. Because the server outlives a single test, its
 * request log and playlists carry over to later ones.
 */
#include "Online/OnlineFiles.h"
#include "Online/OnlineHTTP.h"
#include "Online/ServerClient.h"
#include "Online/SubsonicRequests.h"

#include "ScratchUserFolders.h"
#include "ServerTestSupport.h"
#include "SupysonicPeer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <memory>

using namespace sivaro;
using Kind = ServerProblem::Kind;

namespace {

const QString kUser = Supysonic::kUser;
const QString kPassword = Supysonic::kPassword;

class SubsonicServer : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The pointer stays set only if start() succeeded, so a null pointer is the one sign of a
        // failed setup that SetUp has to test.
        s_server = std::make_unique<Supysonic>();
        if (!s_server->start())
            s_server.reset();
    }
    // Resetting here runs the server's destructor, which stops its process before the suite ends
    // instead of at program exit.
    static void TearDownTestSuite() { s_server.reset(); }

    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test dereferences
        // the null server. TearDown still runs.
        ASSERT_TRUE(s_server) << "the Subsonic server could not be set up";
    }
    void TearDown() override
    {
        // The loop walks a copy, because remove() changes the client's own list while the loop is
        // running.
        const QList<ServerAccount> accounts = m_client.accounts();
        for (const ServerAccount& account : accounts)
            QCoro::waitFor(m_client.remove(account));
        // Both searches come after the removals, so whatever remove() logs or writes is covered
        // too.
        m_log.expectNoneHolds({kPassword});
        EXPECT_TRUE(filesHolding(m_folders.root(), {kPassword}).isEmpty());
    }

    // Adds the account with the right password. A failure is recorded but does not stop the
    // caller: it gets a default ServerAccount, since std::get on the other alternative would
    // throw.
    ServerAccount addAccount()
    {
        auto result =
            QCoro::waitFor(m_client.add(ServerType::subsonic, QStringLiteral("Home"), s_server->base().toString(), kUser,
                                        kPassword, true));
        EXPECT_TRUE(std::holds_alternative<ServerAccount>(result));
        return std::holds_alternative<ServerAccount>(result) ? std::get<ServerAccount>(result) : ServerAccount();
    }

    static std::unique_ptr<Supysonic> s_server;
    // Members are built in this order and destroyed in reverse, so the folders and the log watch
    // exist before the client and outlast it.
    ScratchUserFolders m_folders;
    LogWatch m_log;
    ServerClient m_client{true, false};
};

std::unique_ptr<Supysonic> SubsonicServer::s_server;

// Keeps the order of the list, so a caller can check the order itself or sort the titles first.
QStringList titlesOf(const QList<ServerAlbum>& albums)
{
    QStringList titles;
    for (const ServerAlbum& album : albums)
        titles.append(album.title);
    return titles;
}

// Blocks until the request has finished. A failed request is recorded and gives empty bytes, so
// the caller's own comparison still runs.
QByteArray fetch(const QUrl& url)
{
    OnlineRequest request;
    request.request.setUrl(url);
    auto body = QCoro::waitFor(OnlineHTTP::data(request));
    EXPECT_TRUE(body.ok());
    return body.ok() ? body.value() : QByteArray();
}

}  // namespace

TEST_F(SubsonicServer, AddingStoresTheAccountAndItsSecretAndOnlyTokensTravel)
{
    const ServerAccount account = addAccount();
    QFile file(OnlineFiles::directory() + QStringLiteral("/servers.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Anything but a JSON array parses to an empty one here, so the size check also catches a
    // damaged file.
    const QJsonArray stored = QJsonDocument::fromJson(file.readAll()).array();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].toObject(), account.toJson());
    EXPECT_EQ(stored[0].toObject().value("username").toString(), kUser);
    EXPECT_EQ(keyring::lookup(account.id), kPassword);

    // Makes the browse call the last request in the log. Adding the account must have sent at
    // least one before it, hence the minimum of two.
    value(m_client.albums(account, AlbumSort::newest));
    const QList<QJsonObject> requests = s_server->requests();
    ASSERT_GE(requests.size(), 2);
    for (const QJsonObject& request : requests) {
        QStringList keys;
        for (const QJsonValue& key : request.value("keys").toArray())
            keys.append(key.toString());
        // The log keeps the order of the query, so the six common parameters must lead and those
        // of the call itself follow. In the Subsonic protocol "p" would carry the password itself,
        // where "t" and "s" carry a token and its salt.
        EXPECT_EQ(keys.mid(0, 6), (QStringList{"u", "t", "s", "v", "c", "f"}));
        EXPECT_FALSE(keys.contains(QStringLiteral("p")));
    }
    EXPECT_EQ(requests.last().value("path").toString(), QStringLiteral("/rest/getAlbumList2.view"));
}

TEST_F(SubsonicServer, BrowseCallsReadAlbumsArtistsPlaylistsAndSearches)
{
    const ServerAccount account = addAccount();
    for (const AlbumSort sort : {AlbumSort::newest, AlbumSort::frequent, AlbumSort::alphabetical}) {
        QStringList titles = titlesOf(value(m_client.albums(account, sort)));
        // Only the alphabetical order is known in advance. The other two lists are sorted first,
        // so just their contents are compared.
        if (sort != AlbumSort::alphabetical)
            titles.sort();
        EXPECT_EQ(titles, (QStringList{"First Light", "Second"})) << static_cast<int>(sort);
    }
    const QList<ServerArtist> artists = value(m_client.artists(account));
    ASSERT_EQ(artists.size(), 2);
    EXPECT_EQ(artists[0].name, QStringLiteral("Ana"));
    EXPECT_EQ(artists[1].name, QStringLiteral("Bo"));
    EXPECT_EQ(titlesOf(value(m_client.artistAlbums(account, artists[0].id))), QStringList{"First Light"});

    // A bare plus sign in a query string reads as a space, so this title is found only if the
    // search text is escaped on the way.
    const ServerSearch found = value(m_client.search(account, QStringLiteral("C++")));
    ASSERT_EQ(found.tracks.size(), 1);
    EXPECT_EQ(found.tracks[0].title, QStringLiteral("C++ Suite"));
    EXPECT_TRUE(found.albums.isEmpty());
    EXPECT_TRUE(found.artists.isEmpty());

    // This holds only while no earlier test leaves a playlist on the shared server.
    EXPECT_TRUE(value(m_client.playlists(account)).isEmpty());
    const ServerTrackList album =
        value(m_client.trackList(account, value(m_client.albums(account, AlbumSort::alphabetical))[0].id, false));
    ASSERT_EQ(album.tracks.size(), 2);
    const SubsonicRequests::Session session{account, kPassword, true};
    // The key songId appears twice, so the query must keep duplicates and their order: the first
    // track added is expected first in the playlist below.
    const ServerQuery create{{QStringLiteral("name"), QStringLiteral("Mix")},
                       {QStringLiteral("songId"), album.tracks[0].id},
                       {QStringLiteral("songId"), album.tracks[1].id}};
    fetch(SubsonicRequests::address(session, QStringLiteral("createPlaylist"), create).value());
    const QList<ServerPlaylist> playlists = value(m_client.playlists(account));
    ASSERT_EQ(playlists.size(), 1);
    EXPECT_EQ(playlists[0].name, QStringLiteral("Mix"));
    EXPECT_EQ(playlists[0].trackCount, 2);
    // The last argument tells a playlist id (true) from an album id (false).
    const ServerTrackList mix = value(m_client.trackList(account, playlists[0].id, true));
    EXPECT_EQ(mix.id, playlists[0].id);
    EXPECT_EQ(mix.title, QStringLiteral("Mix"));
    ASSERT_EQ(mix.tracks.size(), 2);
    EXPECT_EQ(mix.tracks[0].title, QStringLiteral("C++ Suite"));
}

TEST_F(SubsonicServer, AnAlbumHasItsTitleDurationsInMillisecondsAndACoverThatLoads)
{
    const ServerAccount account = addAccount();
    const QList<ServerAlbum> albums = value(m_client.albums(account, AlbumSort::alphabetical));
    ASSERT_EQ(albums.size(), 2);
    const ServerTrackList album = value(m_client.trackList(account, albums[0].id, false));
    EXPECT_EQ(album.id, albums[0].id);
    EXPECT_EQ(album.title, QStringLiteral("First Light"));
    EXPECT_EQ(album.subtitle, QStringLiteral("Ana"));
    ASSERT_EQ(album.tracks.size(), 2);
    EXPECT_EQ(album.tracks[0].title, QStringLiteral("C++ Suite"));
    EXPECT_EQ(album.tracks[1].title, QStringLiteral("Dawn"));
    // The tone in each file lasts two seconds, which becomes 2000 ms.
    EXPECT_EQ(album.tracks[0].durationMs, 2000);
    ASSERT_TRUE(album.coverUrl);
    EXPECT_TRUE(fetch(*album.coverUrl).startsWith("\xFF\xD8")) << "a JPEG image";
    ASSERT_TRUE(albums[0].coverUrl);
    // The two addresses come from separate calls, and each must have a salt of its own.
    EXPECT_NE(QUrlQuery(*albums[0].coverUrl).queryItemValue("s"), QUrlQuery(*album.coverUrl).queryItemValue("s"));
    // A fresh UUID matches no album, so the server answers with an error and its code has to reach
    // the caller unchanged.
    EXPECT_EQ(problemOf(m_client.trackList(account, QUuid::createUuid().toString(QUuid::WithoutBraces), false)),
              ServerProblem::api("70"));
}

TEST_F(SubsonicServer, StreamsGiveTheFileOrMp3WithTheDataSaver)
{
    const ServerAccount account = addAccount();
    const ServerTrackList album =
        value(m_client.trackList(account, value(m_client.albums(account, AlbumSort::alphabetical))[0].id, false));
    ASSERT_EQ(album.tracks.size(), 2);
    const QString path = QStringLiteral("sivaro-server://%1/%2").arg(account.id, album.tracks[0].id);
    // Without the data saver the bytes must equal the file on disk, so nothing was transcoded.
    EXPECT_EQ(fetch(value(m_client.streamURL(path)).url), s_server->file(QStringLiteral("Ana/First Light/01.flac")));
    m_client.setDataSaver(true);
    const QByteArray mp3 = fetch(value(m_client.streamURL(path)).url);
    // An MP3 starts either with an ID3 tag or directly with a frame, whose first byte is 0xFF. The
    // cast matters because a signed char would hold that byte as -1.
    EXPECT_TRUE(mp3.startsWith("ID3") || (mp3.size() > 1 && static_cast<unsigned char>(mp3[0]) == 0xFF))
        << mp3.left(8).toHex().toStdString();
    EXPECT_FALSE(mp3.startsWith("fLaC"));
}

TEST_F(SubsonicServer, AWrongPasswordAddsNothing)
{
    // The random part makes the password unique, so the keyring search below can't match an entry
    // from elsewhere.
    const QString wrong = QStringLiteral("wrong ") + QUuid::createUuid().toString();
    auto result = QCoro::waitFor(
        m_client.add(ServerType::subsonic, QStringLiteral("Home"), s_server->base().toString(), kUser, wrong, true));
    EXPECT_EQ(std::get<ServerProblem>(result), problem(Kind::badCredentials));
    EXPECT_TRUE(m_client.accounts().isEmpty());
    // A failed add must not even create the file, whereas removing the last account leaves one
    // that holds an empty list.
    EXPECT_FALSE(QFile::exists(OnlineFiles::directory() + QStringLiteral("/servers.json")));
    EXPECT_TRUE(keyring::idsHolding(wrong).isEmpty());
}

TEST_F(SubsonicServer, RemovingClearsTheListTheFileAndTheKeyringAndLaterCallsAreRemoved)
{
    const ServerAccount account = addAccount();
    QCoro::waitFor(m_client.remove(account));
    EXPECT_TRUE(m_client.accounts().isEmpty());
    QFile file(OnlineFiles::directory() + QStringLiteral("/servers.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("[]"));
    EXPECT_FALSE(keyring::ids().contains(account.id));
    // The caller still holds its copy of the account, so the client has to notice the removal by
    // itself, also for a stream path whose track id is made up.
    EXPECT_EQ(problemOf(m_client.albums(account, AlbumSort::newest)), problem(Kind::removed));
    EXPECT_EQ(problemOf(m_client.search(account, QStringLiteral("C"))), problem(Kind::removed));
    EXPECT_EQ(problemOf(m_client.streamURL(QStringLiteral("sivaro-server://%1/x").arg(account.id))),
              problem(Kind::removed));
}
