/*
 * Drives the real OnlineStore against loopback peers and checks what it leaves behind: the
 * favourites file, stored covers, the player's queue, the update level and the home state. A test
 * sets up routes or files, builds a store with makeStore, waits on its coroutines or on a peer's
 * log, then reads the results back. The catalogue address reaches the store through the
 * sivaroApiUrl setting, while the radio directory, limits and build number go in as options. Tests
 * that use a player declare it before the store that points at it.
 */
#include "Online/CoverCache.h"
#include "Online/OnlineFiles.h"
#include "Online/OnlineStore.h"
#include "Online/RadioFavorites.h"

#include "Audio/Player.h"
#include "Data/L10n.h"
#include "Platform/OfflineOutput.h"

#include "AudioFixtures.h"
#include "LoopbackPeer.h"
#include "QtPrinters.h"
#include "ScratchUserFolders.h"
#include "ServerTestSupport.h"
#include "TestRoute.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>

using namespace sivaro;
using sivaro::test::TestRoute;
using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;

namespace {

// Minimum and latest are equal, so with build 100 the answer is either none (50) or required
// (200), with no optional update in between.
QByteArray appConfig(qint64 minimum)
{
    return QJsonDocument(QJsonObject{{u"minVersionCode"_s, minimum}, {u"latestVersionCode"_s, minimum}}).toJson();
}

// Goes through the type's own toJson, so files written by the tests have the format the store
// reads. The uuid doubles as the name, and Vietnam later shows up as the artist of a played
// station.
QJsonObject stationJson(const QString& uuid, const QString& url)
{
    return RadioStation{uuid, uuid, QUrl(url), std::nullopt, u"Vietnam"_s, u"VN"_s, {}, 0, {}, false}.toJson();
}

// The result is dereferenced unchecked, so the JSON must be one that fromJson accepts. File and
// ftp addresses also pass through here, to hand the store stations it must refuse.
RadioStation station(const QString& uuid, const QString& url = u"https://radio.example/live"_s)
{
    return *RadioStation::fromJson(stationJson(uuid, url));
}

// Without a cover the track gives the store no picture to ask for.
CloudTrack cloudTrack(const QString& id, std::optional<QUrl> cover = std::nullopt)
{
    return CloudTrack{id, id, u"Title "_s + id, CloudArtistRef{u"a"_s, u"a"_s, u"Artist"_s, false}, 1000, cover, false};
}

QByteArray png(qint64 bytes)
{
    // The eight bytes of the PNG signature are the only part that makes this an image; the zeros
    // merely bring it to an exact size. A size below 8 would cut the signature.
    QByteArray body("\x89PNG\r\n\x1a\n", 8);
    body.resize(bytes, '\0');
    return body;
}

// A store in scratch folders whose catalogue is a loopback peer; the radio directory is
// another peer; the build number is 100.
class OnlineStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QSettings().setValue(u"sivaroApiUrl"_s, m_catalogue.origin());
        // Keeps update checks without an answer by default; a test that needs one sets the same
        // route again, which replaces this reply.
        m_catalogue.route("GET", "/v1/app-config", PeerReply::withStatus(404));
    }

    // Stores made in one test share the scratch folders, so a later one reads what an earlier one
    // wrote. With no player, play still fetches covers, and the cover tests rely on that.
    std::unique_ptr<OnlineStore> makeStore(bool allowCleartext = true, Player* player = nullptr)
    {
        OnlineStore::Options options;
        options.radioDirectory = RadioDirectory{m_radio.url("/json/servers"), u"localhost"_s,
                                                {QUrl(u"http://localhost:"_s + QString::number(m_radio.port()))}};
        options.limits = {1000ms, 3000ms};
        options.checker.buildNumber = [] { return u"100"_s; };
        return std::make_unique<OnlineStore>(player, false, allowCleartext, std::move(options));
    }

    static QString artworkFile(const QString& key) { return OnlineFiles::artworkURL(key).toLocalFile(); }

    // Call it before makeStore, so that the store finds these bytes. A failed ASSERT leaves only
    // this helper, not the calling test.
    static void writeFavorites(const QByteArray& bytes)
    {
        QFile file(RadioFavorites::filePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A file that cannot be opened gives empty bytes, which parse to an empty array.
    static QByteArray favoritesBytes()
    {
        QFile file(RadioFavorites::filePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The name ends in a part that varies, so the copies are found by pattern.
    static QStringList keptAside()
    {
        return QDir(OnlineFiles::directory()).entryList({u"radio-favorites.json.unreadable-*"_s}, QDir::Files);
    }

    // First, so that the folders outlast the peers declared below.
    ScratchUserFolders m_folders;
    LoopbackPeer m_catalogue;
    LoopbackPeer m_radio;
};

}  // namespace

TEST_F(OnlineStoreTest, ADamagedFavouriteCostsOnlyItselfAndTheFileIsKeptAside)
{
    // Its address is fine; only the missing country makes this entry unreadable.
    QJsonObject noCountry = stationJson(u"b"_s, u"https://radio.example/b"_s);
    noCountry.remove(u"country"_s);
    const QByteArray original = QJsonDocument(QJsonArray{stationJson(u"a"_s, u"https://radio.example/a"_s), noCountry,
                                                         stationJson(u"c"_s, u"http://radio.example/c"_s),
                                                         stationJson(u"d"_s, u"file:///etc/passwd"_s)})
                                    .toJson();
    writeFavorites(original);
    auto store = makeStore();
    // Of four entries, b lacks its country and d has a file address, which leaves a and c in their
    // old order.
    ASSERT_EQ(store->radioFavorites().size(), 2);
    EXPECT_EQ(store->radioFavorites()[0].uuid, u"a");
    EXPECT_EQ(store->radioFavorites()[1].uuid, u"c");

    store->toggleFavorite(station(u"new"_s));
    const QJsonArray written = QJsonDocument::fromJson(favoritesBytes()).array();
    // The new station goes in front of the two survivors. The rewrite drops b and d from the file,
    // which is why the original has to be kept.
    ASSERT_EQ(written.size(), 3);
    EXPECT_EQ(written[0].toObject().value(u"uuid"_s), u"new"_s);
    const QStringList aside = keptAside();
    ASSERT_EQ(aside.size(), 1);
    QFile kept(OnlineFiles::directory() + u'/' + aside.first());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // Compared byte for byte, so the copy still holds the entries that could not be read.
    EXPECT_EQ(kept.readAll(), original);

    // The file now holds new, a and c; without cleartext the http address of c is refused, leaving
    // 2.
    EXPECT_EQ(makeStore(false)->radioFavorites().size(), 2);  // the plain-http station is left out
}

TEST_F(OnlineStoreTest, AFavouritesFileThatIsNotJsonReadsAsEmptyAndIsKeptAside)
{
    writeFavorites("not json");
    auto store = makeStore();
    EXPECT_TRUE(store->radioFavorites().isEmpty());
    // A change forces the list to be written over the damaged file, so by now the old bytes must
    // have been put aside.
    store->toggleFavorite(station(u"a"_s));
    EXPECT_EQ(keptAside().size(), 1);
}

TEST_F(OnlineStoreTest, TheListHoldsAHundredAndTheOnlyFavouriteTogglesToAnEmptyFile)
{
    auto store = makeStore();
    // Stations 0 to 100 each go in at the front. The last one makes 101, so the oldest, 0, falls
    // off the end and 1 becomes the last.
    for (int i = 0; i < 101; ++i)
        store->toggleFavorite(station(QString::number(i)));
    ASSERT_EQ(store->radioFavorites().size(), 100);
    EXPECT_EQ(store->radioFavorites().first().uuid, u"100");
    EXPECT_EQ(store->radioFavorites().last().uuid, u"1");

    auto single = makeStore();
    // Walks a copy, because each toggle changes the list that radioFavorites returns. This store
    // starts with the hundred stations that the first one wrote.
    for (const RadioStation& favorite : QList<RadioStation>(single->radioFavorites()))
        single->toggleFavorite(favorite);
    single->toggleFavorite(station(u"only"_s));
    single->toggleFavorite(station(u"only"_s));
    EXPECT_EQ(QJsonDocument::fromJson(favoritesBytes()).array(), QJsonArray());
    // Every file so far was readable, so nothing may have been put aside.
    EXPECT_TRUE(keptAside().isEmpty());

    for (const QString& refused : {u"ftp://radio.example/x"_s, u"file:///etc/passwd"_s}) {
        single->toggleFavorite(station(u"bad"_s, refused));
        EXPECT_TRUE(single->radioFavorites().isEmpty()) << refused.toStdString();
    }
    // The address is acceptable in itself; it is refused because this store does not allow
    // cleartext.
    makeStore(false)->toggleFavorite(station(u"plain"_s, u"http://radio.example/x"_s));
    EXPECT_EQ(QJsonDocument::fromJson(favoritesBytes()).array(), QJsonArray());
}

TEST_F(OnlineStoreTest, CoversAreStoredOnlyWholeAndAsImages)
{
    LoopbackPeer covers;
    // The limit is inclusive: exactly maxBytes is stored, one byte more is not.
    covers.route("GET", "/max.png", PeerReply::json(png(CoverCache::maxBytes)));
    covers.route("GET", "/over.png", PeerReply::json(png(CoverCache::maxBytes + 1)));
    PeerReply huge = PeerReply::json(png(64));
    // The body is a small valid image, so only the announced length can rule it out.
    huge.declaredLength = 10'000'000'000;
    covers.route("GET", "/huge.png", huge);
    // A web page sent with a success status, as a sign-in portal would do, has to be caught by its
    // content.
    covers.route("GET", "/portal.png", PeerReply::json("<html><body>Sign in</body></html>"));
    covers.route("GET", "/empty.png", PeerReply::json(""));
    auto store = makeStore();
    struct Case {
        const char* path;
        bool stored;
    };
    const Case cases[] = {{"/max.png", true}, {"/over.png", false}, {"/huge.png", false},
                          {"/portal.png", false}, {"/empty.png", false}, {"/missing.png", false}};
    for (const Case& c : cases) {
        // Empties the log so that the wait below counts this case's request and not an earlier
        // one.
        covers.clearLog();
        const QString id = QString::fromLatin1(c.path);
        // Covers are fetched as a side effect of playing. The path serves as the track id, which
        // gives each case its own file.
        store->play({cloudTrack(id, covers.url(c.path))}, 0);
        ASSERT_TRUE(covers.waitForRequests(1)) << c.path;
        ASSERT_TRUE(covers.waitForRepliesToEnd()) << c.path;
        // For a refused cover the wait below runs its full 300 ms, giving a wrongly written file
        // time to appear; a stored one gets up to 5 s.
        const QString file = artworkFile(CoverCache::artworkKey(u"cloud", id));
        // The reply has ended; reading, checking and writing it may take a moment longer.
        EXPECT_EQ(QTest::qWaitFor([&] { return QFile::exists(file); }, c.stored ? 5000 : 300), c.stored) << c.path;
        if (c.stored) {
            QFile stored(file);
            ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
            EXPECT_EQ(stored.readAll(), png(CoverCache::maxBytes));
        }
    }
    EXPECT_LT(covers.requests().last().replyBytesSent, 1'000'000);

    // A missing cover is asked for again; an existing one never.
    covers.clearLog();
    store->play({cloudTrack(u"/missing.png"_s, covers.url("/missing.png"))}, 0);
    EXPECT_TRUE(covers.waitForRequests(1));
    EXPECT_TRUE(covers.waitForRepliesToEnd());
    QTest::qWait(100);
    covers.clearLog();
    // This cover was stored in the first round. The pause gives a needless request time to reach
    // the peer before the log is read.
    store->play({cloudTrack(u"/max.png"_s, covers.url("/max.png"))}, 0);
    QTest::qWait(200);
    EXPECT_TRUE(covers.requests().isEmpty());
}

TEST_F(OnlineStoreTest, AServerCoverTokenIsNeverKept)
{
    LoopbackPeer covers;
    covers.fallback([](const PeerRequest&) { return PeerReply::json(png(100)); });
    // Created before the store, so that it also sees what the store prints while starting.
    LogWatch console;
    auto store = makeStore();
    const ServerAccount account{u"acc"_s, ServerType::subsonic, u"S"_s, covers.url("/"), u"u"_s};
    const ServerSong song{u"song"_s, u"T"_s, u"A"_s, u"B"_s, 1000, covers.url("/cover?t=SECRETTOKEN42")};
    store->play(account, {song}, 0);
    ASSERT_TRUE(covers.waitForRequests(1));
    ASSERT_TRUE(covers.waitForRepliesToEnd());
    // The key is made of the account id and the song id, so the cover's address, and the token in
    // it, plays no part in the file name.
    const QString key = CoverCache::artworkKey(u"server", u"accsong");
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(artworkFile(key)); }, 5000));
    // The store is destroyed and the settings are flushed before the search, so that late writes
    // are on disk and searched too.
    store.reset();
    QSettings().sync();
    // Takes in hidden files and every subfolder, whatever the file is for.
    QDirIterator files(m_folders.root(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(file.readAll().contains("SECRETTOKEN42")) << file.fileName().toStdString();
    }
    console.expectNoneHolds({u"SECRETTOKEN42"_s});
}

TEST_F(OnlineStoreTest, LoadFailuresReadAsTheNetworkOrTheContent)
{
    const QString network = L("online_error_network");
    const QString content = L("online_error_content");
    LoopbackPeer plain;
    plain.route("GET", "/v1/collections/x", PeerReply::stalled());
    LoopbackPeer untrusted(TestCertificates::Leaf::selfSigned);
    LoopbackPeer secure(TestCertificates::Leaf::trusted);
    // Makes the secure peer's certificate acceptable, so that its case can fail only through the
    // redirect to plain http. The self-signed peer stays untrusted.
    TestCertificates::trustAuthorityInThisProcess();
    secure.route("GET", "/v1/collections/x", PeerReply::redirect(plain.url("/elsewhere").toEncoded()));
    LoopbackPeer statuses;
    statuses.route("GET", "/v1/collections/x", PeerReply::json("{\"slug\":"));
    statuses.route("GET", "/v1/collections/y", PeerReply::withStatus(500));
    struct Case {
        const char* what;
        QString base;
        const char* slug;
        QString expected;
    };
    // The split is whether a usable HTTP answer arrived: the first four cases fail in transport or
    // are cut off, the last three get a reply that is an error status or broken JSON.
    const Case cases[] = {
        {"refused port", u"http://127.0.0.1:1"_s, "x", network},
        {"stalled reply", plain.origin(), "x", network},
        {"untrusted certificate", untrusted.origin(), "x", network},
        {"redirect to http", secure.origin(), "x", network},
        {"404", statuses.origin(), "z", content},
        {"500", statuses.origin(), "y", content},
        {"truncated JSON", statuses.origin(), "x", content},
    };
    auto store = makeStore();
    // Set after makeStore, which passes limits of its own. The short ones keep the stalled case
    // from taking long.
    OnlineHTTP::setLimits({200ms, 2000ms});
    for (const Case& c : cases) {
        // One store serves all cases, so the address has to be read again for each request.
        QSettings().setValue(u"sivaroApiUrl"_s, c.base);
        const auto page = QCoro::waitFor(store->collection(QString::fromLatin1(c.slug)));
        ASSERT_TRUE(page.isFailed()) << c.what;
        EXPECT_EQ(page.message(), c.expected) << c.what;
    }
    // The limits are shared by the whole process; the defaults go back so that later tests do not
    // inherit 200 ms.
    OnlineHTTP::setLimits({});
}

TEST_F(OnlineStoreTest, PlaysQueueTracksOfEachKindFromTheRightStart)
{
    LoopbackPeer elsewhere;
    TestRoute route;
    Player player(route, std::make_unique<OfflineOutput>());
    auto store = makeStore(true, &player);
    const QList<CloudTrack> tracks{cloudTrack(u"a b"_s, elsewhere.url("/a")), cloudTrack(u"c"_s)};
    // Pairs of requested start and resulting index. In two catalogue tracks, 2 and -1 are both out
    // of range and fall back to 0.
    const std::pair<qsizetype, qsizetype> catalogueStarts[] = {{1, 1}, {2, 0}, {-1, 0}};
    for (const auto& [startAt, index] : catalogueStarts) {
        store->play(tracks, startAt);
        EXPECT_EQ(player.queue().currentIndex(), index) << startAt;
    }
    // A copy, because the later plays replace the queue. The space in the id shows up as %20 in
    // the path.
    const Track first = player.queue().entries().first().track;
    EXPECT_EQ(first.path, u"sivaro://track/a%20b");
    EXPECT_EQ(first.album, u"Sivaro Music");
    EXPECT_EQ(first.artist, u"Artist");
    EXPECT_EQ(first.artworkKey, CoverCache::artworkKey(u"cloud", u"a b"));
    EXPECT_EQ(first.artworkURL, elsewhere.url("/a"));

    const ServerAccount account{u"acc"_s, ServerType::subsonic, u"S"_s, QUrl(u"https://music.example"_s), u"u"_s};
    const QList<ServerSong> songs{ServerSong{u"1"_s, u"One"_s, u"A"_s, u"B"_s, 1000, elsewhere.url("/c")},
                                  ServerSong{u"2"_s, u"Two"_s, u"A"_s, u"B"_s, 1000, std::nullopt}};
    // Server songs are clamped instead: 2 goes to the last index, 1, and -1 to 0.
    const std::pair<qsizetype, qsizetype> songStarts[] = {{1, 1}, {2, 1}, {-1, 0}};
    for (const auto& [startAt, index] : songStarts) {
        store->play(account, songs, startAt);
        EXPECT_EQ(player.queue().currentIndex(), index) << startAt;
    }
    const Track song = player.queue().entries().first().track;
    EXPECT_EQ(song.path, u"sivaro-server://acc/1");
    // The song does have a cover address, but the queued track carries only the cache key, since
    // such an address can hold a token.
    EXPECT_FALSE(song.artworkURL);
    EXPECT_EQ(song.artworkKey, CoverCache::artworkKey(u"server", u"acc1"));

    const QString live = elsewhere.url("/live").toString();
    store->play(station(u"r"_s, live));
    const Track radio = player.queue().entries().first().track;
    EXPECT_EQ(radio.path, live);
    // The radio rows mark the playing station by this same text.
    EXPECT_EQ(radio.path, Streams::stationPath(station(u"r"_s, live)));
    EXPECT_EQ(radio.album, u"Radio");
    EXPECT_EQ(radio.artist, u"Vietnam");
    EXPECT_EQ(radio.durationMs, 0);
    // The key is the hex of "radio:abc" between "online-" and ".img": 72 61 64 69 6f spells radio,
    // 3a is the colon, 61 62 63 is abc.
    EXPECT_EQ(CoverCache::artworkKey(u"radio", u"abc"), u"online-726164696f3a616263.img");

    for (const RadioStation& refused : {station(u"f"_s, u"file:///etc/passwd"_s), station(u"h"_s, u"ftp://x/y"_s)}) {
        store->play(refused);
        // A refused station leaves the queue as it was, so the live one is still first.
        EXPECT_EQ(player.queue().entries().first().track.path, live);
    }
    store->play(QList<CloudTrack>{}, 0);
    store->play(account, {}, 0);
    EXPECT_EQ(player.queue().entries().size(), 1);
    // The play report went out (after the mirror list); let every request end before the store.
    EXPECT_TRUE(m_radio.waitForRequests(2));
    EXPECT_TRUE(m_radio.waitForRepliesToEnd());
    EXPECT_TRUE(elsewhere.waitForRepliesToEnd());
    QTest::qWait(100);
}

TEST_F(OnlineStoreTest, TheUpdateGatePausesAndRefusesUntilTheMinimumIsLowered)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"tone.flac"_s);
    // Needs a working ffmpeg. Thirty seconds is long enough for the tone not to run out by itself
    // before the pause is checked.
    ASSERT_TRUE(AudioFixtures::ffmpeg({"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100:duration=30", "-ac",
                                       "2", file}));
    Track local;
    local.path = file;
    local.title = u"tone"_s;
    local.durationMs = 30000;

    qint64 minimum = 50;
    // The minimum is captured by reference, so assigning it changes the next answer without a new
    // route. A request that does not name linux gets a minimum far above build 100 and would fail
    // the first check.
    m_catalogue.route("GET", "/v1/app-config", [&minimum](const PeerRequest& request) {
        return request.queryValue(u"platform"_s) == u"linux" ? PeerReply::json(appConfig(minimum))
                                                              : PeerReply::json(appConfig(999'999));
    });
    TestRoute route;
    Player player(route, std::make_unique<OfflineOutput>());
    auto store = makeStore(true, &player);
    // The player asks this before it starts or resumes, so the gate follows whatever level the
    // store has at that moment.
    player.transportBlocked = [&store] { return store->update().level == UpdateInfo::Level::required; };
    int reports = 0;
    store->onUpdateChange = [&reports](const UpdateInfo&) { ++reports; };

    QCoro::waitFor(store->checkForUpdate());
    // Build 100 is at or above the minimum of 50, so playing is allowed.
    EXPECT_EQ(store->update().level, UpdateInfo::Level::none);
    player.play({local}, 0);
    EXPECT_TRUE(player.isPlaying());

    minimum = 200;
    QCoro::waitFor(store->checkForUpdate());
    // With the minimum at 200, build 100 is too old, and the store pauses the running player
    // itself.
    EXPECT_EQ(store->update().level, UpdateInfo::Level::required);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(reports, 4);  // two per asked check: the checker's callback and the final assignment
    store->play({cloudTrack(u"c"_s)}, 0);
    // The refused play left the local file in the queue, so there is something to resume, and the
    // resume below is refused as well.
    EXPECT_EQ(player.queue().entries().first().track.path, file);
    player.resume();
    EXPECT_FALSE(player.isPlaying());

    // A cached requirement gates the next store from its first moment, without a report.
    int laterReports = 0;
    auto later = makeStore(true, &player);
    later->onUpdateChange = [&laterReports](const UpdateInfo&) { ++laterReports; };
    EXPECT_EQ(later->update().level, UpdateInfo::Level::required);
    EXPECT_EQ(laterReports, 0);

    minimum = 50;
    // Asks through the first store, because transportBlocked reads that one and not the later one.
    QCoro::waitFor(store->checkForUpdate());
    EXPECT_EQ(store->update().level, UpdateInfo::Level::none);
    player.play({local}, 0);
    EXPECT_TRUE(player.isPlaying());

    for (const PeerRequest& request : m_catalogue.requests()) {
        // Each request names the platform twice, in the query and in a header.
        EXPECT_EQ(request.queryValue(u"platform"_s), u"linux"_s);
        EXPECT_EQ(request.header("x-sivaro-platform"), QByteArray("linux"));
    }
}

TEST_F(OnlineStoreTest, AnEarlierHomeLoadAnsweringLastLeavesTheNewerAnswer)
{
    // The first request is answered late with a home, the second at once with a failure.
    std::atomic<int> served = 0;  // the peer answers on its own thread
    // The counter is raised on arrival: request 1 gets the home after 300 ms, request 2 an
    // immediate 500.
    m_catalogue.route("GET", "/v1/catalog/home", [&served](const PeerRequest&) {
        if (++served > 1)
            return PeerReply::withStatus(500);
        PeerReply reply = PeerReply::json(R"({"newReleases":[{"id":"t1"}]})");
        reply.delayBeforeHeaders = std::chrono::milliseconds(300);
        return reply;
    });
    auto store = makeStore();
    QCoro::Task<> earlier = store->loadHome(true);
    // The second load starts only once the first has reached the peer; otherwise their numbers,
    // and so their answers, could be swapped.
    ASSERT_TRUE(m_catalogue.waitForRequests(1));
    QCoro::Task<> newer = store->loadHome(true);
    QCoro::waitFor(std::move(newer));
    ASSERT_TRUE(store->home().isFailed());
    // The earlier load still has to be waited for: only then has its successful answer arrived,
    // and the state must stay failed. Tasks can only be moved, hence std::move.
    QCoro::waitFor(std::move(earlier));
    EXPECT_TRUE(store->home().isFailed());
    // Both loads really asked; the second forced one did not join the first.
    EXPECT_EQ(served, 2);
}

TEST_F(OnlineStoreTest, AFailedForcedReloadShowsTheFailureAndKeepsTheHomeLoaded)
{
    m_catalogue.route("GET", "/v1/catalog/home", PeerReply::json(R"({"newReleases":[{"id":"t1"}]})"));
    auto store = makeStore();
    QCoro::waitFor(store->loadHome(false));
    ASSERT_TRUE(store->home().isOk());
    // Replaces the earlier route, so the reload fails although the first load succeeded.
    m_catalogue.route("GET", "/v1/catalog/home", PeerReply::withStatus(500));
    QCoro::waitFor(store->loadHome(true));
    ASSERT_TRUE(store->home().isFailed());
    EXPECT_EQ(store->home().message(), L("online_error_content"));
    EXPECT_TRUE(store->homeLoaded());
    m_catalogue.clearLog();
    // Whether an unforced load asks depends on homeLoaded and not on the state shown, so the
    // failed home is not requested again.
    QCoro::waitFor(store->loadHome(false));
    EXPECT_TRUE(m_catalogue.requests().isEmpty());
}
