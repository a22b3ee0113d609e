/*
 * Drives CloudClient against a loopback peer that records each request and plays back prepared
 * replies. The tests write settings, let the client build or send a request, then look at both the
 * result and the peer's log. They cover the choice of base address, the headers, the encoding of
 * text in queries and paths, the device id kept in the settings, and which replies are refused and
 * with which error.
 */
#include "Online/CloudClient.h"
#include "Online/OnlineHTTP.h"

#include "LoopbackPeer.h"
#include "ScratchUserFolders.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSettings>

#include <gtest/gtest.h>

using namespace sivaro;
using namespace std::chrono_literals;

namespace {

// Headers the network layer adds by itself. They are in lower case because names are lowered
// before the lookup, and they are left out when the client's own headers are compared.
const QList<QByteArray> kQtOwnHeaders = {"host", "connection", "accept-encoding", "accept-language", "user-agent",
                                         "content-length"};

// A catalogue client whose base address points at a loopback peer, in scratch user folders.
class CloudClientTest : public ::testing::Test {
protected:
    void SetUp() override { pointAt(m_peer.origin()); }

    // The address goes through QSettings and not the client's constructor, so a test can redirect
    // a client that already exists.
    static void pointAt(const QString& base) { QSettings().setValue(QStringLiteral("sivaroApiUrl"), base); }

    // QCoro::waitFor spins an event loop until the coroutine finishes, which lets a plain test
    // body wait for network work. T is deduced from the task passed in.
    template <typename T>
    static OnlineResult<T> run(QCoro::Task<OnlineResult<T>> task)
    {
        return QCoro::waitFor(std::move(task));
    }

    // Members are built in this order and destroyed in reverse, so the scratch folders exist
    // before the peer and the client do and outlast both.
    ScratchUserFolders m_folders;
    LoopbackPeer m_peer;
    CloudClient m_client;
};

// Builds the request without sending it, so the override cases can name hosts that are not
// reachable. value() expects the request to have been built.
QString urlOf(const CloudClient& client)
{
    return client.request({QStringLiteral("catalog"), QStringLiteral("home")}).value().request.url().toString();
}

}  // namespace

TEST_F(CloudClientTest, TheBaseAddressOverrideMustBeHttpsOrPlainHttpOnThisMachine)
{
    const QString fallback = CloudClient::defaultBaseURL().toString() + QStringLiteral("/v1/catalog/home");
    struct Case {
        const char* setting;
        const char* expected;  // nullptr: the default address
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080/v1/catalog/home"},
        {"http://localhost:3000/base", "http://localhost:3000/base/v1/catalog/home"},
        {"https://api.example.org/p/", "https://api.example.org/p/v1/catalog/home"},
        {"http://192.168.1.20", nullptr},
        {"ftp://localhost", nullptr},
        {"HTTPS://x", nullptr},
        {"http://LOCALHOST", nullptr},
        {"https:///nohost", nullptr},
        {"not a url", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        pointAt(QString::fromLatin1(c.setting));
        EXPECT_EQ(urlOf(m_client), c.expected ? QString::fromLatin1(c.expected) : fallback) << c.setting;
    }
    // A setting that is absent takes the same route as the empty one in the table.
    QSettings().remove(QStringLiteral("sivaroApiUrl"));
    EXPECT_EQ(urlOf(m_client), fallback);
    EXPECT_TRUE(CloudClient::defaultBaseURL().scheme() == u"https");
}

TEST_F(CloudClientTest, RequestsKeepTheBasePathAndCarryExactlyTheTwoHeaders)
{
    // A base address may carry a path of its own, which has to stay in front of /v1.
    pointAt(m_peer.origin() + QStringLiteral("/base"));
    m_peer.route("GET", "/base/v1/catalog/home", PeerReply::json(R"({"newReleases":[{"id":"t1"}]})"));
    const auto home = run(m_client.home());
    ASSERT_TRUE(home);
    ASSERT_EQ(home.value().newReleases.size(), 1);
    EXPECT_EQ(home.value().newReleases[0].id, u"t1");

    const QList<PeerRequest> log = m_peer.requests();
    ASSERT_EQ(log.size(), 1);
    QList<QByteArray> extra;
    for (const auto& [name, value] : log[0].headers) {
        if (!kQtOwnHeaders.contains(name.toLower()))
            extra.append(name);
    }
    // The lists are compared whole, so a further header, a missing one or a different order fails
    // the test.
    EXPECT_EQ(extra, (QList<QByteArray>{"X-Sivaro-Device", "X-Sivaro-Platform"}));
    EXPECT_EQ(log[0].header("X-Sivaro-Platform"), QByteArray("linux"));
    // deviceID() is static and must give the id that was just sent, not a new one for each call.
    EXPECT_EQ(log[0].header("X-Sivaro-Device"), CloudClient::deviceID().toLatin1());
}

TEST_F(CloudClientTest, SearchTextArrivesEncodedAndDecodesBackUnchanged)
{
    m_peer.route("GET", "/v1/search", PeerReply::json("{}"));
    // Each text holds characters with a meaning inside a query: "&", "+", "=" and "#" would split,
    // alter or end it if sent as they are.
    const QString texts[] = {QStringLiteral("a b&c"), QStringLiteral("c++"), QStringLiteral("x=1#2?é")};
    for (const QString& text : texts)
        ASSERT_TRUE(run(m_client.search(text))) << text.toStdString();
    const QList<PeerRequest> log = m_peer.requests();
    ASSERT_EQ(log.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(log[i].queryValue(QStringLiteral("q")), texts[i]) << log[i].rawQuery.constData();
        // Servers that decode queries as form data read "+" as a space, so a literal plus must be
        // sent as %2B and a space as %20.
        EXPECT_FALSE(log[i].rawQuery.contains('+')) << log[i].rawQuery.constData();
    }
}

TEST_F(CloudClientTest, ServerDataInPathsStaysOneSegmentAndRouteChangersAreNeverSent)
{
    m_peer.fallback([](const PeerRequest&) { return PeerReply::json("{}"); });
    // Slugs come from the server, so they may contain anything. "a/b" has to travel as a%2Fb, and
    // "what?x#y" must not start a query or a fragment.
    const QString slugs[] = {QStringLiteral("a/b"), QStringLiteral("../../admin"), QStringLiteral("what?x#y"),
                             QStringLiteral("Ủng hộ"), QStringLiteral("c++")};
    for (const QString& slug : slugs)
        ASSERT_TRUE(run(m_client.collection(slug))) << slug.toStdString();
    const QList<PeerRequest> log = m_peer.requests();
    ASSERT_EQ(log.size(), 5);
    for (int i = 0; i < 5; ++i) {
        const QByteArray path = log[i].rawPath;
        ASSERT_TRUE(path.startsWith("/v1/collections/")) << path.constData();
        // 16 is the length of "/v1/collections/", so what remains is the encoded slug. It may hold
        // no slash, and must decode to the original text.
        const QByteArray segment = path.mid(16);
        EXPECT_FALSE(segment.contains('/')) << path.constData();
        EXPECT_EQ(QUrl::fromPercentEncoding(segment), slugs[i]);
        EXPECT_TRUE(log[i].rawQuery.isEmpty());
    }

    // Clears the five requests from above, so that the final check on an empty log speaks for the
    // refused slugs alone.
    m_peer.clearLog();
    // Percent-encoding leaves dots as they are, and URL handling resolves "." and ".." as path
    // steps, while an empty slug leaves no segment at all. Since encoding cannot protect these,
    // they must fail before anything is sent.
    for (const QString& bad : {QString(), QStringLiteral("."), QStringLiteral("..")}) {
        const auto collection = run(m_client.collection(bad));
        ASSERT_FALSE(collection);
        EXPECT_EQ(collection.error(), OnlineHTTPError::invalidResponse());
        const auto stream = run(m_client.stream(bad));
        ASSERT_FALSE(stream);
        EXPECT_EQ(stream.error(), OnlineHTTPError::invalidResponse());
    }
    EXPECT_TRUE(m_peer.requests().isEmpty());
}

TEST_F(CloudClientTest, TheDeviceIdIsKeptWhenCanonicalAndReplacedOtherwise)
{
    static const QRegularExpression upperUuid(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    m_peer.route("GET", "/v1/catalog/home", PeerReply::json("{}"));
    struct Case {
        const char* stored;
        bool kept;
    };
    // A stored id in either letter case is sent back exactly as stored. Braces, other text and an
    // empty value lead to a new id in upper case. The one client serves all cases, so the setting
    // has to be read again for each request.
    const Case cases[] = {
        {"0f8fad5b-d9cb-469f-a165-70867728950e", true},
        {"0F8FAD5B-D9CB-469F-A165-70867728950E", true},
        {"abc", false},
        {"{0f8fad5b-d9cb-469f-a165-70867728950e}", false},
        {"", false},
    };
    for (const Case& c : cases) {
        QSettings().setValue(QStringLiteral("sivaroDeviceId"), QString::fromLatin1(c.stored));
        m_peer.clearLog();
        ASSERT_TRUE(run(m_client.home()));
        // value(0) gives a default request when the log is empty, and value_or() an empty id when
        // the header is missing, so either shows up as a failed comparison and not as a crash.
        const QByteArray sent = m_peer.requests().value(0).header("X-Sivaro-Device").value_or(QByteArray());
        const QString stored = QSettings().value(QStringLiteral("sivaroDeviceId")).toString();
        if (c.kept) {
            EXPECT_EQ(sent, QByteArray(c.stored)) << c.stored;
        } else {
            EXPECT_TRUE(upperUuid.match(QString::fromLatin1(sent)).hasMatch()) << c.stored << " sent " << sent.constData();
            // The replacement must also be written to the settings, or the next request would
            // carry yet another id.
            EXPECT_EQ(stored, QString::fromLatin1(sent)) << c.stored;
        }
    }
}

TEST_F(CloudClientTest, StreamIsAnEmptyPostAndOnlySafeSignedAddressesAreAccepted)
{
    struct Case {
        const char* url;
        const char* expiresAt;
        std::optional<OnlineHTTPError> error;
    };
    const char* expiry = "2025-01-31T12:00:00Z";
    const Case cases[] = {
        {"https://cdn.example.org/a.mp3?sig=1", expiry, std::nullopt},
        {"http://localhost:3000/a.mp3", expiry, std::nullopt},
        {"http://127.0.0.1/a.mp3", expiry, OnlineHTTPError::invalidResponse()},
        {"file://localhost/etc/passwd", expiry, OnlineHTTPError::invalidResponse()},
        {"ftp://localhost/a.mp3", expiry, OnlineHTTPError::invalidResponse()},
        {"HTTPS://x/a.mp3", expiry, OnlineHTTPError::invalidResponse()},
        {"http://cdn.example.org/a.mp3", expiry, OnlineHTTPError::invalidResponse()},
        {"a.mp3", expiry, OnlineHTTPError::decode()},
        {"", expiry, OnlineHTTPError::decode()},
        {"https://cdn/a.mp3", "2025-01-31T12:00:00.250Z", std::nullopt},
        {"https://cdn/a.mp3", "2025-01-31T12:00:00+07:00", std::nullopt},
        {"https://cdn/a.mp3", "2025-01-31T12:00:00.123456789Z", std::nullopt},
        {"https://cdn/a.mp3", "2025-01-31", OnlineHTTPError::invalidResponse()},
        {"https://cdn/a.mp3", "2025-01-31T12:00:00", OnlineHTTPError::invalidResponse()},
        {"https://cdn/a.mp3", "2025-01-31 12:00:00Z", OnlineHTTPError::invalidResponse()},
    };
    for (const Case& c : cases) {
        const QJsonObject reply{{QStringLiteral("url"), QString::fromLatin1(c.url)},
                                {QStringLiteral("expiresAt"), QString::fromLatin1(c.expiresAt)}};
        // The track id "t/1" has to arrive as t%2F1. The route is set again for each case, so the
        // stream call below receives that case's reply.
        m_peer.route("POST", "/v1/tracks/t%2F1/stream", PeerReply::json(QJsonDocument(reply).toJson()));
        const auto stream = run(m_client.stream(QStringLiteral("t/1")));
        SCOPED_TRACE(std::string(c.url) + " " + c.expiresAt);
        if (c.error) {
            ASSERT_FALSE(stream);
            EXPECT_EQ(stream.error(), *c.error);
        } else {
            ASSERT_TRUE(stream);
            EXPECT_EQ(stream.value().url, QUrl(QString::fromLatin1(c.url)));
        }
    }
    // A number in place of the expiry text is the wrong type, which is a decode error, unlike a
    // text with a badly formed time.
    m_peer.route("POST", "/v1/tracks/t/stream", PeerReply::json(R"({"url":"https://cdn/a","expiresAt":1738324800})"));
    const auto numeric = run(m_client.stream(QStringLiteral("t")));
    ASSERT_FALSE(numeric);
    EXPECT_EQ(numeric.error(), OnlineHTTPError::decode());

    // The last logged request is the numeric one above. A POST without a body must still state
    // Content-Length: 0.
    const PeerRequest last = m_peer.requests().last();
    EXPECT_EQ(last.method, "POST");
    EXPECT_EQ(last.header("Content-Length"), QByteArray("0"));
    EXPECT_TRUE(last.body.isEmpty());
    EXPECT_TRUE(last.rawQuery.isEmpty());
}

TEST_F(CloudClientTest, RepliesThatAreNotARecordFailAsContent)
{
    // The first three bodies are valid JSON but not objects, and the last is cut short. A reply
    // did arrive in each case, so the error must not count as a transport failure.
    for (const QByteArray& body : {QByteArray("[]"), QByteArray("null"), QByteArray("\"x\""), QByteArray("{\"a\":")}) {
        m_peer.route("GET", "/v1/catalog/home", PeerReply::json(body));
        const auto home = run(m_client.home());
        ASSERT_FALSE(home) << body.constData();
        EXPECT_FALSE(home.error().isTransport()) << body.constData();
    }
    // A failure status has to be reported with its number, 503, and not as unreadable content.
    m_peer.route("GET", "/v1/catalog/home", PeerReply::withStatus(503));
    EXPECT_EQ(run(m_client.home()).error(), OnlineHTTPError::status(503));
}
