/*
 * Plays streams from a loopback server through StreamDecoder and compares the sound, the requests
 * and the way each stream ends. The open() helpers set up a decoder and connect it, play() pulls
 * until the stream ends, fails or runs out of time, and decodeFile() supplies the sound of the
 * same file read locally. Waiting must go through the event loop, as play() does. The refusal,
 * timing and reconnect tests use the same server with replies that are wrong, slow or cut short.
 */
#include "Audio/StreamDecoder.h"

#include "Audio/AudioFile.h"
#include "Audio/StreamDemuxer.h"

#include "AudioFixtures.h"
#include "LoopbackPeer.h"
#include "TestCertificates.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace sivaro;
using namespace std::chrono_literals;

namespace {

using Kind = StreamDecoder::Next::Kind;

struct Played {
    StereoBuffer sound;
    // The kind of the newest result. If the time limit ran out it is `noData` or `buffer`, so a
    // check for `end` or `failed` also proves that play() did not run out of time.
    Kind last = Kind::noData;
    // The longest packet queue seen after any pull, for the checks on how much is held.
    size_t mostPackets = 0;
};

// Pulls the stream as the decoder's pump does, at most `limit` long, waiting `pause` whenever
// it has nothing yet.
Played play(StreamDecoder& stream, std::chrono::milliseconds limit = 20s, std::chrono::milliseconds pause = 2ms)
{
    Played played;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < limit.count()) {
        StreamDecoder::Next next = stream.next();
        played.last = next.kind;
        played.mostPackets = std::max(played.mostPackets, stream.queuedPackets());
        if (next.kind == Kind::buffer) {
            played.sound.left.insert(played.sound.left.end(), next.buffer.left.begin(), next.buffer.left.end());
            played.sound.right.insert(played.sound.right.end(), next.buffer.right.begin(), next.buffer.right.end());
            // Without this a long run of ready buffers would keep the event loop from turning, and
            // no network data could be handled meanwhile.
            QCoreApplication::processEvents();
            continue;
        }
        if (next.kind != Kind::noData)
            break;
        // Waits with the event loop running; a plain sleep would hold up the events that bring the
        // next data.
        QTest::qWait(static_cast<int>(pause.count()));
    }
    return played;
}

StereoBuffer decodeFile(const QString& path)
{
    StereoBuffer all;
    auto file = AudioFile::open(path, 44100, [] { return false; });
    StereoBuffer chunk;
    // A file that cannot be opened gives an empty sound, which a comparison of frame counts then
    // shows.
    while (file && file->read(chunk)) {
        all.left.insert(all.left.end(), chunk.left.begin(), chunk.left.end());
        all.right.insert(all.right.end(), chunk.right.begin(), chunk.right.end());
    }
    return all;
}

// Serves a file as a static web server does: 206 with the asked range, or 200 without one.
PeerHandler servingFile(QByteArray body, QByteArray mime, bool ranges = true)
{
    return [body = std::move(body), mime = std::move(mime), ranges](const PeerRequest& request) {
        PeerReply reply;
        reply.headers.append(std::pair<QByteArray, QByteArray>("Content-Type", mime));
        if (ranges)
            reply.headers.append(std::pair<QByteArray, QByteArray>("Accept-Ranges", "bytes"));
        const std::optional<QByteArray> range = request.header("Range");
        if (ranges && range && range->startsWith("bytes=")) {
            // Takes the digits between "bytes=" and the dash: for "bytes=1000-" the dash is at 10,
            // so four characters give 1000. An end in the request is ignored, and the reply runs
            // to the end of the file.
            const qint64 from = range->mid(6, range->indexOf('-') - 6).toLongLong();
            reply.status = 206;
            reply.headers.append({"Content-Range", "bytes " + QByteArray::number(from) + "-"
                    + QByteArray::number(body.size() - 1) + "/" + QByteArray::number(body.size())});
            reply.body = body.mid(from);
        } else {
            reply.body = body;
        }
        return reply;
    };
}

class StreamDecoderTest : public ::testing::Test {
protected:
    // A rising tone, so that every moment of it sounds different from every other.
    QByteArray chirp(const QString& name, int seconds, const QStringList& codec = {"-b:a", "128k"})
    {
        // The phase (200 + 20t)t makes the pitch rise by 40 Hz a second from 200 Hz: 400 Hz after
        // 5 s, 3800 Hz after 90 s.
        const QString file = dir.filePath(name);
        EXPECT_TRUE(AudioFixtures::ffmpeg(QStringList{"-f", "lavfi", "-i",
                        QStringLiteral("aevalsrc=0.5*sin(2*PI*(200+20*t)*t):s=44100:d=%1").arg(seconds), "-ac", "2"}
            + codec + QStringList{file}));
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    std::unique_ptr<StreamDecoder> open(const QUrl& url, StreamDecoder::Timing timing = StreamDecoder::Timing(),
        double seconds = 0, bool radio = false)
    {
        return open(StreamTarget{url, {}, false}, timing, seconds, radio);
    }

    std::unique_ptr<StreamDecoder> open(StreamTarget target, StreamDecoder::Timing timing = StreamDecoder::Timing(),
        double seconds = 0, bool radio = false)
    {
        auto stream = std::make_unique<StreamDecoder>(44100, timing);
        // Copied out because the next line moves the target away, while openParser() still needs
        // the address.
        const QUrl url = target.url;
        stream->setTarget(std::move(target));
        stream->setRadio(radio);
        // Radio mode and the starting place are set before the parser is opened and the connection
        // made, so that both begin with them known.
        stream->setSeekingSeconds(seconds);
        stream->openParser(url, std::nullopt);
        stream->connect(std::nullopt);
        return stream;
    }

    QTemporaryDir dir;
    LoopbackPeer peer;
};

TEST_F(StreamDecoderTest, PlaysAWholeTrackAsTheFileWouldSound)
{
    const QByteArray mp3 = chirp(QStringLiteral("track.mp3"), 5);
    peer.route("GET", "/track", servingFile(mp3, "audio/mpeg"));
    auto stream = open(peer.url("/track"));
    const Played played = play(*stream);
    EXPECT_EQ(played.last, Kind::end);
    const StereoBuffer expected = decodeFile(dir.filePath(QStringLiteral("track.mp3")));
    // The frame counts are compared first, with an ASSERT, so a wrong length is reported as such
    // and not as a huge difference between samples.
    ASSERT_EQ(played.sound.frames(), expected.frames());
    EXPECT_EQ(played.sound.left, expected.left);
    EXPECT_TRUE(stream->rangeSupported());
    const QList<PeerRequest> requests = peer.requests();
    ASSERT_EQ(requests.size(), 1);
    // A value of 0 asks the server not to mix ICY titles into the audio bytes.
    EXPECT_EQ(requests[0].header("Icy-MetaData"), QByteArray("0"));
    EXPECT_FALSE(requests[0].header("Range"));
}

struct Refusal {
    const char* name;
    std::function<PeerReply(const QByteArray& audio)> reply;
    // Whether the connection is opened from byte 1000 instead of from the start.
    bool ranged;
};

class StreamDecoderRefusals : public StreamDecoderTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(StreamDecoderRefusals, FailTheStream)
{
    const QByteArray mp3 = chirp(QStringLiteral("track.mp3"), 2);
    const Refusal& refusal = GetParam();
    peer.route("GET", "/stream", [&](const PeerRequest&) { return refusal.reply(mp3); });
    // Built by hand because open() always connects from the start, and one case needs an offset.
    auto stream = std::make_unique<StreamDecoder>(44100);
    stream->setTarget(StreamTarget{peer.url("/stream"), {}, false});
    stream->openParser(stream->url(), std::nullopt);
    stream->connect(refusal.ranged ? std::optional<int64_t>(1000) : std::nullopt);
    EXPECT_EQ(play(*stream, 10s).last, Kind::failed);
}

PeerReply audioReply(const QByteArray& body, QByteArray mime = "audio/mpeg", int status = 200)
{
    PeerReply reply;
    reply.status = status;
    reply.headers.append(std::pair<QByteArray, QByteArray>("Content-Type", std::move(mime)));
    reply.body = body;
    return reply;
}

// In the first case the server answers a request from byte 1000 with the whole file; playing that
// would put the file's first bytes at the wrong place. The others are refused for their type,
// status, redirect target or content.
INSTANTIATE_TEST_SUITE_P(Responses, StreamDecoderRefusals,
    ::testing::Values(Refusal{"RangeIgnoredWith200", [](const QByteArray& a) { return audioReply(a); }, true},
        Refusal{"PlaylistMimeType", [](const QByteArray& a) { return audioReply(a, "audio/x-mpegurl"); }, false},
        Refusal{"NotFound", [](const QByteArray&) { return PeerReply::withStatus(404, "gone"); }, false},
        Refusal{"RedirectToALocalFile", [](const QByteArray&) { return PeerReply::redirect("file:///etc/hostname"); }, false},
        Refusal{"TextInsteadOfAudio", [](const QByteArray&) {
                    return audioReply(QByteArray(4096, 'a'), "text/plain");
                }, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(StreamDecoderTest, HttpsPlaysOnlyFromAServerWhoseCertificateIsTrusted)
{
    // Has to come before the first connection, and holds for the whole process, not just for this
    // test.
    TestCertificates::trustAuthorityInThisProcess();
    const QByteArray mp3 = chirp(QStringLiteral("track.mp3"), 1);
    for (const auto& [leaf, expected] : {std::pair{TestCertificates::Leaf::trusted, Kind::end},
             std::pair{TestCertificates::Leaf::selfSigned, Kind::failed},
             std::pair{TestCertificates::Leaf::expired, Kind::failed}}) {
        // A new server for each certificate; only the leaf differs, so it alone decides between
        // `end` and `failed`.
        LoopbackPeer secure(leaf);
        secure.route("GET", "/track.mp3", servingFile(mp3, "audio/mpeg"));
        auto stream = open(secure.url("/track.mp3"));
        EXPECT_EQ(play(*stream, 10s).last, expected) << static_cast<int>(leaf);
    }
}

TEST_F(StreamDecoderTest, ALoginInTheAddressOrItsHeadersIsNeverRedirectedToAnotherServer)
{
    const QByteArray mp3 = chirp(QStringLiteral("track.mp3"), 1);
    LoopbackPeer elsewhere;
    elsewhere.route("GET", "/track.mp3", servingFile(mp3, "audio/mpeg"));
    peer.route("GET", "/moved", PeerReply::redirect(elsewhere.url("/track.mp3").toString().toUtf8()));
    peer.route("GET", "/track.mp3", servingFile(mp3, "audio/mpeg"));
    // The third member of a target is true in the cases whose address carries a login. Headers
    // with a login have to be recognised without it, as the third case shows.
    const struct {
        StreamTarget target;
        Kind last;
        const char* what;
    } cases[] = {
        {{peer.url("/moved"), {}, false}, Kind::end, "a plain address follows the redirect"},
        {{peer.url("/moved?u=me&t=token"), {}, true}, Kind::failed, "a login in the address stays home"},
        {{peer.url("/moved"), {{"Authorization", "secret"}}, false}, Kind::failed, "a login header stays home"},
        {{peer.url("/track.mp3?u=me&t=token"), {}, true}, Kind::end, "without a redirect it plays"},
    };
    for (const auto& c : cases) {
        auto stream = open(c.target);
        EXPECT_EQ(play(*stream, 10s).last, c.last) << c.what;
    }
    for (const PeerRequest& request : elsewhere.requests())
        EXPECT_FALSE(request.header("Authorization")) << "a login reached another server";
    // The single request is from the plain address. The failed cases must be stopped before they
    // contact the other server, not after its reply.
    EXPECT_EQ(elsewhere.requests().size(), 1);
}

TEST_F(StreamDecoderTest, AServerWithoutRangesIsNotSeekable)
{
    const QByteArray mp3 = chirp(QStringLiteral("track.mp3"), 2);
    peer.route("GET", "/plain", servingFile(mp3, "audio/mpeg", false));
    auto stream = open(peer.url("/plain"));
    EXPECT_EQ(play(*stream).last, Kind::end);
    // The file plays to its end all the same; without the Accept-Ranges header only seeking is
    // ruled out.
    EXPECT_FALSE(stream->rangeSupported());
}

TEST_F(StreamDecoderTest, ASeekIsOneRangedRequestAndLandsWithinTwoPackets)
{
    // Long enough that the target lies beyond what is buffered when the jump is made.
    const QByteArray mp3 = chirp(QStringLiteral("long.mp3"), 120);
    peer.route("GET", "/long.mp3", servingFile(mp3, "audio/mpeg"));
    // Starts at 90 s of 120. The extra header is there to check that the second request carries it
    // as well.
    auto stream = open(StreamTarget{peer.url("/long.mp3"), {{"X-Stream-Key", "k1"}}, false}, StreamDecoder::Timing(), 90.0);
    Played played = play(*stream, 20s);
    ASSERT_EQ(played.last, Kind::end);

    const QList<PeerRequest> requests = peer.requests();
    // The first request reads the start of the file, and the second goes straight to the target;
    // more would mean that the jump was made in several tries.
    ASSERT_EQ(requests.size(), 2);
    EXPECT_FALSE(requests[0].header("Range"));
    EXPECT_TRUE(requests[1].header("Range"));
    for (const PeerRequest& request : requests)
        EXPECT_EQ(request.header("X-Stream-Key"), QByteArray("k1"));

    // Where in the whole track the stream's first sound lies.
    const StereoBuffer whole = decodeFile(dir.filePath(QStringLiteral("long.mp3")));
    const int64_t target = 90 * 44100;
    const int64_t window = 2048;
    ASSERT_GT(played.sound.frames(), window);
    int64_t best = -1;
    double bestError = 1e30;
    // Slides a window of 2048 frames over 4000 frames on either side of the target and keeps the
    // place with the smallest squared difference. The rising tone makes that place unique. The
    // range is wider than the tolerance, so a miss is reported with its real distance.
    for (int64_t at = target - 4000; at <= target + 4000; ++at) {
        double error = 0;
        for (int64_t i = 0; i < window; ++i)
            error += std::pow(whole.left[static_cast<size_t>(at + i)] - played.sound.left[static_cast<size_t>(i)], 2);
        if (error < bestError) {
            bestError = error;
            best = at;
        }
    }
    // An MPEG audio stream is entered by the proportion of its length: exact to a frame or so.
    EXPECT_LE(std::abs(best - target), 2 * 1152) << best - target;
    // From the place found, the sound has to go on to the end of the track, give or take one
    // 1152-frame packet.
    EXPECT_NEAR(played.sound.frames(), whole.frames() - best, 1152);
}

TEST_F(StreamDecoderTest, ASlowReaderHoldsTheServerBackWithoutTimingOut)
{
    // A minute of noise, which barely compresses: many times what the decoder may hold.
    const QString file = dir.filePath(QStringLiteral("big.flac"));
    ASSERT_TRUE(AudioFixtures::ffmpeg({"-f", "lavfi", "-i", "anoisesrc=seed=5:sample_rate=44100:duration=60", "-ac",
        "2", file}));
    QFile source(file);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray flac = source.readAll();
    peer.route("GET", "/big.flac", servingFile(flac, "audio/flac"));
    // The time-out is far shorter than the pause below, so a time-out that went on counting while
    // the reader holds the server back would show.
    auto stream = open(peer.url("/big.flac"), {.inactivity = 200ms, .firstReconnect = 1s});
    // Read a little, then nothing for longer than the time-out: the server must be held back.
    Played first = play(*stream, 300ms);
    // Three times the 200 ms time-out, with the event loop running so that a timer could really
    // fire.
    QTest::qWait(600);
    // Still one request: the pause led neither to a failure nor to a new connection.
    ASSERT_EQ(peer.requests().size(), 1);
    EXPECT_LE(stream->queuedPackets(), StreamDemuxer::maxPackets + 64);
    const Played rest = play(*stream, 20s);
    EXPECT_EQ(rest.last, Kind::end);
    EXPECT_LE(rest.mostPackets, StreamDemuxer::maxPackets + 64);
    // Both parts together make the full 2646000 frames, so nothing was lost or repeated across the
    // pause.
    EXPECT_NEAR(first.sound.frames() + rest.sound.frames(), 60 * 44100, 1);
}

TEST_F(StreamDecoderTest, AServerThatFallsSilentTimesOut)
{
    const QByteArray mp3 = chirp(QStringLiteral("track.mp3"), 2);
    peer.route("GET", "/stall", [mp3](const PeerRequest&) {
        PeerReply reply = audioReply(mp3);
        // The first 16 KB are about a second of sound at 128 kbit/s, and the next piece comes only
        // after two seconds, ten times the time-out.
        reply.dripBytes = 16 * 1024;
        reply.dripInterval = 2s;
        return reply;
    });
    auto stream = open(peer.url("/stall"), {.inactivity = 200ms, .firstReconnect = 1s});
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(play(*stream, 10s).last, Kind::failed);
    // Less than the two seconds to the second piece, so the failure comes from the silence and not
    // from anything sent later.
    EXPECT_LT(clock.elapsed(), 1900);
}

TEST_F(StreamDecoderTest, ARadioStreamReconnectsAfterOneTwoAndFourUnitsThenFails)
{
    const QByteArray mp3 = chirp(QStringLiteral("radio.mp3"), 2);
    // Each connection drops a third of the way in, as a flaky station does.
    peer.route("GET", "/radio", [mp3](const PeerRequest&) {
        PeerReply reply = audioReply(mp3.left(mp3.size() / 3));
        // Declares the full length while sending a third, so that the end of the connection counts
        // as a drop and not as the end of the stream.
        reply.declaredLength = mp3.size();
        return reply;
    });
    const auto unit = 100ms;
    // A unit of 100 ms keeps the waits of 100, 200 and 400 ms short enough for a test.
    auto stream = open(peer.url("/radio"), {.inactivity = 2s, .firstReconnect = unit}, 0, true);
    QElapsedTimer clock;
    clock.start();
    std::vector<qint64> arrivals;
    Played played;
    while (clock.elapsed() < 10000) {
        // Short slices let the loop look at the server's request count often enough to time each
        // arrival.
        const Played part = play(*stream, 5ms);
        played.sound.left.insert(played.sound.left.end(), part.sound.left.begin(), part.sound.left.end());
        played.last = part.last;
        while (arrivals.size() < static_cast<size_t>(peer.requests().size()))
            arrivals.push_back(clock.elapsed());
        if (part.last == Kind::failed)
            break;
    }
    EXPECT_EQ(played.last, Kind::failed);
    // The first connection and three more, after which the stream gives up.
    ASSERT_EQ(arrivals.size(), 4u);
    // The lower bounds are three quarters of each wait: 75, 150 and 300 ms.
    for (size_t i = 1; i < arrivals.size(); ++i)
        // Arrivals are seen when the test next looks, so the earlier one may be seen late.
        EXPECT_GE(arrivals[i] - arrivals[i - 1], (unit.count() << (i - 1)) * 3 / 4) << i;
    // The sound of every connection but the last, which ends in the failure, was played.
    EXPECT_GT(played.sound.frames(), 3 * 2 * 44100 / 3 - 3 * 4096);
}

}  // namespace
