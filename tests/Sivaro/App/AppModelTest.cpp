/*
 * Checks the application model with a recording player and a recording system effect, so each case
 * can compare the exact calls, applied settings, stored values and toasts that a command leads to.
 * A test calls make() to build the model, acts on it, and then looks at player_ and system_, which
 * point into that model, or at QSettings in the scratch folders. Batch timing uses a clock the
 * tests move by hand, while the save and toast delays run in real time on the event loop. Anything
 * the wiring needs, such as readTrack_, has to be set before make().
 */
#include "App/AppModel.h"

#include "Audio/NowPlayingCenter.h"
#include "Data/L10n.h"
#include "Data/LibraryStore.h"
#include "Data/Scanner.h"

#include "AudioFixtures.h"
#include "QtPrinters.h"
#include "RecordingPlayer.h"
#include "ScratchUserFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <thread>

using namespace std::chrono_literals;
using sivaro::AppModel;
using sivaro::AudioSettings;
using sivaro::L;
using sivaro::SpatialMode;
using sivaro::Track;

namespace {

// Does no audio work: a test writes the state and latency it wants reported, and reads back how
// often settings were applied and how often the effect was shut down.
class RecordingSystemEffect : public sivaro::SystemEffectControl {
public:
    CountingRenderer target;
    sivaro::SystemEffect::State current;
    int latency = 0;
    int shutDowns = 0;

    sivaro::AudioSettingsTarget& renderer() override { return target; }
    sivaro::SystemEffect::State state() const override { return current; }
    int latencyMs() const override { return latency; }
    void shutDown() override { ++shutDowns; }
};

// An absent key gives an invalid QVariant, which the cases use to tell "never written" from
// "written".
QVariant stored(const QString& key) { return QSettings().value(key); }

Track tune(const QString& path, const QString& title)
{
    Track track;
    track.path = path;
    track.title = title;
    return track;
}

class AppModelTest : public ::testing::Test {
protected:
    // The delays users get: the gaps of the cases below are far enough from them to hold on a
    // loaded machine. The toast's is shortened; its test bounds it from below only.
    static constexpr auto kSaveDelay = 400ms;
    // The first toast of a pair is left up for a quarter of this, 110 ms, which keeps it well
    // short of expiring.
    static constexpr auto kToastDuration = 440ms;

    // May be called several times in one test. Each call redirects player_ and system_ to the
    // newest model's parts, so pointers or references kept from an earlier call must not be used
    // afterwards.
    AppModel& make(bool quitOnSignals = false)
    {
        AppModel::Wiring wiring;
        wiring.makePlayer = recordingPlayerFactory(&player_);
        wiring.makeSystemEffect = [this] {
            auto effect = std::make_unique<RecordingSystemEffect>();
            // Taken before ownership passes to the caller, since the tests read the counters
            // through it.
            system_ = effect.get();
            return effect;
        };
        // An empty function leaves the wiring's own reader in place.
        if (readTrack_)
            wiring.readTrack = readTrack_;
        wiring.quitOnSignals = quitOnSignals;
        wiring.timing.saveDelay = kSaveDelay;
        wiring.timing.toastDuration = kToastDuration;
        wiring.timing.clockMs = [this] { return clockMs_; };
        // The new model is complete before the assignment destroys the old one, so both exist for
        // a moment. A test that cannot bear that resets model_ first.
        model_ = std::make_unique<AppModel>(std::move(wiring));
        return *model_;
    }

    QString file(const QString& name) const { return home_.root() + QStringLiteral("/files/") + name; }

    QUrl song(const QString& name, qint64 seconds = 1)
    {
        AudioFixtures::Options options;
        options.sampleRate = 8000;
        // The length is exact: 31 seconds become 248000 frames at 8000 Hz.
        options.frames = seconds * 8000;
        // The title drops folder and extension, "lib/a.wav" becoming "a", while the recorded calls
        // show file names.
        options.title = QFileInfo(name).completeBaseName();
        EXPECT_TRUE(AudioFixtures::makeAudio(file(name), options)) << name.toStdString();
        return QUrl::fromLocalFile(file(name));
    }

    // Makes a file that exists but cannot be read as audio, whatever its extension promises.
    QUrl textFile(const QString& name)
    {
        // Opening a file for writing does not create its folder.
        QDir().mkpath(QFileInfo(file(name)).path());
        QFile out(file(name));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("not audio at all\n");
        return QUrl::fromLocalFile(file(name));
    }

    // Opens the files and waits until the player has been told about them.
    void openAndWait(const QList<QUrl>& urls)
    {
        // Comparing with the earlier count keeps a call recorded for a previous batch from ending
        // the wait for this one.
        const qsizetype before = player_->calls.size();
        model_->open(urls);
        ASSERT_TRUE(QTest::qWaitFor([&] { return player_->calls.size() > before; }, 20000));
    }

    ScratchUserFolders home_;
    qint64 clockMs_ = 0;
    // Copied into the wiring by make(), so setting it later does not reach a model already built.
    sivaro::OpenedFilesReader::ReadTrack readTrack_;
    RecordingPlayer* player_ = nullptr;
    RecordingSystemEffect* system_ = nullptr;
    // Declared after the clock, which its wiring reads through this fixture, so that it is
    // destroyed before it.
    std::unique_ptr<AppModel> model_;
};

TEST_F(AppModelTest, StartsWithTheStoredSettingsAndAppliesThemToBothRenderers)
{
    AudioSettings chosen;
    chosen.mode = SpatialMode::virtual71;
    chosen.spatialEnabled = false;
    struct Case {
        const char* name;
        std::optional<QByteArray> stored;
        AudioSettings expected;
    };
    // Text that does not parse into settings must lead to the same defaults as no text at all.
    const Case cases[] = {
        {"absent", std::nullopt, AudioSettings()},
        {"stored", chosen.toJsonText(), chosen},
        {"unreadable", QByteArray("{\"mode\": 7}"), AudioSettings()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rounds share one store; without this the "absent" state would depend on what ran
        // before.
        QSettings().clear();
        if (c.stored)
            QSettings().setValue(AppModel::kSettingsKey, QString::fromUtf8(*c.stored));
        AppModel& model = make();
        EXPECT_EQ(model.settings(), c.expected);
        // One apply per renderer at start, which is the 1 that later cases add their own changes
        // to.
        EXPECT_EQ(player_->target.applies, 1);
        EXPECT_EQ(system_->target.applies, 1);
        EXPECT_EQ(system_->target.mode, static_cast<int>(c.expected.mode));
        // The renderer's flag is the reverse of the setting: the stored case has spatialEnabled
        // false and so expects bypass true.
        EXPECT_EQ(player_->target.bypass, !c.expected.spatialEnabled);
    }
}

TEST_F(AppModelTest, AnEqualAssignmentNotifiesNothingAppliesNothingAndSavesNothing)
{
    AppModel& model = make();
    QSignalSpy changed(&model, &AppModel::settingsChanged);
    model.setSettings(AudioSettings());
    // 600 ms, half as long again as the 400 ms save delay, so a save started by mistake would have
    // landed by now.
    QTest::qWait(static_cast<int>(kSaveDelay.count()) * 3 / 2);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(player_->target.applies, 1);
    // Still 1 from the start, and no key in the store: an assignment that changes nothing must not
    // write the defaults out either.
    EXPECT_FALSE(stored(AppModel::kSettingsKey).isValid());
}

// Applying is immediate, saving is delayed. The changes lie 100 ms apart, well under the 400 ms
// delay, so each one has to push the pending save back.
TEST_F(AppModelTest, ThreeChangesApartAreEachAppliedAndWrittenOnceAfterTheLast)
{
    AppModel& model = make();
    for (const double rpm : {3.0, 5.0, 7.0}) {
        if (rpm != 3.0)
            QTest::qWait(100);
        model.editSettings([rpm](AudioSettings& settings) { settings.orbit.rpm = rpm; });
    }
    QElapsedTimer sinceLast;
    sinceLast.start();
    // Nothing of the first two changes reached the store.
    EXPECT_FALSE(stored(AppModel::kSettingsKey).isValid());
    // The one apply from the start plus one for each change, already done before anything is
    // saved.
    EXPECT_EQ(player_->target.applies, 1 + 3);
    EXPECT_EQ(system_->target.applies, 1 + 3);

    ASSERT_TRUE(QTest::qWaitFor([] { return stored(AppModel::kSettingsKey).isValid(); }, 5000));
    // Measured from the last change: a delay counted from the first would have ended about 200 ms
    // sooner.
    EXPECT_GE(sinceLast.elapsed(), kSaveDelay.count());
    const auto saved = AudioSettings::fromJsonText(stored(AppModel::kSettingsKey).toByteArray());
    ASSERT_TRUE(saved);
    // The single write carries the last of the three values, not the first that started the wait.
    EXPECT_EQ(saved->orbit.rpm, 7.0);
}

// Covers a normal quit and two signals. In each, the pending save must be written at once instead
// of being lost with the timer.
TEST_F(AppModelTest, QuittingSoonAfterAChangeStillWritesTheChangeAndShutsTheEffectDown)
{
    struct Case {
        const char* name;
        std::function<void()> quit;
    };
    const Case cases[] = {
        {"quit", [] { QCoreApplication::quit(); }},
        {"SIGTERM", [] { std::raise(SIGTERM); }},
        {"SIGINT", [] { std::raise(SIGINT); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QSettings().clear();
        // Signal handling is switched on here; the other cases leave it off, so signals keep their
        // usual effect on the test program.
        AppModel& model = make(true);
        model.editSettings([](AudioSettings& settings) { settings.orbit.radiusM = 2.5; });
        // Half of the 400 ms save delay, so the save timer is still pending when the loop ends.
        QTimer::singleShot(200ms, c.quit);
        // Ends a loop that the quit did not end; stopped afterwards, so it cannot end another.
        QTimer giveUp;
        giveUp.callOnTimeout([] { QCoreApplication::exit(1); });
        // Four seconds. The exit code 1 it would give sets this way out apart from a proper quit,
        // which returns 0.
        giveUp.start(kSaveDelay * 10);
        EXPECT_EQ(QCoreApplication::exec(), 0);
        giveUp.stop();
        // The loop ended long before the save delay: only the will-terminate work wrote this.
        const auto saved = AudioSettings::fromJsonText(stored(AppModel::kSettingsKey).toByteArray());
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->orbit.radiusM, 2.5);
        EXPECT_EQ(system_->shutDowns, 1);
        // Destroyed before the next round clears the store and builds another, so that one quit or
        // signal never meets two models.
        model_.reset();
    }
}

// Choosing a mode also turns the effect on. Choosing the same mode again still notifies, but the
// settings are equal, so nothing is applied or stored.
TEST_F(AppModelTest, SetModeSwitchesTheEffectOnAndAgainNotifiesWithoutApplyingOrSaving)
{
    QSettings().setValue(AppModel::kSettingsKey, QString::fromUtf8([] {
        AudioSettings off;
        off.mode = SpatialMode::virtual71;
        off.spatialEnabled = false;
        return off.toJsonText();
    }()));
    AppModel& model = make();
    QSignalSpy changed(&model, &AppModel::settingsChanged);

    model.setMode(SpatialMode::orbit8D);
    EXPECT_EQ(model.settings().mode, SpatialMode::orbit8D);
    EXPECT_TRUE(model.settings().spatialEnabled);
    // setMode makes two assignments, the mode and the enabled flag, and each one notifies and
    // applies: 2 notifications, 1 + 2 applies.
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(player_->target.applies, 1 + 2);
    // The store held valid text from the beginning, so the wait is for the flag to flip, not for
    // the key to appear.
    ASSERT_TRUE(QTest::qWaitFor([] { return AudioSettings::fromJsonText(stored(AppModel::kSettingsKey).toByteArray())
                                                ->spatialEnabled; },
        5000));

    // With the key gone, any further save would make it reappear.
    QSettings().remove(AppModel::kSettingsKey);
    model.setMode(SpatialMode::orbit8D);
    QTest::qWait(static_cast<int>(kSaveDelay.count()) * 3 / 2);
    // Two more notifications from the repeated choice, while the number of applies below stays
    // where it was.
    EXPECT_EQ(changed.count(), 4);
    EXPECT_EQ(player_->target.applies, 1 + 2);
    EXPECT_FALSE(stored(AppModel::kSettingsKey).isValid());
}

TEST_F(AppModelTest, TheLanguageChoiceIsStoredSelectedAndMirroredInTheSystemLanguages)
{
    struct Case {
        std::optional<QString> code;
        QVariant language;
        QVariant systemLanguages;
        QString selected;
    };
    // Order matters: following the system comes last, as a change from "vi", and leaves the
    // language choice as it was at the start. That case expects both keys to be absent again, not
    // empty.
    const Case cases[] = {
        {QStringLiteral("ja"), QStringLiteral("ja"), QStringList {QStringLiteral("ja")}, QStringLiteral("ja")},
        {QStringLiteral("vi"), QStringLiteral("vi"), QStringList {QStringLiteral("vi")}, QStringLiteral("vi")},
        {std::nullopt, QVariant(), QVariant(), sivaro::L10n::match(QLocale::system().uiLanguages())},
    };
    AppModel& model = make();
    QSignalSpy changed(&model, &AppModel::languageChanged);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.value_or(QStringLiteral("system")).toStdString());
        model.setLanguage(c.code);
        EXPECT_EQ(model.language(), c.code);
        EXPECT_EQ(stored(AppModel::kLanguageKey), c.language);
        EXPECT_EQ(stored(AppModel::kSystemLanguagesKey), c.systemLanguages);
        // The code is asked of L10n itself, since texts are looked up there and not through the
        // model.
        EXPECT_EQ(sivaro::L10n::code(), c.selected);
    }
    // The model starts without a choice, so "ja", "vi" and back to none are three real changes.
    EXPECT_EQ(changed.count(), 3);
    // The same choice again notifies nobody but is stored again.
    model.setLanguage(std::nullopt);
    EXPECT_EQ(changed.count(), 3);
}

TEST_F(AppModelTest, ALanguageStoredBeforeStartIsTheOneSelected)
{
    QSettings().setValue(AppModel::kLanguageKey, QStringLiteral("ko"));
    AppModel& model = make();
    EXPECT_EQ(model.language(), QStringLiteral("ko"));
    EXPECT_EQ(sivaro::L10n::code(), QStringLiteral("ko"));
    EXPECT_EQ(stored(AppModel::kSystemLanguagesKey), QStringList {QStringLiteral("ko")});
    // L10n's selection is not tied to this model, so it is given back to the system's language for
    // the tests that follow.
    model.setLanguage(std::nullopt);
}

// The older toast's timer must not clear the newer one: if it did, "second" would vanish after
// about 330 ms instead of 440.
TEST_F(AppModelTest, ANewerToastReplacesTheOlderAtOnceAndLastsItsOwnFullTime)
{
    AppModel& model = make();
    model.showToast(QStringLiteral("first"));
    QTest::qWait(static_cast<int>(kToastDuration.count()) / 4);
    model.showToast(QStringLiteral("second"));
    QElapsedTimer sinceSecond;
    sinceSecond.start();
    EXPECT_EQ(model.toast(), QStringLiteral("second"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model.toast(); }, 5000));
    EXPECT_GE(sinceSecond.elapsed(), kToastDuration.count());
}

// Each gap is counted from the batch before it, whether that one joined or not. The clock reads 0,
// 1500, 4500 and 6500; only the 1500 gap is under two seconds, and the last gap of exactly 2000
// starts a new queue.
TEST_F(AppModelTest, FilesOpenedWithinTwoSecondsOfTheLastBatchJoinItsQueue)
{
    AppModel& model = make();
    openAndWait({song(QStringLiteral("one.wav")), song(QStringLiteral("two.wav"))});
    clockMs_ += 1500;
    openAndWait({song(QStringLiteral("three.wav"))});
    clockMs_ += 3000;
    openAndWait({song(QStringLiteral("four.wav"))});
    clockMs_ += 2000;
    openAndWait({song(QStringLiteral("five.wav"))});
    EXPECT_EQ(player_->calls,
        (QStringList {QStringLiteral("play one.wav two.wav@0"), QStringLiteral("addToQueue three.wav"),
            QStringLiteral("play four.wav@0"), QStringLiteral("play five.wav@0")}));
    EXPECT_TRUE(model.onboardingDone());
    // Successful opening is silent, but it does end the first-run screen.
    EXPECT_FALSE(model.toast());
}

TEST_F(AppModelTest, AFileTheDesktopAsksToOpenIsPlayedAndOtherAddressesAreNot)
{
    AppModel& model = make();
    // Asked for first, so that a wrongly accepted web address would show up among the calls
    // compared below.
    model.nowPlaying().openUri(QStringLiteral("https://example.org/song.mp3"));
    model.nowPlaying().openUri(song(QStringLiteral("asked.wav")).toString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player_->calls.isEmpty(); }, 20000));
    // Gives a second, unwanted call time to arrive before the list is compared.
    QTest::qWait(100);
    EXPECT_EQ(player_->calls, QStringList {QStringLiteral("play asked.wav@0")});
}

// Batches are handed to the player in the order they were opened, not in the order their reading
// finishes. Otherwise small.wav would start a queue that the big batch then replaces.
TEST_F(AppModelTest, ALaterSmallerBatchReadFirstStillJoinsTheQueueAfterTheEarlierOne)
{
    // Atomic because the reads run off the test's thread, which meanwhile keeps its event loop
    // going.
    std::atomic<bool> release = false;
    std::atomic<bool> smallRead = false;
    readTrack_ = [&](const QString& path, double dateAdded) {
        if (path.contains(QLatin1String("big"))) {
            // At most 4000 times 5 ms, about 20 seconds, so a failed test does not leave the
            // reader stuck for good.
            for (int i = 0; i < 4000 && !release; ++i)
                std::this_thread::sleep_for(5ms);
        } else {
            smallRead = true;
        }
        return sivaro::Scanner::readTrack(path, dateAdded);
    };
    AppModel& model = make();
    model.open({song(QStringLiteral("big1.wav")), song(QStringLiteral("big2.wav"))});
    model.open({song(QStringLiteral("small.wav"))});
    ASSERT_TRUE(QTest::qWaitFor([&] { return smallRead.load(); }, 20000));
    // The small file has been read by now; the pause lets a call that jumped the queue show
    // itself.
    QTest::qWait(100);
    EXPECT_TRUE(player_->calls.isEmpty());

    release = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return player_->calls.size() == 2; }, 20000));
    EXPECT_EQ(player_->calls,
        (QStringList {QStringLiteral("play big1.wav big2.wav@0"), QStringLiteral("addToQueue small.wav")}));
}

// A folder goes to the library instead of the queue, and a path that does not exist is dropped
// without a toast.
TEST_F(AppModelTest, OpeningAFolderAndAMissingPathAddsTheFolderAndPlaysNothing)
{
    AppModel& model = make();
    song(QStringLiteral("album/a.wav"));
    QSignalSpy folders(&model.library(), &sivaro::LibraryStore::foldersChanged);
    model.open({QUrl::fromLocalFile(file(QStringLiteral("album"))), QUrl::fromLocalFile(file(QStringLiteral("gone.mp3")))});
    ASSERT_EQ(model.library().folders().size(), 1);
    // The bookmark holds the plain path of the folder.
    EXPECT_EQ(model.library().folders().front().bookmark, file(QStringLiteral("album")));
    EXPECT_TRUE(model.onboardingDone());
    EXPECT_TRUE(stored(AppModel::kOnboardingKey).toBool());
    QTest::qWait(200);
    EXPECT_TRUE(player_->calls.isEmpty());
    EXPECT_FALSE(model.toast());
}

// Unreadable files do not hold back the good ones. Of x.mp3 and y.mp3, only the one that comes
// first in the opened order is reported.
TEST_F(AppModelTest, OnlyTheFirstUnreadableFileOfABatchIsNamedInAToast)
{
    AppModel& model = make();
    openAndWait({song(QStringLiteral("good.wav")), textFile(QStringLiteral("x.mp3")), textFile(QStringLiteral("y.mp3"))});
    EXPECT_EQ(player_->calls, QStringList {QStringLiteral("play good.wav@0")});
    EXPECT_EQ(model.toast(), L("mac_file_failed", QStringLiteral("x.mp3")));
}

// The queue is the whole library in its own order, and the chosen track only sets the start index:
// 1 for the second track, 0 for one that is not in the library.
TEST_F(AppModelTest, PlayFromLibraryPlaysTheWholeLibraryFromTheChosenTrackOrFromTheFirst)
{
    song(QStringLiteral("lib/a.wav"), 31);
    song(QStringLiteral("lib/b.wav"), 31);
    AppModel& model = make();
    model.library().add(QUrl::fromLocalFile(file(QStringLiteral("lib"))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.library().tracks().size() == 2; }, 20000));
    const QList<Track> tracks = model.library().tracks();
    // The library decides the order, so the expected names are taken from it and not spelled out.
    const QString all = RecordingPlayer::names(tracks);

    // Differs from the second track in its path alone, so a match on title or other data would
    // wrongly give index 1.
    Track gone = tracks[1];
    gone.path = file(QStringLiteral("lib/removed.wav"));
    struct Case {
        const char* name;
        Track track;
        qsizetype start;
    };
    const Case cases[] = {{"second", tracks[1], 1}, {"gone", gone, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Leaves just this round's call to compare.
        player_->calls.clear();
        model.playFromLibrary(c.track);
        EXPECT_EQ(player_->calls, QStringList {QStringLiteral("play %1@%2").arg(all).arg(c.start)});
    }
}

TEST_F(AppModelTest, QueueCommandsConfirmWithAToast)
{
    AppModel& model = make();
    const Track track = tune(file(QStringLiteral("t.wav")), QStringLiteral("Tune"));
    struct Case {
        const char* name;
        std::function<void()> action;
        QString toast;
    };
    // The rows share one model and depend on their order: repeat goes from off to all, to one and
    // back to off. The failure row calls the callback that the model put on the player.
    const Case cases[] = {
        {"repeat all", [&] { model.cycleRepeat(); }, L("toast_repeat_all")},
        {"repeat one", [&] { model.cycleRepeat(); }, L("toast_repeat_one")},
        {"repeat off", [&] { model.cycleRepeat(); }, L("toast_repeat_off")},
        {"play next", [&] { model.playNext(track); }, L("shared_playing_next", QStringLiteral("Tune"))},
        {"failure", [&] { player_->onFailed(track); }, L("mac_file_failed", QStringLiteral("Tune"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.action();
        EXPECT_EQ(model.toast(), c.toast);
    }
}

// Choosing a section closes the now-playing view, and choosing the section already shown sends no
// second signal.
TEST_F(AppModelTest, GoingToASectionLeavesTheNowPlayingView)
{
    AppModel& model = make();
    model.setShowNowPlaying(true);
    QSignalSpy section(&model, &AppModel::sectionChanged);
    model.go(sivaro::AppSection::equalizer);
    model.go(sivaro::AppSection::equalizer);
    EXPECT_EQ(model.section(), sivaro::AppSection::equalizer);
    EXPECT_EQ(section.count(), 1);
    EXPECT_FALSE(model.showNowPlaying());
}

// Three things must hold together: a configuration is present, it is enabled, and it offers at
// least one channel. Each refused row breaks just one of them.
TEST_F(AppModelTest, DonatingNeedsAnEnabledConfigurationWithAWayToGive)
{
    AppModel& model = make();
    sivaro::DonateConfig linkOnly;
    linkOnly.enabled = true;
    linkOnly.links = {{QStringLiteral("Support"), QUrl(QStringLiteral("https://example.org/give"))}};
    sivaro::DonateConfig disabled = linkOnly;
    disabled.enabled = false;
    sivaro::DonateConfig noChannel;
    noChannel.enabled = true;
    struct Case {
        const char* name;
        std::optional<sivaro::DonateConfig> config;
        bool canDonate;
    };
    const Case cases[] = {
        {"not loaded", std::nullopt, false},
        {"disabled", disabled, false},
        {"no channel", noChannel, false},
        {"a link", linkOnly, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model.setDonateConfig(c.config);
        EXPECT_EQ(model.canDonate(), c.canDonate);
    }
}

// The line is worked out when asked for: the recording effect announces nothing, and yet each new
// state shows at once.
TEST_F(AppModelTest, TheSystemEffectsStatusLineFollowsItsState)
{
    AppModel& model = make();
    using Kind = sivaro::SystemEffect::State::Kind;
    struct Case {
        sivaro::SystemEffect::State state;
        QString status;
    };
    const Case cases[] = {
        {{Kind::off, {}}, L("mac_system_off")},
        {{Kind::waiting, {}}, L("mac_system_waiting")},
        {{Kind::active, {}}, L("mac_system_active", qint64(23))},
        {sivaro::SystemEffect::State::failed(QStringLiteral("no device")), L("mac_system_failed", QStringLiteral("no device"))},
    };
    // Set for all rows, but only the active line has a place for the latency.
    system_->latency = 23;
    for (const Case& c : cases) {
        system_->current = c.state;
        EXPECT_EQ(model.systemStatus(), c.status);
    }
    // Checks the reason itself: the comparison above would also pass if the translated text had no
    // place for it.
    EXPECT_TRUE(model.systemStatus().contains(QStringLiteral("no device")));
}

TEST_F(AppModelTest, PlayerStateChangesReachTheNowPlayingCentre)
{
    AppModel& model = make();
    // Called on the player directly, bypassing the model, so the now-playing data can only follow
    // if the model listens to the player.
    player_->load({tune(file(QStringLiteral("t.wav")), QStringLiteral("Tune"))}, 0, true);
    EXPECT_EQ(model.nowPlaying().playbackStatus(), QStringLiteral("Playing"));
    EXPECT_EQ(model.nowPlaying().metadata().value(QStringLiteral("xesam:title")), QStringLiteral("Tune"));
    player_->pause();
    EXPECT_EQ(model.nowPlaying().playbackStatus(), QStringLiteral("Paused"));
}

}  // namespace
