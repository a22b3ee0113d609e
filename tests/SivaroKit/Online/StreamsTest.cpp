/*
 * Checks how a path becomes an address that can be played: local files and web addresses pass
 * through, catalogue tracks are looked up over HTTP, and other schemes are refused. The fixture
 * points the catalogue setting at a loopback peer, sign sets what that peer answers, and the
 * peer's request log shows whether the resolver asked or reused an address it had kept. The clock
 * is fixed, so expiry is decided by the numbers in each test and not by how long it runs.
 */
#include "Online/OnlineHTTP.h"
#include "Online/Streams.h"

#include "LoopbackPeer.h"
#include "ScratchUserFolders.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

using namespace sivaro;
using namespace Qt::Literals::StringLiterals;

namespace {

const QDateTime kNow = QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);

// A resolver whose catalogue is a loopback peer, with the clock standing still at kNow.
class StreamsTest : public ::testing::Test {
protected:
    // Runs after the members are built, so the scratch folders are already in place when the
    // setting is written. It has to be written before a resolver asks the catalogue.
    void SetUp() override { QSettings().setValue(u"sivaroApiUrl"_s, m_peer.origin()); }

    // Each call builds a new resolver with no kept addresses. A test about reuse has to hold on to
    // one.
    std::shared_ptr<Streams> streams(bool allowCleartext = true)
    {
        return std::make_shared<Streams>(CloudClient{}, nullptr, allowCleartext, [] { return kNow; });
    }

    // Every stream request of the catalogue answers with this address, valid for `seconds`.
    void sign(const QString& url, qint64 seconds)
    {
        const QJsonObject reply{{u"url"_s, url},
                                {u"expiresAt"_s, kNow.addSecs(seconds).toString(Qt::ISODate)}};
        // The body is captured by value because the peer uses it after this method has returned.
        m_peer.fallback([body = QJsonDocument(reply).toJson()](const PeerRequest&) { return PeerReply::json(body); });
    }

    static OnlineResult<StreamTarget> run(QCoro::Task<OnlineResult<StreamTarget>> task)
    {
        return QCoro::waitFor(std::move(task));
    }

    ScratchUserFolders m_folders;
    LoopbackPeer m_peer;
};

}  // namespace

TEST_F(StreamsTest, OnlyFilesAndWebAddressesLeaveTheResolver)
{
    struct Case {
        const char* path;
        bool allowCleartext;
        const char* expected;  // nullptr: invalidResponse
    };
    // A plain path becomes a file URL, while an explicit file: address is refused. Plain http
    // passes only when cleartext is allowed. The other refused rows allow cleartext, so it is
    // their scheme that rules them out. QUrl lower-cases scheme and host, hence radio.example.
    const Case cases[] = {
        {"/home/me/My Music/a b.mp3", false, "file:///home/me/My Music/a b.mp3"},
        {"HTTP://Radio.Example/live", true, "http://radio.example/live"},
        {"https://radio.example/live", false, "https://radio.example/live"},
        {"http://radio.example/live", false, nullptr},
        {"file:///etc/passwd", true, nullptr},
        {"ftp://h/x", true, nullptr},
        {"rtsp://h/x", true, nullptr},
        {"data:audio/mpeg;base64,AAAA", true, nullptr},
        {"sivaro://album/x", true, nullptr},
        {"sivaro-server://acc/song", true, nullptr},
    };
    for (const Case& c : cases) {
        const auto target = run(streams(c.allowCleartext)->resolve(QString::fromUtf8(c.path)));
        if (c.expected) {
            ASSERT_TRUE(target) << c.path;
            EXPECT_EQ(target.value().url, QUrl(QString::fromUtf8(c.expected))) << c.path;
            EXPECT_TRUE(target.value().headers.isEmpty()) << c.path;
        } else {
            ASSERT_FALSE(target) << c.path;
            EXPECT_EQ(target.error(), OnlineHTTPError::invalidResponse()) << c.path;
        }
    }
    // The fresh variant takes catalogue tracks only: even an https address that resolve accepts is
    // refused here.
    EXPECT_FALSE(run(streams()->resolveFreshCloud(u"sivaro://album/x"_s)));
    EXPECT_FALSE(run(streams()->resolveFreshCloud(u"https://radio.example/live"_s)));
    // Everything above was decided from the path alone, without asking the catalogue.
    EXPECT_TRUE(m_peer.requests().isEmpty());
}

TEST_F(StreamsTest, SignedRepliesOtherThanWebAddressesAreRefused)
{
    // An address signed by the catalogue is held to web schemes too, so a reply can't lead the
    // player to a local file.
    for (const QString& reply : {u"file://localhost/etc/passwd"_s, u"ftp://localhost/x"_s}) {
        sign(reply, 3600);
        const auto target = run(streams()->resolve(Streams::cloudPath(u"t"_s)));
        ASSERT_FALSE(target) << reply.toStdString();
        EXPECT_EQ(target.error(), OnlineHTTPError::invalidResponse());
    }
    sign(u"http://localhost/a.mp3"_s, 3600);
    // The same signed http address is refused or accepted by the cleartext flag alone. Each line
    // uses a new resolver, so the second result doesn't come from an address kept by the first.
    EXPECT_FALSE(run(streams(false)->resolve(Streams::cloudPath(u"t"_s))));
    EXPECT_TRUE(run(streams(true)->resolve(Streams::cloudPath(u"t"_s))));
}

TEST_F(StreamsTest, IdsReachTheCatalogueAsThemselves)
{
    sign(u"https://cdn.example/a.mp3"_s, 3600);
    // An id has to stay a single path segment: the slash in a/b travels as %2F and does not split
    // the path, and ü becomes its two UTF-8 bytes, %C3%BC. The raw path is compared because a
    // decoded one would hide the difference.
    const std::pair<QString, QByteArray> cases[] = {
        {u"a b"_s, "/v1/tracks/a%20b/stream"},
        {u"a/b"_s, "/v1/tracks/a%2Fb/stream"},
        {u"ü?#%"_s, "/v1/tracks/%C3%BC%3F%23%25/stream"},
    };
    for (const auto& [id, rawPath] : cases) {
        // Clears the previous id's request, so the count of one below belongs to this id.
        m_peer.clearLog();
        const QString path = Streams::cloudPath(id);
        EXPECT_EQ(Streams::cloudTrackId(path), id);
        ASSERT_TRUE(run(streams()->resolve(path))) << id.toStdString();
        ASSERT_EQ(m_peer.requests().size(), 1);
        EXPECT_EQ(m_peer.requests().first().rawPath, rawPath);
    }
    EXPECT_EQ(Streams::cloudPath(u"a b"_s), u"sivaro://track/a%20b");
    EXPECT_EQ(Streams::serverPath(ServerAccount{u"ACC-1"_s, ServerType::subsonic, {}, {}, {}},
                                  ServerSong{u"a/b c"_s, {}, {}, {}, 0, std::nullopt}),
              u"sivaro-server://ACC-1/a%2Fb%20c");
}

TEST_F(StreamsTest, AKeptAddressIsReusedOnlyWithMoreThanAMinuteLeft)
{
    // The limit is strict: with 61 seconds left the second resolve reuses the address (one
    // request), with exactly 60 it asks again (two). The clock stands still, so nothing ages
    // between the two calls.
    const std::pair<qint64, int> cases[] = {{61, 1}, {60, 2}, {10, 2}};
    for (const auto& [seconds, requests] : cases) {
        m_peer.clearLog();
        sign(u"https://cdn.example/a.mp3"_s, seconds);
        const auto resolver = streams();
        const QString path = Streams::cloudPath(u"t"_s);
        ASSERT_TRUE(run(resolver->resolve(path)));
        ASSERT_TRUE(run(resolver->resolve(path)));
        EXPECT_EQ(m_peer.requests().size(), requests) << seconds;
    }
}

TEST_F(StreamsTest, AFreshResolveAndAFinalFailureForgetTheKeptAddress)
{
    sign(u"https://cdn.example/a.mp3"_s, 3600);
    const auto resolver = streams();
    const QString path = Streams::cloudPath(u"a/b"_s);
    ASSERT_TRUE(run(resolver->resolve(path)));
    EXPECT_TRUE(resolver->cachedCloud(u"a/b"_s, kNow));
    // The kept address is still good for an hour, so a plain resolve would send nothing. The
    // second request shows that the fresh variant passes over it.
    ASSERT_TRUE(run(resolver->resolveFreshCloud(path)));
    EXPECT_EQ(m_peer.requests().size(), 2);
    // Takes the encoded path, while cachedCloud takes the bare id. The slash in a/b makes sure
    // that both lead to the same entry.
    resolver->forgetCloud(path);
    EXPECT_FALSE(resolver->cachedCloud(u"a/b"_s, kNow));
    ASSERT_TRUE(run(resolver->resolve(path)));
    EXPECT_EQ(m_peer.requests().size(), 3);
}

TEST_F(StreamsTest, TheDecoderInterfaceAnswersWithTheTargetOrNothing)
{
    sign(u"https://cdn.example/a.mp3"_s, 3600);
    const auto resolver = streams();
    // The outer optional says whether the callback has run, the inner one what it delivered. This
    // keeps "no answer yet" apart from "answered with nothing".
    std::optional<std::optional<StreamTarget>> answer;
    resolver->resolve(Streams::cloudPath(u"t"_s), false, [&](std::optional<StreamTarget> target) { answer = target; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000));
    ASSERT_TRUE(answer->has_value());
    EXPECT_EQ((*answer)->url, QUrl(u"https://cdn.example/a.mp3"_s));
    // Without the reset the next wait would end at once on the old answer.
    answer.reset();
    resolver->resolve(u"ftp://h/x"_s, false, [&](std::optional<StreamTarget> target) { answer = target; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000));
    EXPECT_FALSE(answer->has_value());
}

TEST_F(StreamsTest, OnlyACatalogueTrackIsWorthAFreshAddressAfterAFailedOpen)
{
    // The scheme matches in any letter case, but it has to start the path, the host has to be
    // track, and an id has to follow. A local file whose name merely contains such an address does
    // not count.
    const std::pair<const char*, bool> cases[] = {
        {"sivaro://track/a%2Fb", true},
        {"sivaro://track/a", true},
        {"SIVARO://track/a", true},
        {"sivaro://track/", false},
        {"sivaro://album/a", false},
        {"sivaro-server://acc/a", false},
        {"https://cdn.example/a", false},
        {"/music/sivaro://track/a", false},
    };
    const auto resolver = streams();
    for (const auto& [path, retry] : cases)
        EXPECT_EQ(resolver->retriesFailedOpen(QString::fromLatin1(path)), retry) << path;
}
