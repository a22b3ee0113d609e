/*
 * Checks the cover loader against real HTTP and HTTPS peers on this machine: which replies become
 * images, at what size, which redirects are followed, and what is kept in memory. The loader is
 * asked through image(), which returns null while a fetch runs and the cover once it is there. The
 * load() helper wraps this as ask, wait until nothing is pending, ask again. Many tests then count
 * the requests a peer received, because a cover from memory and a fetched one look the same. The
 * helpers at the top build the image bytes, among them a PNG written by hand.
 */
#include "LogWatch.h"
#include "LoopbackPeer.h"
#include "TestCertificates.h"
#include "WaitFor.h"

#include "Views/Online/CoverLoader.h"

#include <QBuffer>
#include <QImage>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace sivaro {
namespace {

// JPEG is lossy, so callers compare colours with a margin and not exactly.
QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 95);
    return bytes;
}

// The default edge of 64 is twice the 32 pixels that load() asks for, so a cover that was not
// scaled down is noticed.
QByteArray redJpeg(int edge = 64)
{
    QImage image(edge, edge, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 0));
    return encoded(image, "JPEG");
}

// Computes the checksum that ends each PNG chunk, bit by bit from the lowest. A decoder rejects a
// critical chunk whose checksum is wrong, and the test image would then fail for the wrong reason.
quint32 crc32(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        // char may be signed: without the cast a byte such as 0x89 would widen to 0xFFFFFF89 and
        // disturb the upper 24 bits.
        crc ^= quint8(byte);
        // The term 0u - (crc & 1u) is all ones when the lowest bit is set and zero otherwise, so
        // the polynomial is mixed in only for a set bit.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Writes length, type, data and checksum. The length counts the data alone, while the checksum
// covers type and data.
void appendChunk(QByteArray& png, const char* type, const QByteArray& data)
{
    // PNG numbers are big-endian: 20000 is 0x4E20 and becomes the bytes 00 00 4E 20.
    const auto be32 = [](quint32 value) {
        QByteArray bytes;
        for (int shift : {24, 16, 8, 0})
            bytes += char(value >> shift);
        return bytes;
    };
    const QByteArray typed = QByteArray(type) + data;
    png += be32(quint32(data.size())) + typed + be32(crc32(typed));
}

// A one-bit grey PNG of edge x edge zero pixels: a few kilobytes that claim gigabytes.
QByteArray pngBomb(quint32 edge)
{
    QByteArray header;
    for (int side = 0; side < 2; ++side)
        for (int shift : {24, 16, 8, 0})
            header += char(edge >> shift);
    // The explicit length is needed because the bytes contain zeros, at which a plain C string
    // would end.
    header += QByteArray("\x01\x00\x00\x00\x00", 5);  // depth 1, grey, deflate, no filter, no interlace
    // Each row has one filter byte and then eight pixels to a byte, rounded up. An edge of 20000
    // gives 1 + 2500 = 2501 bytes, and 50,020,000 for the image before compression.
    const qsizetype rowBytes = 1 + (qsizetype(edge) + 7) / 8;
    const QByteArray pixels(rowBytes * qsizetype(edge), '\0');
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", qCompress(pixels, 9).mid(4));  // qCompress puts a length before the zlib stream
    appendChunk(png, "IEND", {});
    return png;
}

class CoverLoaderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestCertificates::trustAuthorityInThisProcess(); }

    // The cover after its fetch has ended (null when it failed or was never fetched).
    static QImage load(CoverLoader& loader, const QUrl& url, qreal logical = 32, qreal dpr = 1,
                       OnlineRequest::Redirects redirects = OnlineRequest::Redirects::noLessSafe)
    {
        // This first ask only starts the fetch; its result is dropped, and the ask after the wait
        // returns what the fetch has left.
        loader.image(url, {logical, logical}, dpr, redirects);
        EXPECT_TRUE(test::waitFor([&] { return loader.pending() == 0; }));
        return loader.image(url, {logical, logical}, dpr, redirects);
    }

    // The fixture is built anew for each test, so request counts start at zero.
    LoopbackPeer peer;
};

}  // namespace

TEST_F(CoverLoaderTest, DrawsOnlyWholeImagesOfTheAcceptedKinds)
{
    QByteArray atCap = redJpeg();
    // Zeros after the end of the JPEG bring the body to exactly kMaxBytes without harming the
    // picture.
    atCap.append(QByteArray(CoverLoader::kMaxBytes - atCap.size(), '\0'));
    PeerReply withStatus404 = PeerReply::withStatus(404, redJpeg());
    PeerReply portal = PeerReply::withStatus(200, "<html><body>Sign in to the hotel network</body></html>");
    PeerReply exactCap = PeerReply::withStatus(200, atCap);
    struct Case {
        const char* name;
        PeerReply reply;
        bool drawn;
    };
    const Case cases[] = {
        {"a JPEG", PeerReply::withStatus(200, redJpeg()), true},
        {"a PNG", PeerReply::withStatus(200, encoded(QImage(8, 8, QImage::Format_RGB32), "PNG")), true},
        {"a JPEG behind a 404", withStatus404, false},
        {"an HTML page with 200", portal, false},
        {"an SVG", PeerReply::withStatus(200, "<svg xmlns='http://www.w3.org/2000/svg' width='9' height='9'/>"), false},
        {"a body of exactly the cap", exactCap, true},
        {"one byte over the cap, announced", PeerReply::huge(CoverLoader::kMaxBytes + 1, true), false},
        {"one byte over the cap, unannounced", PeerReply::huge(CoverLoader::kMaxBytes + 1, false), false},
        {"a 20000 x 20000 PNG bomb", PeerReply::withStatus(200, pngBomb(20000)), false},
        {"far over the cap, unannounced", PeerReply::huge(64LL * 1024 * 1024, false), false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases become /cover1 to /cover10 in the order of the table. The check after the loop
        // looks for /cover10, the 64 MiB reply, so a case added before it shifts that number.
        const QByteArray path = "/cover" + QByteArray::number(++n);
        peer.route("GET", path, c.reply);
        CoverLoader loader;
        QSignalSpy loaded(&loader, &CoverLoader::loaded);
        const QImage image = load(loader, peer.url(path));
        EXPECT_EQ(!image.isNull(), c.drawn);
        EXPECT_EQ(loaded.count(), c.drawn ? 1 : 0);
        if (c.drawn) {
            EXPECT_LE(image.width(), 32) << "decoded at the drawn size";
        }
    }
    // Replies over the cap are cut off while they arrive, not read to their end (a body just
    // over it may fit in the loopback's buffers before the cut, so only the long one shows it).
    ASSERT_TRUE(peer.waitForRepliesToEnd());
    for (const PeerRequest& request : peer.requests()) {
        if (request.rawPath == "/cover10") {
            EXPECT_FALSE(request.replyComplete);
            // Half of the 64 MiB on offer: more than buffers on the way would take, yet well short
            // of the whole body.
            EXPECT_LT(request.replyBytesSent, 32LL * 1024 * 1024);
        }
    }
}

TEST_F(CoverLoaderTest, ALargeImageIsDecodedAtTheDrawnPixelsAndASmallOneIsNotEnlarged)
{
    QImage large(3000, 3000, QImage::Format_RGB32);
    large.fill(QColor(0, 0, 255));
    peer.route("GET", "/large", PeerReply::withStatus(200, encoded(large, "JPEG")));
    peer.route("GET", "/small", PeerReply::withStatus(200, redJpeg(40)));
    CoverLoader loader;
    // 152 logical pixels at a ratio of 2 make 304 device pixels, so the 3000 pixel image shrinks
    // to that, while the one of 40 stays as it is.
    const QImage drawn = load(loader, peer.url("/large"), 152, 2);
    EXPECT_EQ(drawn.size(), QSize(304, 304));
    EXPECT_EQ(load(loader, peer.url("/small"), 152, 2).size(), QSize(40, 40));
    const QColor middle = drawn.pixelColor(152, 152);
    EXPECT_LT(middle.red(), 30);
    EXPECT_GT(middle.blue(), 220);
}

TEST_F(CoverLoaderTest, OtherSchemesSendNothing)
{
    // One loader takes the five addresses, so a single count at the end covers them. The last has
    // an accepted scheme but no host.
    CoverLoader loader;
    for (const char* address : {"file:///etc/hostname", "data:image/png;base64,iVBORw0KGgo=", "qrc:/icons/play.fill.svg",
                                "ftp://127.0.0.1/cover.jpg", "http:///nohost.jpg"}) {
        SCOPED_TRACE(address);
        EXPECT_TRUE(load(loader, QUrl(QString::fromLatin1(address))).isNull());
    }
    EXPECT_EQ(loader.fetches(), 0);
}

TEST_F(CoverLoaderTest, TheSuitesSharedLoaderAsksOnlyThisMachine)
{
    CoverLoader& shared = CoverLoader::shared();
    // The shared loader may have fetched for earlier tests, so only the difference counts.
    const int before = shared.fetches();
    EXPECT_TRUE(shared.image(QUrl(QStringLiteral("https://covers.example.com/a.jpg")), {32, 32}, 1).isNull());
    EXPECT_EQ(shared.fetches(), before);
    peer.route("GET", "/here.jpg", PeerReply::withStatus(200, redJpeg()));
    EXPECT_FALSE(load(shared, peer.url("/here.jpg")).isNull());
}

TEST_F(CoverLoaderTest, RedirectsFollowThePolicyOfTheRequest)
{
    LoopbackPeer https(TestCertificates::Leaf::trusted);
    LoopbackPeer other;
    other.route("GET", "/cover", PeerReply::withStatus(200, redJpeg()));
    https.route("GET", "/down", PeerReply::redirect(other.url("/cover").toEncoded()));
    peer.route("GET", "/away", PeerReply::redirect(other.url("/cover").toEncoded()));
    peer.route("GET", "/home", PeerReply::withStatus(200, redJpeg()));
    peer.route("GET", "/inside", PeerReply::redirect("/home"));
    using R = OnlineRequest::Redirects;
    struct Case {
        const char* name;
        QUrl url;
        R redirects;
        bool drawn;
    };
    // Both /away cases use one address and differ only in the policy.
    const Case cases[] = {
        {"https to http", https.url("/down"), R::noLessSafe, false},
        {"to another origin, allowed", peer.url("/away"), R::noLessSafe, true},
        {"to another origin, with credentials", peer.url("/away"), R::sameOrigin, false},
        {"within the origin, with credentials", peer.url("/inside"), R::sameOrigin, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With one loader for the whole table, the second /away case could be answered by the
        // cover that the first had loaded.
        CoverLoader loader;
        EXPECT_EQ(!load(loader, c.url, 32, 1, c.redirects).isNull(), c.drawn);
    }
    EXPECT_EQ(other.requests().size(), 1) << "only the allowed redirect reached the other origin";
}

TEST_F(CoverLoaderTest, AsksForOneAddressOnceAndKeepsFailuresOutOfTheCache)
{
    // The route's handler reads this while the test changes it, so it is atomic whichever thread
    // the handler runs on.
    std::atomic<bool> up = false;
    peer.route("GET", "/flaky", [&](const PeerRequest&) {
        return up ? PeerReply::withStatus(200, redJpeg()) : PeerReply::withStatus(503);
    });
    // With a wait of zero a failed address may be asked again at once, which the second half of
    // this test needs.
    CoverLoader loader(std::chrono::milliseconds(0));
    const QUrl url = peer.url("/flaky");
    for (int ask = 0; ask < 3; ++ask)
        EXPECT_TRUE(loader.image(url, {32, 32}, 1).isNull());
    ASSERT_TRUE(test::waitFor([&] { return loader.pending() == 0; }));
    EXPECT_EQ(peer.requests().size(), 1) << "asks while one fetch runs join it";

    up = true;
    EXPECT_FALSE(load(loader, url).isNull()) << "a failure is not kept as the answer";
    EXPECT_FALSE(loader.image(url, {32, 32}, 1).isNull());
    EXPECT_EQ(peer.requests().size(), 2) << "a loaded cover comes from memory";
}

TEST_F(CoverLoaderTest, AServersCoverIsFoundAgainUnderFreshCredentials)
{
    peer.route("GET", "/rest/getCoverArt.view", PeerReply::withStatus(200, redJpeg()));
    CoverLoader loader;
    const auto cover = [&](const char* credentials, const char* id = "al-1") {
        return peer.url(QByteArray("/rest/getCoverArt.view?") + credentials + "&id=" + id + "&size=512");
    };
    constexpr auto server = OnlineRequest::Redirects::sameOrigin;
    EXPECT_FALSE(load(loader, cover("u=dj&t=aa11&s=x1"), 32, 1, server).isNull());
    // There is no wait here, so a cover from this first ask can only come from memory.
    EXPECT_FALSE(loader.image(cover("u=dj&t=bb22&s=y2"), {32, 32}, 1, server).isNull());
    EXPECT_FALSE(loader.image(cover("ApiKey=k2"), {32, 32}, 1, server).isNull()) << "nor by a Jellyfin key";
    EXPECT_EQ(peer.requests().size(), 1);
    // Another item is another cover, and an address without credentials is kept whole.
    EXPECT_FALSE(load(loader, cover("u=dj&t=cc33&s=z3", "al-2"), 32, 1, server).isNull());
    EXPECT_FALSE(load(loader, cover("t=1")).isNull());
    EXPECT_TRUE(loader.image(cover("t=2"), {32, 32}, 1).isNull());
    EXPECT_TRUE(test::waitFor([&] { return loader.pending() == 0; }));
    // One request each for al-1, al-2, t=1 and t=2.
    EXPECT_EQ(peer.requests().size(), 4);
}

TEST_F(CoverLoaderTest, AFailureIsNotAskedAgainOnEveryPaint)
{
    CoverLoader loader;
    const QUrl url = peer.url("/missing");
    // Each load() asks twice, so four asks lead to one request. This loader has the default wait,
    // unlike the one built with zero.
    EXPECT_TRUE(load(loader, url).isNull());
    EXPECT_TRUE(load(loader, url).isNull());
    EXPECT_EQ(peer.requests().size(), 1);
}

TEST_F(CoverLoaderTest, NeverWritesAnAddressWithItsCredentialsToTheConsole)
{
    // Starts before the loader exists, so that messages from its whole life are seen.
    LogWatch log;
    CoverLoader loader;
    // Two ways to fail: an address without a route, and a reply that arrives but is no image. The
    // peer with the self-signed certificate below adds a third.
    for (const QByteArray& path : {QByteArray("/missing?t=SECRET"), QByteArray("/broken?t=SECRET")}) {
        peer.route("GET", "/broken", PeerReply::withStatus(200, "not an image"));
        load(loader, peer.url(path));
    }
    LoopbackPeer https(TestCertificates::Leaf::selfSigned);
    load(loader, https.url("/cover?t=SECRET"));
    log.expectNoneHolds({QStringLiteral("SECRET")});
}

TEST_F(CoverLoaderTest, ALoaderDeletedWhileFetchingEndsItsFetches)
{
    peer.route("GET", "/slow", [](const PeerRequest&) {
        PeerReply reply = PeerReply::withStatus(200, redJpeg());
        // The delay keeps the reply from starting before the loader is deleted.
        reply.delayBeforeHeaders = std::chrono::milliseconds(200);
        return reply;
    });
    auto loader = std::make_unique<CoverLoader>();
    loader->image(peer.url("/slow"), {32, 32}, 1);
    // Without this wait the loader could be gone before its request reached the peer, and no
    // running fetch would be tested.
    ASSERT_TRUE(peer.waitForRequests(1));
    loader.reset();
    EXPECT_TRUE(peer.waitForRepliesToEnd());
}

}  // namespace sivaro
