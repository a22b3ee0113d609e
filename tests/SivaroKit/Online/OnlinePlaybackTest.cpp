// Online tracks through the real player and decoder: the store resolves them against loopback
// catalogue and media-server fixtures, and the offline output renders what the decoder reads.
#include "Online/OnlineStore.h"
#include "Online/Streams.h"

#include "Audio/Decoder.h"
#include "Audio/PlayQueue.h"
#include "Audio/Player.h"
#include "Bridge/SVRenderer.h"
#include "Platform/OfflineOutput.h"

#include "AudioFixtures.h"
#include "LoopbackPeer.h"
#include "QtPrinters.h"
#include "ScratchUserFolders.h"
#include "ServerTestSupport.h"
#include "TestRoute.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using namespace sivaro;
using sivaro::test::TestRoute;
using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;

namespace {

// Everything that tells one track from another comes from the id, and 1000 ms matches the one
// second of tone that is served.
CloudTrack cloudTrack(const QString& id)
{
    return CloudTrack{id, id, u"Title "_s + id, CloudArtistRef{u"a"_s, u"a"_s, u"Artist"_s, false}, 1000, std::nullopt,
                      false};
}

PeerReply audio(const QByteArray& mp3)
{
    PeerReply reply;
    reply.headers.append(std::pair<QByteArray, QByteArray>("Content-Type", "audio/mpeg"));
    reply.body = mp3;
    return reply;
}

double rms(const std::vector<float>& samples)
{
    double sum = 0;
    for (const float s : samples)
        sum += double(s) * s;
    return samples.empty() ? 0 : std::sqrt(sum / double(samples.size()));
}

// A store on a player with the offline output, its catalogue and a media server on loopback,
// and a second of tone to serve.
class OnlinePlaybackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must be set before makeStore(), so that the store's catalogue requests go to the
        // loopback peer.
        QSettings().setValue(u"sivaroApiUrl"_s, m_catalogue.origin());
        m_catalogue.route("GET", "/v1/app-config", PeerReply::withStatus(404));
        const QString file = m_dir.filePath(u"tone.mp3"_s);
        ASSERT_TRUE(AudioFixtures::ffmpeg({"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100:duration=1",
                                           "-ac", "2", file}));
        QFile source(file);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        m_mp3 = source.readAll();
        // Collects the path of every failed entry in order, so a test can check both which entry
        // failed and how often.
        m_player.onFailed = [this](const Track& track) { m_failed.append(track.path); };
    }

    // Call it after the routes are set up. The store points at the fixture's player, and the
    // player in turn needs the store's streams to turn an online path into an address, so the two
    // are joined here. The tests hold the store as a local, which ends before the player does.
    std::unique_ptr<OnlineStore> makeStore()
    {
        OnlineStore::Options options;
        options.limits = {1000ms, 3000ms};
        options.checker.buildNumber = [] { return u"100"_s; };
        auto store = std::make_unique<OnlineStore>(&m_player, false, true, std::move(options));
        m_player.setStreams(store->streams());
        return store;
    }

    // Every stream request is signed anew: "?sig=1", "?sig=2", ... on the catalogue's audio
    // route, valid for an hour; the audio route refuses the signatures in `refused` with 403.
    void signStreams(QSet<QString> refused)
    {
        m_catalogue.fallback([this](const PeerRequest& request) {
            if (!request.rawPath.endsWith("/stream"))
                return PeerReply::withStatus(404);
            // The counter goes up before it is used, so the first address carries sig=1. Each
            // address is good for an hour, which means that a second signing within a test comes
            // from a refusal or a new play, not from expiry.
            const QString url = u"http://localhost:%1/audio?sig=%2"_s.arg(m_catalogue.port()).arg(++m_signed);
            const QJsonObject reply{{u"url"_s, url},
                                    {u"expiresAt"_s, QDateTime::currentDateTimeUtc().addSecs(3600).toString(Qt::ISODate)}};
            return PeerReply::json(QJsonDocument(reply).toJson());
        });
        // The set is captured by value because the handler goes on being called after signStreams
        // has returned.
        m_catalogue.route("GET", "/audio", [this, refused](const PeerRequest& request) {
            return refused.contains(request.queryValue(u"sig"_s).value_or(QString())) ? PeerReply::withStatus(403)
                                                                                       : audio(m_mp3);
        });
    }

    // Compares only the end of the path, since what stands before "/stream" depends on the track.
    // The query is not part of rawPath, so "/audio" matches whatever the signature.
    QList<PeerRequest> catalogueRequests(const QByteArray& pathEnd) const
    {
        QList<PeerRequest> found;
        for (const PeerRequest& request : m_catalogue.requests())
            if (request.rawPath.endsWith(pathEnd))
                found.append(request);
        return found;
    }

    // Pulls the output a quantum at a time, at most as fast as the decoder fills the ring,
    // until `done` or 10 s.
    template <typename Done>
    bool pullUntil(Done done)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < 10'000) {
            // The network replies and the coroutines that wait for them advance only while events
            // are processed, so a loop that merely pulled would never get its audio.
            QCoreApplication::processEvents();
            SVRenderer& renderer = m_player.renderer();
            // Pulls only when a full quantum is ready: with 3000 frames written and 2048 played,
            // 952 are left and the loop waits. Pulling anyway would mix gaps into the captured
            // sound.
            if (renderer.writtenFrames() - renderer.playedFrames() >= 1024)
                m_output->pull(1024);
            else
                QTest::qWait(2);
        }
        return done();
    }

    // Half a second of the tone has come out.
    bool playedTone() const { return m_output->capturedLeft().size() > 22050 && rms(m_output->capturedLeft()) > 0.05; }

    // Declared first so that the scratch folders exist before the other members are built and go
    // away after them.
    ScratchUserFolders m_folders;
    QTemporaryDir m_dir;
    QByteArray m_mp3;
    LoopbackPeer m_catalogue;
    TestRoute m_route;
    // A plain pointer for looking at the output; the player owns the object. It has to stand
    // before m_player, whose initialiser hands it over, and is valid only as long as the player
    // lives.
    OfflineOutput* m_output = new OfflineOutput;
    Player m_player{m_route, std::unique_ptr<AudioOutput>(m_output)};
    QStringList m_failed;
    int m_signed = 0;
};

}  // namespace

TEST_F(OnlinePlaybackTest, AServerSongWhoseIdHoldsASlashAndASpaceReachesItsServerAsItself)
{
    LoopbackPeer media;
    media.route("GET", "/rest/ping.view", PeerReply::json(R"({"subsonic-response":{"status":"ok"}})"));
    media.route("GET", "/rest/stream.view", audio(m_mp3));
    // Starts watching before the store exists, so that adding the server, which handles the
    // password, is covered too.
    LogWatch console;
    auto store = makeStore();
    const OnlineService::AddServerResult added = QCoro::waitFor(
        store->addServer(ServerType::subsonic, u"Home"_s, media.origin(), u"me"_s, u"song-secret"_s, true));
    // The result is a variant and holds an account only when the server was added; anything else
    // gives null and stops the test.
    const auto* account = std::get_if<ServerAccount>(&added);
    ASSERT_TRUE(account);

    store->play(*account, {ServerSong{u"a/b c"_s, u"Song"_s, u"A"_s, u"B"_s, 1000, std::nullopt}}, 0);
    ASSERT_TRUE(pullUntil([&] { return playedTone(); }));

    QList<PeerRequest> streams;
    for (const PeerRequest& request : media.requests())
        if (request.rawPath == "/rest/stream.view")
            streams.append(request);
    ASSERT_FALSE(streams.isEmpty());
    for (const PeerRequest& request : streams) {
        // queryValue gives the decoded value, so this holds only if the slash and the space were
        // escaped on the way and arrived as part of the id.
        EXPECT_EQ(request.queryValue(u"id"_s), u"a/b c");
        EXPECT_EQ(request.queryValue(u"u"_s), u"me");
        EXPECT_TRUE(request.queryValue(u"t"_s) && request.queryValue(u"s"_s)) << "token login";
        EXPECT_FALSE(request.queryValue(u"p"_s)) << "the password itself never travels";
        EXPECT_FALSE(request.header("Authorization"));
    }
    console.expectNoneHolds({u"song-secret"_s});
    store->removeServer(*account);
    QTest::qWait(200);
}

TEST_F(OnlinePlaybackTest, ARefusedSignedAddressIsSignedOnceMoreAndPlays)
{
    signStreams({u"1"_s});
    auto store = makeStore();
    store->play({cloudTrack(u"song"_s)}, 0);
    ASSERT_TRUE(pullUntil([&] { return playedTone(); }));
    EXPECT_TRUE(m_failed.isEmpty());
    // Two signings and two fetches: sig=1 gets 403, sig=2 gets the tone. A third of either would
    // mean more than one retry, and the empty failure list shows that the first refusal stayed
    // internal.
    EXPECT_EQ(catalogueRequests("/stream").size(), 2);
    EXPECT_EQ(catalogueRequests("/audio").size(), 2);
}

TEST_F(OnlinePlaybackTest, AnAddressRefusedTwiceFailsTheEntryOnceForgetsItAndMovesOn)
{
    signStreams({u"1"_s, u"2"_s});
    // The next entry is a local file, so reaching it needs no signing and does not disturb the
    // counts below.
    const QString local = m_dir.filePath(u"next.flac"_s);
    ASSERT_TRUE(AudioFixtures::ffmpeg({"-f", "lavfi", "-i", "sine=frequency=660:sample_rate=44100:duration=1", "-ac",
                                       "2", local}));
    auto store = makeStore();
    Track next;
    next.path = local;
    next.title = u"next"_s;
    next.durationMs = 1000;
    store->play({cloudTrack(u"song"_s)}, 0);
    m_player.addToQueue({next});
    ASSERT_TRUE(pullUntil([&] { return m_player.current() && m_player.current()->path == local; }));
    // Two refusals, but one report: the entry fails only after its second address is turned down.
    EXPECT_EQ(m_failed, QStringList{Streams::cloudPath(u"song"_s)});
    EXPECT_EQ(catalogueRequests("/stream").size(), 2);
    EXPECT_EQ(catalogueRequests("/audio").size(), 2);

    // Nothing of the refused address was kept: playing the song again signs it again.
    store->play({cloudTrack(u"song"_s)}, 0);
    // This play gets sig=3, which is not refused. Had the address with sig=2 been kept, the audio
    // route would be asked without a third signing.
    ASSERT_TRUE(pullUntil([&] { return catalogueRequests("/audio").size() == 3; }));
    EXPECT_EQ(catalogueRequests("/stream").size(), 3);
    // A coroutine left waiting for an answer would hold the resolver past the test.
    EXPECT_TRUE(m_catalogue.waitForRepliesToEnd());
}

TEST_F(OnlinePlaybackTest, AStopWhileTheAddressIsBeingSignedPlaysNothingAfterwards)
{
    signStreams({});
    // Takes the place of the fallback from signStreams, while the audio route set there stays and
    // would serve any signature. A late fetch would therefore succeed and show up in the log.
    m_catalogue.fallback([this](const PeerRequest&) {
        PeerReply reply = PeerReply::json(QJsonDocument(QJsonObject{
            {u"url"_s, u"http://localhost:%1/audio?sig=late"_s.arg(m_catalogue.port())},
            {u"expiresAt"_s, QDateTime::currentDateTimeUtc().addSecs(3600).toString(Qt::ISODate)}}).toJson());
        // Holds back the answer for half a second, which leaves time to stop the decoder while the
        // address is still outstanding.
        reply.delayBeforeHeaders = 500ms;
        return reply;
    });
    const auto streams = std::make_shared<Streams>(CloudClient{}, nullptr, true);
    SVRenderer renderer;
    renderer.configure(44100);
    // The renderer is running, so a pause cannot be the reason why no frames are written.
    renderer.setPaused(false);
    Decoder decoder(renderer);
    decoder.setStreams(streams);
    PlayQueue queue;
    Track track;
    track.path = Streams::cloudPath(u"slow"_s);
    track.durationMs = 1000;
    queue.replace({track}, 0);
    decoder.start(*queue.current(), 0, queue);
    // Stopping earlier could mean that no address was ever asked for, and the test would then pass
    // without meeting the case it is about.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !catalogueRequests("/stream").isEmpty(); }, 5000));
    decoder.stop();
    QTest::qWait(1200);  // the signed answer has arrived by now
    EXPECT_TRUE(catalogueRequests("/audio").isEmpty());
    // Checks the other end as well: not only was no audio fetched, nothing reached the renderer
    // either.
    EXPECT_EQ(renderer.writtenFrames(), 0);
}
