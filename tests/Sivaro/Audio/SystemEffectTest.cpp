/*
 * Exercises the system-wide effect against a private PipeWire server: latency, sample rates,
 * routing of other programs, rebuilds, real-time behaviour and recovery after a killed instance.
 * EffectFixture brings up the session and sinks first and only then creates the SystemEffect on
 * the shared core, counting each startFinished. Tests change the server through metadata, wait
 * until the change has arrived, and judge the effect by its state and by the links the server
 * reports. Some also record the real sink or announce a wake-up on a private message bus.
 */
#include "Audio/SystemEffect.h"
#include "Audio/WakeNotifier.h"
#include "AllocationGuard.h"
#include "PipeWireSession.h"
#include "Platform/EffectSink.h"
#include "Platform/PipeWireOutput.h"
#include "SinkRecording.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>

using namespace sivaro;

namespace {

const QString kEffect = QLatin1String(EffectSink::kName);
// The node through which the processed sound leaves the effect for the real sink.
const QString kEffectOutput = kEffect + QStringLiteral(".output");
const QString kRealSink = QStringLiteral("real_sink");

using Kind = SystemEffect::State::Kind;

// Stands in for logind on a message bus of its own (other tests must not see its wake-ups):
// one connection owns logind's name and announces wake-ups the way logind does.
class FakeLogind {
public:
    FakeLogind()
    {
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
        // The daemon prints its address once it is listening, so the first line is both the ready
        // signal and the address. On a timeout m_bus stays null and ready() is false.
        if (!m_daemon.waitForReadyRead(5000))
            return;
        m_address = QString::fromUtf8(m_daemon.readLine().trimmed());
        m_bus = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(m_address, QStringLiteral("fake-logind")));
        m_bus->registerService(QStringLiteral("org.freedesktop.login1"));
    }
    ~FakeLogind()
    {
        // Both connections are closed before the daemon stops, so neither sees its bus vanish.
        // Declare this object before a WakeNotifier that uses bus(), so the notifier is destroyed
        // first.
        m_bus.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-logind"));
        QDBusConnection::disconnectFromBus(QStringLiteral("wake-listener"));
        m_daemon.terminate();
        m_daemon.waitForFinished();
    }

    [[nodiscard]] bool ready() const { return m_bus && m_bus->isConnected(); }
    // The bus a WakeNotifier listens on.
    [[nodiscard]] QDBusConnection bus() const
    {
        // Connecting again under the same name returns the existing connection, so repeated calls
        // share one listener.
        return QDBusConnection::connectToBus(m_address, QStringLiteral("wake-listener"));
    }

    void wake()
    {
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                                                         QStringLiteral("org.freedesktop.login1.Manager"),
                                                         QStringLiteral("PrepareForSleep"));
        // logind sends PrepareForSleep with true before the machine sleeps and with false after it
        // wakes.
        signal << false;
        m_bus->send(signal);
    }

private:
    QProcess m_daemon;
    QString m_address;
    std::unique_ptr<QDBusConnection> m_bus;
};

// Every subject of the "default" metadata whose target.object names the effect sink.
QList<int> subjectsTargetingTheEffect(const PipeWireSession& session)
{
    QList<int> subjects;
    for (const auto& value : session.dump()) {
        const QJsonObject object = value.toObject();
        if (object[QLatin1String("props")][QLatin1String("metadata.name")].toString() != QLatin1String("default"))
            continue;
        for (const auto& entry : object[QLatin1String("metadata")].toArray()) {
            // Values that are JSON objects read as an empty string here and so do not match.
            if (entry[QLatin1String("key")].toString() == QLatin1String("target.object")
                && entry[QLatin1String("value")].toString() == kEffect)
                subjects << entry[QLatin1String("subject")].toInt();
        }
    }
    return subjects;
}

// A sine for the player's own output.
class Sine final : public AudioSource {
public:
    void render(float* left, float* right, int frames) override
    {
        for (int i = 0; i < frames; ++i) {
            left[i] = right[i] = 0.25f * float(std::sin(m_phase));
            // The phase carries over between calls, so blocks join without a jump. The step is
            // worked out for 48000 Hz, the rate each test passes to attach().
            m_phase += 2.0 * std::numbers::pi * 330.0 / 48000.0;
        }
    }

private:
    double m_phase = 0.0;
};

// The median level of 0.1 s windows: a drop-out of a loaded machine does not move it.
double typicalLevel(const std::vector<float>& samples)
{
    // 0.1 s at 48000 Hz, the rate SinkRecording is asked for.
    constexpr size_t kWindow = 4800;
    std::vector<double> levels;
    // The first window is skipped, since it may hold the start of the recording. 0.7 s is 33600
    // samples or 7 windows, of which 6 count.
    for (size_t start = kWindow; start + kWindow <= samples.size(); start += kWindow) {
        double sum = 0.0;
        for (size_t i = start; i < start + kWindow; ++i)
            sum += double(samples[i]) * samples[i];
        levels.push_back(std::sqrt(sum / kWindow));
    }
    // Fewer than two full windows leave nothing to measure, and the silent result then fails the
    // caller's comparison.
    if (levels.empty())
        return 0.0;
    // Only the middle element has to be in place, so a full sort is not needed. With an even
    // number of windows this takes the upper of the two middle ones.
    std::nth_element(levels.begin(), levels.begin() + std::ptrdiff_t(levels.size() / 2), levels.end());
    return levels[levels.size() / 2];
}

// Members are destroyed from the bottom up, so the effect goes while the notifier it points to and
// the server it uses still exist. A notifier passed in by a test must be declared before the
// fixture for the same reason.
struct EffectFixture {
    PipeWireSession session;
    // No bus: no wake-ups unless a test brings its own.
    WakeNotifier wake{QDBusConnection(QStringLiteral("no-bus"))};
    std::unique_ptr<SystemEffect> effect;
    // Counts finished starts, the one from switchOn() included; tests set it back to 0 before an
    // event to count rebuilds only.
    int starts = 0;

    bool withSinks(std::initializer_list<const char*> sinks, WakeNotifier* wakeNotifier = nullptr)
    {
        if (!session.ready())
            return false;
        for (const char* sink : sinks) {
            if (!session.addSink(QLatin1String(sink)))
                return false;
        }
        // All sinks are added first, then the first in the list becomes the default.
        if (sinks.size() > 0 && !session.chooseDefault(QLatin1String(*sinks.begin())))
            return false;
        // The shared core is first asked for here, after the session has redirected the runtime
        // directory.
        effect = std::make_unique<SystemEffect>(PipeWireCore::shared(), wakeNotifier ? wakeNotifier : &wake);
        QObject::connect(effect.get(), &SystemEffect::startFinished, [this] { ++starts; });
        return true;
    }
};

}  // namespace

TEST(SystemEffect, LatencyCountsTwoBuffersTheChainLookAheadAndTheSafetyOffset)
{
    // The rows fit (2 x buffer + 320 + safety offset) / rate, where 320 frames is the chain's
    // look-ahead. A buffer of 20 at 48000 Hz gives 360 frames or 7.5 ms, reported as 8; 512 with
    // an offset of 64 at 44100 Hz gives 1408 frames or 31.9 ms, reported as 32. A rate of 0 gives
    // 0 instead of a division by zero.
    const struct {
        int safetyOffset, buffer;
        double rate;
        int ms;
    } cases[] = {
        {0, 256, 48000.0, 17},  {0, 20, 48000.0, 8},     // 7.5 ms rounds away from zero
        {64, 512, 44100.0, 32}, {0, 1024, 96000.0, 25}, {0, 256, 0.0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SystemEffect::latencyMs(c.safetyOffset, c.buffer, c.rate), c.ms) << c.buffer << " at " << c.rate;
}

TEST(SystemEffect, WithoutAnySinkSwitchingOnFailsAtTheOutputStep)
{
    EffectFixture f;
    ASSERT_TRUE(f.withSinks({}));
    f.effect->switchOn();
    EXPECT_EQ(f.effect->state(), SystemEffect::State::failed(QStringLiteral("output (0)")));
}

TEST(SystemEffect, RunsAtTheDeviceRateAndFailsAtARateTheRendererRefuses)
{
    EffectFixture f;
    ASSERT_TRUE(f.withSinks({"real_sink"}));
    const struct {
        const char* rate;
        SystemEffect::State state;
    } cases[] = {
        {"44100", {Kind::active, {}}},
        {"96000", {Kind::active, {}}},
        {"192000", SystemEffect::State::failed(QStringLiteral("sample rate 192000 Hz (0)"))},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(f.session.setMetadata(QStringLiteral("settings"), QStringLiteral("clock.force-rate"), QLatin1String(c.rate)));
        // pw-metadata returning does not mean that this process has heard of the change. Without
        // this wait switchOn() could still read the rate of the previous row.
        ASSERT_TRUE(waitUntil([&] {
            return PipeWireCore::shared()->graph().metadataValue(QStringLiteral("settings"), 0,
                                                                 QStringLiteral("clock.force-rate")) == QLatin1String(c.rate);
        }));
        f.effect->switchOn();
        EXPECT_EQ(f.effect->state(), c.state) << c.rate;
        if (c.state.kind == Kind::active) {
            EXPECT_EQ(f.effect->renderer().sampleRate(), QByteArray(c.rate).toDouble());
            // An active state alone does not prove that sound flows, so the link into the real
            // sink is looked up on the server.
            EXPECT_TRUE(waitUntil([&] { return f.session.inputsOf(kRealSink).contains(kEffectOutput); })) << c.rate;
        }
        // Done after the failing row too: switching off has to clear a failure as well as a
        // running effect, and the next row starts from off.
        f.effect->switchOff();
        EXPECT_EQ(f.effect->state().kind, Kind::off);
    }
}

TEST(SystemEffect, ReportsTheLatencyOfTheCycleTheDeviceRuns)
{
    EffectFixture f;
    ASSERT_TRUE(f.withSinks({"real_sink"}));
    ASSERT_TRUE(f.session.setMetadata(QStringLiteral("settings"), QStringLiteral("clock.force-quantum"), QStringLiteral("256")));
    ASSERT_TRUE(waitUntil([&] {
        return PipeWireCore::shared()->graph().metadataValue(QStringLiteral("settings"), 0,
                                                             QStringLiteral("clock.force-quantum")) == QLatin1String("256");
    }));
    f.effect->switchOn();
    ASSERT_EQ(f.effect->state().kind, Kind::active);
    // The quantum was forced to 256 at 48000 Hz: 2 x 256 + 320 = 832 frames, or 17.3 ms, the same
    // as the first row of the latency table.
    EXPECT_EQ(f.effect->latencyMs(), 17);
    f.effect->switchOff();
    EXPECT_EQ(f.effect->latencyMs(), 17) << "kept after a teardown";
}

TEST(SystemEffect, OtherProgramsPlayThroughTheEffectUntilItIsSwitchedOffButSivarosOwnStreamDoesNot)
{
    EffectFixture f;
    ASSERT_TRUE(f.withSinks({"real_sink"}));
    // Remembered to show at the end that the effect left the user's own choice of sink alone.
    const QString configured = f.session.defaultMetadata(0, QStringLiteral("default.configured.audio.sink"));
    f.session.play(440.0);
    PipeWireOutput player;
    player.attach(std::make_shared<Sine>(), 48000.0);
    ASSERT_TRUE(player.start());
    // Before the effect runs, the tone and the player both feed the real sink directly.
    ASSERT_TRUE(waitUntil([&] { return f.session.inputsOf(kRealSink).size() == 2; }));

    // A pre-amp of -6 dB halves what passes through the chain (and keeps it off the limiter).
    f.effect->renderer().setPreampDb(-6.0206f);
    f.effect->switchOn();
    ASSERT_EQ(f.effect->state().kind, Kind::active);
    // Started without a target while the effect is on, to show that new streams are taken over as
    // well as running ones.
    f.session.play(660.0);
    EXPECT_TRUE(waitUntil([&] { return f.session.inputsOf(kEffect).size() == 2; })) << "both tones, started before and after";
    // Nothing else feeds the effect: not the player, and no source such as a microphone.
    EXPECT_EQ(f.session.inputsOf(kEffect), (QStringList{QStringLiteral("pw-play"), QStringLiteral("pw-play")}));
    // inputsOf() sorts by name, so the expected list has to be in that order.
    EXPECT_EQ(f.session.inputsOf(kRealSink), (QStringList{QStringLiteral("sivaro.player"), kEffectOutput}));
    EXPECT_TRUE(waitUntil([&] { return f.effect->renderer().liveSawSignal(); }));

    // The real sink hears two sines of 0.5 through the chain and the player's 0.25 beside it.
    const auto levelAtTheSink = [&] {
        SinkRecording recording(kRealSink, 48000);
        // A recorder that does not start yields level 0, which the comparisons below reject.
        if (!recording.start())
            return 0.0;
        QTest::qWait(700);
        return typicalLevel(recording.stopAndReadLeft());
    };
    // A sine of amplitude a has power a x a / 2, and powers of different frequencies add up. The
    // player gives 0.03125, and the two tones give 0.25 together.
    const double playerPower = 0.25 * 0.25 / 2.0;
    const double tones = 2.0 * 0.5 * 0.5 / 2.0;
    // Half the amplitude is a quarter of the power, and only the tones pass the chain: 0.0625 +
    // 0.03125 has the root 0.306. Had the player gone through the chain too, the level would be
    // about 0.265, just outside the tolerance.
    EXPECT_NEAR(levelAtTheSink(), std::sqrt(tones / 4.0 + playerPower), 0.04) << "through the chain";
    f.effect->renderer().setBypass(true);
    // Gives the data thread time to pick up the bypass before recording starts.
    QTest::qWait(100);
    // At full level 0.25 + 0.03125 has the root 0.530, far enough from 0.306 to tell the two
    // apart.
    EXPECT_NEAR(levelAtTheSink(), std::sqrt(tones + playerPower), 0.04) << "bypassed: as the programs play it";

    f.effect->switchOff();
    // Both pw-play streams and the player are back on the real sink. The list is printed on
    // failure to show which one is missing.
    EXPECT_TRUE(waitUntil([&] { return f.session.inputsOf(kRealSink).size() == 3; }))
        << f.session.inputsOf(kRealSink).join(u',').toStdString();
    EXPECT_FALSE(f.session.inputsOf(kRealSink).contains(kEffectOutput));
    // An entry left in the metadata would keep pointing a stream at a sink that is gone.
    EXPECT_TRUE(subjectsTargetingTheEffect(f.session).isEmpty());
    EXPECT_EQ(f.session.defaultMetadata(0, QStringLiteral("default.configured.audio.sink")), configured);
    player.stop();
}

TEST(SystemEffect, ThreeDefaultSwitchesWithinHalfASecondRebuildOnceHalfASecondAfterTheLast)
{
    EffectFixture f;
    ASSERT_TRUE(f.withSinks({"sink_a", "sink_b"}));
    f.effect->switchOn();
    ASSERT_EQ(f.effect->state().kind, Kind::active);
    f.starts = 0;

    const QString type = QStringLiteral("Spa:String:JSON");
    const QString key = QStringLiteral("default.configured.audio.sink");
    QElapsedTimer sinceLast;
    for (const char* sink : {"sink_b", "sink_a", "sink_b"}) {
        // Written directly instead of with chooseDefault(), which waits for the session to follow
        // and could stretch the three switches beyond half a second.
        ASSERT_TRUE(f.session.setMetadata(QStringLiteral("default"), key, QStringLiteral("{\"name\":\"%1\"}").arg(QLatin1String(sink)), type));
        // Restarted after each switch, so in the end it measures from the last one.
        sinceLast.start();
    }
    ASSERT_TRUE(waitUntil([&] { return f.starts > 0; }, 6000));
    // Slightly under 500 because the effect may hear of the change before pw-metadata has exited
    // and the timer starts.
    EXPECT_GE(sinceLast.elapsed(), 450);
    // Longer than the half-second delay, so a second rebuild would be counted by now.
    QTest::qWait(800);
    EXPECT_EQ(f.starts, 1);
    EXPECT_EQ(f.effect->state().kind, Kind::active);
    EXPECT_TRUE(waitUntil([&] { return f.session.inputsOf(QStringLiteral("sink_b")).contains(kEffectOutput); }));

    // The second half repeats a switch with the effect off, where it must not bring the effect
    // back.
    f.effect->switchOff();
    f.starts = 0;
    ASSERT_TRUE(f.session.chooseDefault(QStringLiteral("sink_a")));
    QTest::qWait(800);
    EXPECT_EQ(f.starts, 0);
    EXPECT_EQ(f.effect->state().kind, Kind::off);
}

TEST(SystemEffect, ARateChangeOfTheDeviceRebuildsAtTheNewRate)
{
    EffectFixture f;
    ASSERT_TRUE(f.withSinks({"real_sink"}));
    f.effect->switchOn();
    ASSERT_EQ(f.effect->renderer().sampleRate(), 48000.0);
    f.starts = 0;
    ASSERT_TRUE(f.session.setMetadata(QStringLiteral("settings"), QStringLiteral("clock.force-rate"), QStringLiteral("96000")));
    ASSERT_TRUE(waitUntil([&] { return f.starts > 0; }, 3000));
    // One rate change must not lead to two rebuilds, so a late second one gets time to appear.
    QTest::qWait(800);
    EXPECT_EQ(f.starts, 1);
    EXPECT_EQ(f.effect->state().kind, Kind::active);
    EXPECT_EQ(f.effect->renderer().sampleRate(), 96000.0);
}

TEST(SystemEffect, AWakeRebuildsTheEffectAndSwitchingOffCancelsAPendingRestart)
{
    FakeLogind logind;
    ASSERT_TRUE(logind.ready());
    WakeNotifier wake(logind.bus());
    EffectFixture f;
    ASSERT_TRUE(f.withSinks({"real_sink"}, &wake));
    // The notifier already listens, but the effect has not been switched on yet.
    logind.wake();
    QTest::qWait(800);
    EXPECT_EQ(f.starts, 0) << "nothing while off";

    f.effect->switchOn();
    f.starts = 0;
    logind.wake();
    // Catches the gap between the wake-up and the rebuild; the restart is announced first and
    // carried out after a delay.
    ASSERT_TRUE(waitUntil([&] { return f.effect->restartPending(); }, 2000));
    ASSERT_TRUE(waitUntil([&] { return f.starts == 1; }, 2000));
    EXPECT_EQ(f.effect->state().kind, Kind::active);

    logind.wake();
    ASSERT_TRUE(waitUntil([&] { return f.effect->restartPending(); }, 2000));
    // Switches off inside that gap, so the planned restart has to be dropped.
    f.effect->switchOff();
    QTest::qWait(800);
    // Still the one start from the first wake-up, since the counter was not reset in between.
    EXPECT_EQ(f.starts, 1);
    EXPECT_EQ(f.effect->state().kind, Kind::off);
}

namespace {

// What the data thread counts while the effect runs; lives in static storage because the
// guard must be made and read on that thread.
alignas(test::AllocationGuard) unsigned char guardStorage[sizeof(test::AllocationGuard)];
// Starts at -1, so the test fails if the reading function does not run at all.
int64_t countedAllocations = -1;

}  // namespace

TEST(SystemEffect, TheRealTimeCallbackAllocatesNothing)
{
    if (!test::AllocationGuard::available())
        GTEST_SKIP() << "the sanitizer owns the allocator";
    EffectFixture f;
    ASSERT_TRUE(f.withSinks({"real_sink"}));
    f.effect->switchOn();
    ASSERT_EQ(f.effect->state().kind, Kind::active);
    f.session.play(440.0);
    // A signal must be passing through first, so that the measured callbacks do real work.
    ASSERT_TRUE(waitUntil([&] { return f.effect->renderer().liveSawSignal(); }));

    auto core = PipeWireCore::shared();
    // Built in static storage with placement new, so making the guard needs no heap allocation of
    // its own on the thread being measured.
    core->runOnDataThread([](void*) { new (guardStorage) test::AllocationGuard; }, nullptr);
    // Half a second of audio cycles is what gets counted.
    QTest::qWait(500);
    core->runOnDataThread(
        [](void*) {
            // The object was created in raw bytes by an earlier call; std::launder gives a valid
            // pointer to it. The count is read before the destructor is called by hand, as
            // placement new requires. The check below relies on this function having finished when
            // runOnDataThread returns.
            auto* guard = std::launder(reinterpret_cast<test::AllocationGuard*>(guardStorage));
            countedAllocations = guard->allocations();
            guard->~AllocationGuard();
        },
        nullptr);
    EXPECT_EQ(countedAllocations, 0);
}

// Run only as the child of the test below, which kills it.
TEST(SystemEffectChild, DISABLED_StaysOnUntilKilled)
{
    // The process inherits PIPEWIRE_RUNTIME_DIR from the parent test, so this effect runs on the
    // parent's private server.
    SystemEffect effect;
    effect.switchOn();
    ASSERT_EQ(effect.state().kind, Kind::active);
    // An upper limit, so the child ends by itself if the parent does not kill it. It is longer
    // than the 20 seconds the parent waits for the entry.
    QTest::qWait(30000);
}

TEST(SystemEffect, TheNextStartCleansEntriesLeftByAKilledInstance)
{
    EffectFixture f;
    ASSERT_TRUE(f.withSinks({"real_sink"}));
    PipeWireOutput player;
    player.attach(std::make_shared<Sine>(), 48000.0);
    ASSERT_TRUE(player.start());
    ASSERT_TRUE(waitUntil([&] { return f.session.nodeId(QStringLiteral("sivaro.player")) >= 0; }));
    // Metadata entries for a stream use its node id as the subject, so this id identifies the
    // entry below.
    const int playerNode = f.session.nodeId(QStringLiteral("sivaro.player"));

    // Another instance moves this process's stream, and dies without moving it back.
    QProcess other;
    // Lets the child's own test messages appear in this test's output.
    other.setProcessChannelMode(QProcess::ForwardedChannels);
    // Runs this same test program again. The filter picks the child test, and the extra flag is
    // needed because its name starts with DISABLED_.
    other.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=SystemEffectChild.DISABLED_StaysOnUntilKilled")});
    ASSERT_TRUE(waitUntil([&] { return subjectsTargetingTheEffect(f.session).contains(playerNode); }, 20000));
    // A kill cannot be caught, so the child gets no chance to tidy up.
    other.kill();
    other.waitForFinished();
    // The effect's node disappears with the client that owned it, while the metadata entry stays.
    // Waiting for this keeps the old node from being taken for the new one.
    ASSERT_TRUE(waitUntil([&] { return f.session.nodeId(kEffect) < 0; }));
    ASSERT_TRUE(subjectsTargetingTheEffect(f.session).contains(playerNode)) << "the entry outlives its owner";

    f.effect->switchOn();
    ASSERT_EQ(f.effect->state().kind, Kind::active);
    // The session manager relinks the freed stream on its own schedule, slower on a busy machine.
    EXPECT_TRUE(waitUntil([&] { return !subjectsTargetingTheEffect(f.session).contains(playerNode); }, 15000));
    // Removing the entry is half of it; the player's stream must also be linked to the real sink
    // again while the new effect runs.
    EXPECT_TRUE(waitUntil([&] { return f.session.inputsOf(kRealSink).contains(QStringLiteral("sivaro.player")); }, 15000))
        << f.session.inputsOf(kRealSink).join(u',').toStdString();
    f.effect->switchOff();
    player.stop();
}
