/*
 * Sends real requests to peers on loopback and checks what comes back as a body, a status error or
 * one of the other error kinds. The fixture shortens the time limits, which are shared by the
 * whole process, and puts the old ones back afterwards. Its fetch() goes through OnlineHTTP::data
 * for raw bytes, while the JSON tests use OnlineHTTP::get, which also decodes. The peers keep a
 * log of requests, so the tests can also tell what was sent, how much of a reply went out, and
 * that a refused target was never contacted.
 */
#include "Online/OnlineHTTP.h"

#include "LoopbackPeer.h"

#include <QFile>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QTcpServer>

#include <qcoro/qcorotask.h>

#include <gtest/gtest.h>

#include <functional>

using namespace sivaro;
using namespace std::chrono_literals;

namespace {

// Short limits so the time-out rows end within a second or two; restored after each test.
class OnlineHTTPTest : public ::testing::Test {
protected:
    // The authority is trusted before any test opens a TLS connection; without it the "trusted
    // TLS" row could not succeed. The limits are saved before they are replaced, since TearDown
    // has only this copy to restore from.
    void SetUp() override
    {
        TestCertificates::trustAuthorityInThisProcess();
        m_saved = OnlineHTTP::limits();
        OnlineHTTP::setLimits({500ms, 1500ms});
    }
    void TearDown() override { OnlineHTTP::setLimits(m_saved); }

    // Blocks by running the event loop until the task ends, so a test reads as plain sequential
    // code. A row that tests the size cap passes its own maxBytes.
    static OnlineResult<QByteArray> fetch(QUrl url, qint64 maxBytes = OnlineRequest::defaultMaxBytes)
    {
        OnlineRequest request;
        request.request.setUrl(url);
        request.maxBytes = maxBytes;
        return QCoro::waitFor(OnlineHTTP::data(std::move(request)));
    }

private:
    OnlineHTTP::Limits m_saved;
};

// Takes the number from a line such as "VmRSS:   51200 kB": mid(6) cuts the label, trimmed() the
// padding, and the first word left is 51200. Without such a file or line the result is 0.
qint64 residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// AddressSanitizer keeps freed memory in quarantine, so resident size says nothing there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kResidentSizeIsMeaningful = false;
#else
constexpr bool kResidentSizeIsMeaningful = true;
#endif

// Port 0 lets the system choose a free port. Closing the server again leaves a number on which
// nobody listens, so a connection to it is refused at once instead of timing out.
quint16 closedPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    const quint16 port = server.serverPort();
    server.close();
    return port;
}

std::string describe(const OnlineResult<QByteArray>& result)
{
    if (result)
        return "body of " + std::to_string(result.value().size()) + " bytes";
    return "error kind " + std::to_string(static_cast<int>(result.error().kind())) + ", network error "
           + std::to_string(result.error().networkError()) + ", status " + std::to_string(result.error().statusCode());
}

}  // namespace

TEST_F(OnlineHTTPTest, RepliesBecomeBodiesStatusesOrTransportErrors)
{
    LoopbackPeer http;
    // Each certificate needs a listener of its own, hence one peer for each TLS case.
    LoopbackPeer https(TestCertificates::Leaf::trusted);
    LoopbackPeer selfSigned(TestCertificates::Leaf::selfSigned);
    LoopbackPeer expired(TestCertificates::Leaf::expired);
    LoopbackPeer wrongHost(TestCertificates::Leaf::wrongHost);

    // Adds the route while the table is being built, so every address in it is already served when
    // the loop starts.
    const auto at = [](const LoopbackPeer& peer, const char* path, PeerReply reply, LoopbackPeer& owner) {
        owner.route("GET", path, std::move(reply));
        return peer.url(path);
    };
    // One byte every 100 ms makes 100 bytes last about 10 s. No gap comes near 500 ms, yet the
    // whole reply runs far past 1500 ms, so a limit on silence alone would not end it.
    PeerReply drip = PeerReply::withStatus(200, QByteArray(100, 'd'));
    drip.dripBytes = 1;
    drip.dripInterval = 100ms;
    PeerReply cut = PeerReply::withStatus(200, QByteArray(1000, 'c'));
    cut.closeAfterBytes = 200;
    // Announces 100 bytes but has 10. A body that falls short must be an error, not a shorter
    // success.
    PeerReply shortBody = PeerReply::withStatus(200, QByteArray(10, 's'));
    shortBody.declaredLength = 100;

    // The loop tests body, then status, then transport; a row that sets none of them expects
    // invalidResponse, as the 2000 bytes against a cap of 1000 do. An empty QByteArray() still
    // counts as a body, so the 204 row is a success with no bytes, while {} means that no body is
    // expected.
    struct Case {
        const char* name;
        QUrl url;
        std::optional<QByteArray> body = {};      // a body is expected
        std::optional<int> status = {};           // status(code) is expected
        bool transport = false;                   // a transport error is expected
        qint64 maxBytes = OnlineRequest::defaultMaxBytes;
    };
    // 299 and 300 mark the edge between success and status error. The redirects to plain http, to
    // a file and in an endless loop must all end as transport errors, not as the body or status of
    // some hop.
    const Case cases[] = {
        {"200", at(http, "/200", PeerReply::withStatus(200, "body"), http), QByteArray("body")},
        {"204", at(http, "/204", PeerReply::withStatus(204), http), QByteArray()},
        {"299", at(http, "/299", PeerReply::withStatus(299, "edge"), http), QByteArray("edge")},
        {"300", at(http, "/300", PeerReply::withStatus(300, "x"), http), {}, 300},
        {"304", at(http, "/304", PeerReply::withStatus(304), http), {}, 304},
        {"404", at(http, "/404", PeerReply::withStatus(404, "gone"), http), {}, 404},
        {"500", at(http, "/500", PeerReply::withStatus(500, "x"), http), {}, 500},
        {"503", at(http, "/503", PeerReply::withStatus(503, "x"), http), {}, 503},
        {"trusted TLS", at(https, "/ok", PeerReply::withStatus(200, "secure"), https), QByteArray("secure")},
        {"refused port", QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(closedPort())), {}, {}, true},
        {"stall", at(http, "/stall", PeerReply::stalled(), http), {}, {}, true},
        {"one-byte drip", at(http, "/drip", drip, http), {}, {}, true},
        {"self-signed TLS", at(selfSigned, "/x", PeerReply::withStatus(200), selfSigned), {}, {}, true},
        {"expired TLS", at(expired, "/x", PeerReply::withStatus(200), expired), {}, {}, true},
        {"wrong-host TLS", at(wrongHost, "/x", PeerReply::withStatus(200), wrongHost), {}, {}, true},
        {"https to http", at(https, "/down", PeerReply::redirect(http.url("/200").toEncoded()), https), {}, {}, true},
        {"redirect loop", at(http, "/loop", PeerReply::redirect("/loop"), http), {}, {}, true},
        {"redirect to file", at(http, "/file", PeerReply::redirect("file:///etc/passwd"), http), {}, {}, true},
        {"close mid-body", at(http, "/cut", cut, http), {}, {}, true},
        {"length beyond body", at(http, "/short", shortBody, http), {}, {}, true},
        {"not HTTP", at(http, "/ssh", PeerReply::notHttp(), http), {}, {}, true},
        {"over a small cap", at(http, "/big", PeerReply::withStatus(200, QByteArray(2000, 'b')), http), {}, {}, false, 1000},
    };
    for (const Case& c : cases) {
        const OnlineResult<QByteArray> result = fetch(c.url, c.maxBytes);
        // Set only after the fetch, because the trace text describes the result itself.
        SCOPED_TRACE(std::string(c.name) + ": " + describe(result));
        if (c.body) {
            ASSERT_TRUE(result);
            EXPECT_EQ(result.value(), *c.body);
        } else if (c.status) {
            ASSERT_FALSE(result);
            EXPECT_EQ(result.error(), OnlineHTTPError::status(*c.status));
        } else if (c.transport) {
            ASSERT_FALSE(result);
            EXPECT_TRUE(result.error().isTransport());
        } else {
            ASSERT_FALSE(result);
            EXPECT_EQ(result.error(), OnlineHTTPError::invalidResponse());
        }
    }
}

TEST_F(OnlineHTTPTest, AddressesThatAreNotHttpAreRefusedBeforeAnyConnection)
{
    LoopbackPeer peer;
    // Qt's network manager can answer data:, file: and qrc: addresses by itself without a network,
    // so the scheme has to be checked before the request is handed over.
    for (const char* address : {"data:text/plain,hello", "file:///etc/hostname", "qrc:/x", "ftp://127.0.0.1/x"}) {
        const OnlineResult<QByteArray> result = fetch(QUrl(QString::fromLatin1(address)));
        ASSERT_FALSE(result) << address;
        EXPECT_EQ(result.error(), OnlineHTTPError::badServerResponse()) << address;
    }
    EXPECT_EQ(peer.connectionCount(), 0);
}

TEST_F(OnlineHTTPTest, HugeBodiesAreAbortedAtTheCapWithoutBeingBuffered)
{
    // With the fixture's short limits a slow transfer could end as a time-out, which is a
    // transport error, before the cap gives the invalidResponse expected here.
    OnlineHTTP::setLimits({5s, 30s});
    LoopbackPeer peer;
    constexpr qint64 fiftyMB = 50'000'000;
    // With a declared length the excess can be known from the headers; without one it shows only
    // by counting the bytes that arrive.
    peer.route("GET", "/length", PeerReply::huge(fiftyMB, true));
    peer.route("GET", "/nolength", PeerReply::huge(fiftyMB, false));
    for (const char* path : {"/length", "/nolength"}) {
        peer.clearLog();
        const qint64 before = residentKiB();
        const OnlineResult<QByteArray> result = fetch(peer.url(path));
        const qint64 grownKiB = residentKiB() - before;
        ASSERT_FALSE(result) << path;
        EXPECT_EQ(result.error(), OnlineHTTPError::invalidResponse()) << path;
        // Until the peer has finished, its count of bytes sent could still grow, so the log is
        // read after this.
        ASSERT_TRUE(peer.waitForRepliesToEnd()) << path;
        const QList<PeerRequest> log = peer.requests();
        ASSERT_EQ(log.size(), 1) << path;
        EXPECT_FALSE(log[0].replyComplete) << path;
        // The peer may have pushed more than the cap into socket buffers before it notices the
        // abort, so the bound is a generous half: 25,000,000 of 50,000,000 bytes.
        EXPECT_LT(log[0].replyBytesSent, fiftyMB / 2) << path;
        if (kResidentSizeIsMeaningful) {
            // 25 MiB is also about half of the body, which is some 48,800 KiB; buffering it whole
            // would go well past this.
            EXPECT_LT(grownKiB, 25 * 1024) << path;
        }
    }
}

TEST_F(OnlineHTTPTest, GetSendsExactlyTheGivenHeadersBeyondQtsOwn)
{
    LoopbackPeer peer;
    peer.route("GET", "/json", PeerReply::json(R"({"a":1})"));
    // Kept in lower case because names are lowered before the lookup; header names do not depend
    // on case.
    const QList<QByteArray> qtOwn = {"host", "connection", "accept-encoding", "accept-language", "user-agent"};
    const auto extraHeaders = [&](const PeerRequest& request) {
        QList<QByteArray> names;
        for (const auto& [name, value] : request.headers) {
            if (!qtOwn.contains(name.toLower()))
                names.append(name + '=' + value);
        }
        return names;
    };

    const auto plain = QCoro::waitFor(OnlineHTTP::get(peer.url("/json"), {}));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain.value().object().value(QStringLiteral("a")).toInt(), 1);
    const auto withTwo = QCoro::waitFor(OnlineHTTP::get(peer.url("/json"), {{"X-One", "1"}, {"X-Two", "2"}}));
    ASSERT_TRUE(withTwo);
    const auto broken = QCoro::waitFor(OnlineHTTP::get(peer.url("/missing"), {}));
    ASSERT_FALSE(broken);
    EXPECT_EQ(broken.error(), OnlineHTTPError::status(404));

    const QList<PeerRequest> log = peer.requests();
    // The request that got 404 is logged as well, which makes three. The size is asserted first
    // because the lines below index into the list.
    ASSERT_EQ(log.size(), 3);
    EXPECT_EQ(extraHeaders(log[0]), QList<QByteArray>{});
    EXPECT_EQ(extraHeaders(log[1]), (QList<QByteArray>{"X-One=1", "X-Two=2"}));
}

TEST_F(OnlineHTTPTest, AReplyThatIsNotJsonIsADecodeError)
{
    LoopbackPeer peer;
    // The status is 200 and the transfer is complete, so only the JSON parser can find anything
    // wrong.
    peer.route("GET", "/text", PeerReply::withStatus(200, "{\"truncated\":"));
    // Qt reports a chunked body with a broken chunk size as an empty success; as JSON it fails.
    PeerReply chunked;
    chunked.chunkedGarbage = true;
    peer.route("GET", "/chunked", chunked);
    for (const char* path : {"/text", "/chunked"}) {
        const auto result = QCoro::waitFor(OnlineHTTP::get(peer.url(path), {}));
        ASSERT_FALSE(result) << path;
        EXPECT_EQ(result.error(), OnlineHTTPError::decode()) << path;
        EXPECT_FALSE(result.error().isTransport()) << path;
    }
}

TEST_F(OnlineHTTPTest, SameOriginRequestsRefuseARedirectToAnotherOrigin)
{
    // Two listeners have two ports, and a different port alone makes a different origin.
    LoopbackPeer first;
    LoopbackPeer second;
    second.route("GET", "/there", PeerReply::withStatus(200, "moved"));
    first.route("GET", "/here", PeerReply::withStatus(200, "stayed"));
    first.route("GET", "/elsewhere", PeerReply::redirect(second.url("/there").toEncoded()));
    first.route("GET", "/inside", PeerReply::redirect("/here"));

    const auto send = [](QUrl url, OnlineRequest::Redirects redirects) {
        OnlineRequest request;
        request.request.setUrl(url);
        request.redirects = redirects;
        return QCoro::waitFor(OnlineHTTP::data(std::move(request)));
    };
    // Shows first that the redirect works when it is allowed; otherwise the refusal below might
    // only mean a broken route.
    EXPECT_EQ(send(first.url("/elsewhere"), OnlineRequest::Redirects::noLessSafe).value(), QByteArray("moved"));
    EXPECT_EQ(send(first.url("/inside"), OnlineRequest::Redirects::sameOrigin).value(), QByteArray("stayed"));
    // The allowed redirect has already reached this peer, so its log must be emptied before it can
    // prove that the refused one did not.
    second.clearLog();
    const auto refused = send(first.url("/elsewhere"), OnlineRequest::Redirects::sameOrigin);
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.error().isTransport());
    EXPECT_TRUE(second.requests().isEmpty());
}
