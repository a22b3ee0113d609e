// A catalogue track from first request to the speaker: the home from a TLS catalogue on
// loopback, its signed stream through the resolver, the stream decoder, the renderer and the
// PipeWire output into the test sink, recorded from the sink's monitor.
#include "Audio/Player.h"
#include "Data/AudioSettings.h"
#include "Online/CoverCache.h"
#include "Online/OnlineFiles.h"
#include "Online/OnlineStore.h"
#include "Platform/PipeWireOutput.h"

#include "AudioFixtures.h"
#include "LogWatch.h"
#include "LoopbackPeer.h"
#include "ScratchUserFolders.h"
#include "SinkRecording.h"
#include "TestCertificates.h"
#include "TestRoute.h"
#include "TestSink.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace sivaro;
using sivaro::test::TestRoute;
using sivaro::test::testSinkName;
using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kRate = 48000;

PeerReply body(QByteArray bytes, QByteArray type)
{
    PeerReply reply;
    reply.headers.append(std::pair<QByteArray, QByteArray>("Content-Type", std::move(type)));
    reply.body = std::move(bytes);
    return reply;
}

}  // namespace

TEST(OnlineStreamOnPipeWire, ACatalogueTrackPlaysIntoTheSinkAtItsLevelAndLength)
{
    ScratchUserFolders folders;
    TestCertificates::trustAuthorityInThisProcess();
    QTemporaryDir dir;
    // 1.5 s of 440 Hz at half scale.
    const QString tone = dir.filePath(u"tone.flac"_s);
    // The bar between the two expressions separates the channels, so left and right carry the same
    // tone: 1.5 s at 48000 Hz, 72000 frames each.
    ASSERT_TRUE(AudioFixtures::ffmpeg({"-f", "lavfi", "-i",
                                       "aevalsrc=0.5*sin(2*PI*440*t)|0.5*sin(2*PI*440*t):s=48000:d=1.5", tone}));
    QFile toneFile(tone);
    ASSERT_TRUE(toneFile.open(QIODevice::ReadOnly));
    const QString coverFile = dir.filePath(u"cover.jpg"_s);
    ASSERT_TRUE(AudioFixtures::ffmpeg({"-f", "lavfi", "-i", "color=c=red:s=32x32", "-frames:v", "1", coverFile}));
    QFile jpeg(coverFile);
    ASSERT_TRUE(jpeg.open(QIODevice::ReadOnly));

    LoopbackPeer catalogue(TestCertificates::Leaf::trusted);
    // Written before the store is built below, so the peer's origin is already in the settings
    // whenever the store looks.
    QSettings().setValue(u"sivaroApiUrl"_s, catalogue.origin());
    const QString signedAddress = catalogue.url("/audio/t1?sig=SIGNATURE-7f3a").toString();
    const QJsonObject track{{u"id"_s, u"t1"_s}, {u"title"_s, u"One"_s}, {u"durationMs"_s, 1500},
                            {u"coverUrl"_s, catalogue.url("/covers/t1.jpg").toString()}};
    catalogue.route("GET", "/v1/app-config", PeerReply::withStatus(404));
    catalogue.route("GET", "/v1/catalog/home",
                    PeerReply::json(QJsonDocument(QJsonObject{{u"newReleases"_s, QJsonArray{track}}}).toJson()));
    // The stream reply hands out an address with a signature in its query, valid for another hour
    // so that it can't expire during the test. The audio route below is registered by path alone;
    // the query is compared at the end.
    catalogue.route("POST", "/v1/tracks/t1/stream", PeerReply::json(QJsonDocument(QJsonObject{
        {u"url"_s, signedAddress},
        {u"expiresAt"_s, QDateTime::currentDateTimeUtc().addSecs(3600).toString(Qt::ISODate)}}).toJson()));
    catalogue.route("GET", "/audio/t1", body(toneFile.readAll(), "audio/flac"));
    catalogue.route("GET", "/covers/t1.jpg", body(jpeg.readAll(), "image/jpeg"));

    SinkRecording recording(testSinkName(), kRate);
    // The recorder runs before anything plays and gets 300 ms to settle, otherwise the start of
    // the tone could be missed and the length come out short.
    ASSERT_TRUE(recording.start());
    QTest::qWait(300);
    LogWatch console;
    TestRoute route;
    route.rate = kRate;
    route.headphones = false;
    {
        // The scope ends playback before the recording is read. The store holds a pointer to the
        // player and is declared after it, so it is destroyed first; the route outlives both.
        Player::Options options;
        options.preview = true;
        Player player(route, std::make_unique<PipeWireOutput>(testSinkName()), options);
        // Straight through, so the sink gets the tone at the level it was served.
        AudioSettings straight;
        straight.spatialEnabled = false;
        player.renderer().apply(straight);
        OnlineStore::Options storeOptions;
        storeOptions.checker.buildNumber = [] { return u"100"_s; };
        OnlineStore store(&player, false, false, std::move(storeOptions));
        player.setStreams(store.streams());

        // Blocks until the coroutine is done while the event loop keeps turning. The result is
        // checked before its value is used to start the track.
        QCoro::waitFor(store.loadHome(false));
        ASSERT_TRUE(store.home().isOk());
        store.play(store.home().value().newReleases, 0);
        QElapsedTimer clock;
        clock.start();
        // The tone lasts 1.5 s; the 15 s limit only keeps a stalled stream from hanging the test.
        while (!player.finished() && clock.elapsed() < 15000)
            QTest::qWait(20);
        EXPECT_TRUE(player.finished());
        const QString cover = OnlineFiles::artworkURL(CoverCache::artworkKey(u"cloud", u"t1")).toLocalFile();
        // The cover may reach the disk later than the tone ends, so it has 5 s of its own.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(cover); }, 5000));
        EXPECT_TRUE(catalogue.waitForRepliesToEnd());
    }
    // Lets the last buffers pass from the sink's monitor into the recording.
    QTest::qWait(200);
    const std::vector<float> left = recording.stopAndReadLeft();

    // The tone peaks at 0.5, so 0.01 is crossed within its first few samples, while near silence
    // stays below it.
    const auto loud = [](float s) { return std::abs(s) > 0.01f; };
    const auto first = std::find_if(left.begin(), left.end(), loud);
    const auto last = std::find_if(left.rbegin(), left.rend(), loud);
    ASSERT_NE(first, left.end()) << "nothing reached the sink";
    const auto begin = size_t(first - left.begin());
    // The reverse search counts the quiet samples at the tail. With 100 samples of which 10 to 89
    // are loud, begin is 10, the tail is 10, end is 90 and the length is 80.
    const auto end = left.size() - size_t(last - left.rbegin());
    // 72000 frames, give or take 480, which is 10 ms.
    EXPECT_NEAR(double(end - begin), 1.5 * kRate, 0.01 * kRate);
    // The middle of the tone, away from the fades: a sine at half scale has an RMS of 0.354.
    double sum = 0;
    // A quarter second, 12000 frames, is dropped at each end, leaving about 48000 frames to
    // average.
    const size_t from = begin + kRate / 4;
    const size_t to = end - kRate / 4;
    for (size_t i = from; i < to; ++i)
        sum += double(left[i]) * left[i];
    // Accepts roughly 0.334 to 0.374; a tone played at half its level would measure 0.177.
    EXPECT_NEAR(std::sqrt(sum / double(to - from)), 0.5 / std::sqrt(2.0), 0.02);

    int streamRequests = 0;
    for (const PeerRequest& request : catalogue.requests()) {
        streamRequests += request.rawPath == "/v1/tracks/t1/stream";
        if (request.rawPath.startsWith("/audio/")) {
            // The signed query has to arrive exactly as it was handed out, with nothing re-encoded
            // or dropped.
            EXPECT_EQ(request.rawPath + '?' + request.rawQuery, "/audio/t1?sig=SIGNATURE-7f3a");
        }
    }
    // One play asks for one signed address, however many requests the audio itself takes.
    EXPECT_EQ(streamRequests, 1);
    // The signature is searched for by itself too, so a message that shows only the query is also
    // found.
    console.expectNoneHolds({signedAddress, u"SIGNATURE-7f3a"_s});
}
