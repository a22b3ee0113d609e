#include "Audio/NowPlayingCenter.h"
#include "Audio/PlayerPlayback.h"
#include "Platform/OfflineOutput.h"

#include "Data/Scanner.h"
#include "Online/OnlineFiles.h"

#include "../App/FixedRoute.h"
#include "../App/RecordingPlayer.h"
#include "AudioFixtures.h"
#include "QtPrinters.h"
#include "ScratchUserFolders.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

using sivaro::NowPlayingCenter;
using sivaro::Track;

namespace {

// Runs playerctl against the named player while this thread keeps answering the bus.
QString runPlayerctl(const QString& player, const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("playerctl"), QStringList {QStringLiteral("-p"), player} + arguments);
    EXPECT_TRUE(QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 10000));
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// A generated song by "The Band" on "First Album", read as the library reads it.
Track generatedSong(const QString& path, const QString& title, int sampleRate, int seconds)
{
    AudioFixtures::Options options;
    options.sampleRate = sampleRate;
    options.frames = qint64(seconds) * sampleRate;
    options.title = title;
    options.artist = QStringLiteral("The Band");
    options.album = QStringLiteral("First Album");
    EXPECT_TRUE(AudioFixtures::makeAudio(path, options));
    const std::optional<Track> track = sivaro::Scanner::readTrack(path, 0);
    EXPECT_TRUE(track);
    return track.value_or(Track());
}

// Receives the centre's Seeked signals through the bus daemon.
class SeekListener : public QObject {
    Q_OBJECT
public:
    QList<qlonglong> positions;
    QList<QStringList> changes;
public slots:
    void seeked(qlonglong position) { positions.append(position); }
    void propertiesChanged(const QString&, const QVariantMap& changed, const QStringList&)
    {
        changes.append(changed.keys());
    }
};

// A centre under a bus name of this process's own, driven by playerctl as a desktop would.
class NowPlayingCenterTest : public ::testing::Test {
protected:
    NowPlayingCenterTest()
        : player_(QStringLiteral("sivarotest%1").arg(QCoreApplication::applicationPid()))
    {
    }

    void SetUp() override
    {
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "run inside scripts/session";
        center_ = std::make_unique<NowPlayingCenter>(
            recording_,
            [this](const Track& track) {
                ++lookups_;
                return track.artworkKey ? std::optional<QUrl>(sivaro::OnlineFiles::artworkURL(*track.artworkKey))
                                        : std::nullopt;
            },
            QStringLiteral("org.mpris.MediaPlayer2.") + player_);
        ASSERT_TRUE(center_->registered());
        recording_.setOnStateChange([this] { center_->refresh(); });
    }

    QString playerctl(const QStringList& arguments) const { return runPlayerctl(player_, arguments); }

    Track song(const QString& name, const QString& title, std::optional<QString> artworkKey = std::nullopt) const
    {
        Track track = generatedSong(home_.root() + QLatin1Char('/') + name, title, 8000, 5);
        track.artworkKey = std::move(artworkKey);
        return track;
    }

    QString artwork(const QString& key) const
    {
        const QString path = sivaro::OnlineFiles::artworkURL(key).toLocalFile();
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("image");
        return QUrl::fromLocalFile(path).toString();
    }

    // Waits for the command to reach the player; commands act after the call returned.
    void expectCall(const QString& call)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return recording_.calls.contains(call); }, 5000))
            << call.toStdString() << " not in " << recording_.calls.join(QStringLiteral(", ")).toStdString();
    }

    ScratchUserFolders home_;
    QString player_;
    RecordingPlayer recording_;
    int lookups_ = 0;
    std::unique_ptr<NowPlayingCenter> center_;
};

TEST_F(NowPlayingCenterTest, TheDesktopSeesTheTagsLengthAndArtworkOfThePlayingTrack)
{
    const QString artUrl = artwork(QStringLiteral("cover.jpg"));
    recording_.load({song(QStringLiteral("song.flac"), QStringLiteral("Opening")), song(QStringLiteral("b.flac"),
                        QStringLiteral("Second"), QStringLiteral("cover.jpg"))},
        1, true);
    const QString format = QStringLiteral("{{xesam:title}}|{{xesam:artist}}|{{xesam:album}}|{{mpris:length}}|{{mpris:artUrl}}");
    EXPECT_EQ(playerctl({QStringLiteral("metadata"), QStringLiteral("--format"), format}),
        QStringLiteral("Second|The Band|First Album|5000000|") + artUrl);
    EXPECT_EQ(playerctl({QStringLiteral("metadata"), QStringLiteral("xesam:url")}),
        QUrl::fromLocalFile(home_.root() + QStringLiteral("/b.flac")).toString(QUrl::FullyEncoded));
}

TEST_F(NowPlayingCenterTest, TheArtworkIsLookedUpOncePerTrackAndLeftOutWhenThereIsNone)
{
    artwork(QStringLiteral("art.png"));
    recording_.load({song(QStringLiteral("plain.wav"), QStringLiteral("Plain")),
                        song(QStringLiteral("art.wav"), QStringLiteral("Art"), QStringLiteral("art.png"))},
        0, true);
    center_->refresh();
    EXPECT_EQ(lookups_, 1);
    EXPECT_FALSE(center_->metadata().contains(QStringLiteral("mpris:artUrl")));
    EXPECT_TRUE(playerctl({QStringLiteral("metadata"), QStringLiteral("mpris:artUrl")}).isEmpty());

    recording_.next();
    EXPECT_EQ(lookups_, 2);
    EXPECT_TRUE(center_->metadata().contains(QStringLiteral("mpris:artUrl")));
}

TEST_F(NowPlayingCenterTest, ThePlaybackStatusFollowsThePlayer)
{
    EXPECT_EQ(playerctl({QStringLiteral("status")}), QStringLiteral("Stopped"));
    recording_.load({song(QStringLiteral("a.wav"), QStringLiteral("A"))}, 0, true);
    EXPECT_EQ(playerctl({QStringLiteral("status")}), QStringLiteral("Playing"));
    recording_.position = 1234;
    recording_.pause();
    EXPECT_EQ(playerctl({QStringLiteral("status")}), QStringLiteral("Paused"));
    EXPECT_EQ(playerctl({QStringLiteral("position")}), QStringLiteral("1.234000"));
}

TEST_F(NowPlayingCenterTest, TransportCommandsFromTheDesktopReachThePlayer)
{
    recording_.load({song(QStringLiteral("a.wav"), QStringLiteral("A")), song(QStringLiteral("b.wav"), QStringLiteral("B"))},
        0, false);
    struct Case {
        QStringList command;
        QString call;
    };
    const Case cases[] = {
        {{QStringLiteral("play")}, QStringLiteral("resume")},
        {{QStringLiteral("pause")}, QStringLiteral("pause")},
        {{QStringLiteral("play-pause")}, QStringLiteral("toggle")},
        {{QStringLiteral("next")}, QStringLiteral("next")},
        {{QStringLiteral("previous")}, QStringLiteral("previous")},
        {{QStringLiteral("stop")}, QStringLiteral("pause")},
        {{QStringLiteral("position"), QStringLiteral("3.4567")}, QStringLiteral("seek 3456")},
        {{QStringLiteral("volume"), QStringLiteral("0.25")}, QStringLiteral("volume 0.25")},
        {{QStringLiteral("shuffle"), QStringLiteral("On")}, QStringLiteral("toggleShuffle")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command.join(QLatin1Char(' ')).toStdString());
        recording_.calls.clear();
        playerctl(c.command);
        expectCall(c.call);
    }
}

TEST_F(NowPlayingCenterTest, TheDesktopSetsAndSeesTheRepeatMode)
{
    recording_.load({song(QStringLiteral("a.wav"), QStringLiteral("A"))}, 0, true);
    for (const char* status : {"Track", "None", "Playlist", "Track"}) {
        SCOPED_TRACE(status);
        playerctl({QStringLiteral("loop"), QLatin1String(status)});
        const QString expected = QLatin1String(status);
        EXPECT_TRUE(QTest::qWaitFor([&] { return center_->loopStatus() == expected; }, 5000));
        EXPECT_EQ(playerctl({QStringLiteral("loop")}), expected);
    }
}

TEST_F(NowPlayingCenterTest, ASeekIsAnnouncedAndAPositionForAnotherTrackIsIgnored)
{
    recording_.load({song(QStringLiteral("a.wav"), QStringLiteral("A"))}, 0, true);
    QDBusConnection client = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("listener"));
    SeekListener listener;
    ASSERT_TRUE(client.connect(QStringLiteral("org.mpris.MediaPlayer2.") + player_, NowPlayingCenter::kObjectPath,
        QStringLiteral("org.mpris.MediaPlayer2.Player"), QStringLiteral("Seeked"), &listener, SLOT(seeked(qlonglong))));

    const auto setPosition = [&](const QDBusObjectPath& track, qlonglong us) {
        QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.mpris.MediaPlayer2.") + player_,
            NowPlayingCenter::kObjectPath, QStringLiteral("org.mpris.MediaPlayer2.Player"), QStringLiteral("SetPosition"));
        call << QVariant::fromValue(track) << us;
        QDBusPendingCallWatcher reply(client.asyncCall(call));
        EXPECT_TRUE(QTest::qWaitFor([&] { return reply.isFinished(); }, 5000));
        EXPECT_FALSE(reply.isError()) << reply.error().message().toStdString();
    };
    setPosition(QDBusObjectPath(QStringLiteral("/org/sivaro/track/0123")), 2000000);
    setPosition(NowPlayingCenter::trackId(recording_.currentEntry()), 3000000);
    expectCall(QStringLiteral("seek 3000"));
    EXPECT_EQ(recording_.calls.filter(QStringLiteral("seek")), QStringList {QStringLiteral("seek 3000")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !listener.positions.isEmpty(); }, 5000));
    EXPECT_EQ(listener.positions, QList<qlonglong> {3000000});
    QDBusConnection::disconnectFromBus(QStringLiteral("listener"));
}

TEST_F(NowPlayingCenterTest, OnlyWhatChangedIsAnnounced)
{
    recording_.load({song(QStringLiteral("a.wav"), QStringLiteral("A"))}, 0, true);
    QDBusConnection client = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("watcher"));
    SeekListener listener;
    ASSERT_TRUE(client.connect(QStringLiteral("org.mpris.MediaPlayer2.") + player_, NowPlayingCenter::kObjectPath,
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"), &listener,
        SLOT(propertiesChanged(QString, QVariantMap, QStringList))));
    // A round trip through the daemon, so the match rule is in place before anything is sent.
    playerctl({QStringLiteral("status")});

    recording_.position = 500;
    center_->refresh();
    recording_.pause();
    recording_.setVolume(0.5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return listener.changes.size() >= 2; }, 5000));
    playerctl({QStringLiteral("status")});
    EXPECT_EQ(listener.changes,
        (QList<QStringList> {{QStringLiteral("PlaybackStatus")}, {QStringLiteral("Volume")}}));
    QDBusConnection::disconnectFromBus(QStringLiteral("watcher"));
}

TEST_F(NowPlayingCenterTest, AStreamAddressIsShownWithoutItsCredentials)
{
    Track station;
    station.path = QStringLiteral("https://user:secret@radio.example/live.mp3?token=abc#x");
    station.title = QStringLiteral("Radio");
    recording_.load({station}, 0, true);
    EXPECT_EQ(center_->metadata().value(QStringLiteral("xesam:url")), QStringLiteral("https://radio.example/live.mp3"));
    EXPECT_FALSE(center_->metadata().contains(QStringLiteral("mpris:length")));
}

// The same bus, with the framework's player playing generated tracks into an output without a
// device.
class NowPlayingPlayerTest : public ::testing::Test {
protected:
    NowPlayingPlayerTest()
        : name_(QStringLiteral("sivaroplayer%1").arg(QCoreApplication::applicationPid()))
        , playback_(std::make_unique<FixedRoute>(), std::make_unique<sivaro::OfflineOutput>())
        , center_(playback_, [](const Track&) { return std::nullopt; }, QStringLiteral("org.mpris.MediaPlayer2.") + name_)
    {
        playback_.setOnStateChange([this] { center_.refresh(); });
    }

    QString playerctl(const QStringList& arguments) const { return runPlayerctl(name_, arguments); }

    Track song(const QString& name) const
    {
        return generatedSong(home_.root() + QLatin1Char('/') + name + QStringLiteral(".flac"), name, 48000, 10);
    }

    ScratchUserFolders home_;
    QString name_;
    sivaro::PlayerPlayback playback_;
    NowPlayingCenter center_;
};

TEST_F(NowPlayingPlayerTest, ThePlayingTrackIsShownAndTheDesktopsCommandsDriveThePlayer)
{
    ASSERT_TRUE(center_.registered());
    sivaro::Player& player = playback_.player();
    player.play({song(QStringLiteral("first")), song(QStringLiteral("second"))}, 0);
    ASSERT_TRUE(player.isPlaying());
    EXPECT_EQ(playerctl({QStringLiteral("metadata"), QStringLiteral("--format"),
                  QStringLiteral("{{xesam:title}}|{{xesam:artist}}|{{xesam:album}}|{{mpris:length}}")}),
        QStringLiteral("first|The Band|First Album|10000000"));
    EXPECT_EQ(playerctl({QStringLiteral("status")}), QStringLiteral("Playing"));

    playerctl({QStringLiteral("pause")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !player.isPlaying(); }, 5000));
    EXPECT_EQ(playerctl({QStringLiteral("status")}), QStringLiteral("Paused"));
    playerctl({QStringLiteral("play")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.isPlaying(); }, 5000));

    playerctl({QStringLiteral("next")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.current()->title == QStringLiteral("second"); }, 5000));
    EXPECT_EQ(playerctl({QStringLiteral("metadata"), QStringLiteral("xesam:title")}), QStringLiteral("second"));
    playerctl({QStringLiteral("previous")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.current()->title == QStringLiteral("first"); }, 5000));

    ASSERT_TRUE(QTest::qWaitFor([&] { return player.canSeek(); }, 10000));
    playerctl({QStringLiteral("position"), QStringLiteral("4.5678")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.positionMs() == 4567; }, 5000)) << player.positionMs();
    // While playing, the desktop extrapolates the position itself; paused, it shows the player's.
    player.pause();
    EXPECT_EQ(playerctl({QStringLiteral("position")}), QStringLiteral("4.567000"));
}

}  // namespace

#include "NowPlayingCenterTest.moc"
