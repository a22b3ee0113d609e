/*
 * Checks the headphone rule, the nominal rate and the live output device. The first three tests
 * work on recorded graphs loaded from JSON dumps and call the static functions directly. The
 * others talk to a real PipeWire server, so the session is built before the OutputDevice, because
 * its constructor points this process at the private server. Changes on that server reach the
 * device through the event loop, which is why results are polled with waitUntil.
 */
#include "Audio/HeadphonesRule.h"
#include "Audio/OutputDevice.h"
#include "GraphDump.h"
#include "PipeWireSession.h"
#include "Platform/EffectSink.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

using namespace sivaro;

namespace {

QString fixture(const char* name)
{
    return QStringLiteral(SIVARO_SOURCE_DIR "/tests/Sivaro/Audio/fixtures/%1.json").arg(QLatin1String(name));
}

// Returns a reference into the graph, so the graph has to outlive it. The first Audio/Sink in map
// order is taken; a graph without one throws, which ends the test as a failure.
const PipeWireNode& onlySink(const PipeWireGraph& graph)
{
    for (const auto& [id, node] : graph.nodes) {
        if (node.prop("media.class") == QLatin1String("Audio/Sink"))
            return node;
    }
    throw std::runtime_error("fixture without a sink");
}

}  // namespace

TEST(HeadphonesRule, CountsBluetoothJackHeadphonesAndUsbHeadsetsButNotSpeakersOrHdmi)
{
    const struct {
        const char* fixture;
        bool headphones;
    } cases[] = {
        {"bluetooth", true},        {"analog-headphones", true}, {"analog-speaker", false},
        {"usb-headset", true},      {"usb-output-only", false},  {"hdmi", false},
        {"null-sink", false},
    };
    for (const auto& c : cases) {
        const PipeWireGraph graph = graphFromDump(fixture(c.fixture));
        // Streaming the fixture name tells which row of the table failed.
        EXPECT_EQ(HeadphonesRule::applies(graph, onlySink(graph)), c.headphones) << c.fixture;
    }
}

TEST(HeadphonesRule, ADeviceThatSaysItIsAHeadsetIsOneWhateverItsBus)
{
    // The same dump gives false in the table above, so the property set here is what turns the
    // answer to true.
    PipeWireGraph graph = graphFromDump(fixture("usb-output-only"));
    graph.devices.begin()->second.props.insert(QStringLiteral("device.form-factor"), QStringLiteral("headset"));
    EXPECT_TRUE(HeadphonesRule::applies(graph, onlySink(graph)));
}

TEST(OutputDevice, NominalRateFallsBackFromTheFormatToTheForcedAndThenTheSessionClockRate)
{
    PipeWireGraph graph = graphFromDump(fixture("null-sink"));
    // A copy, so that formatRate can change below while the node inside the graph stays as it was.
    PipeWireNode sink = onlySink(graph);
    // This reference points into the graph's metadata and must not be used after the erase further
    // down.
    auto& settings = graph.metadata[QStringLiteral("settings")];
    const QString forced = QStringLiteral("clock.force-rate");
    EXPECT_EQ(OutputDevice::nominalRate(graph, sink), 48000.0) << "idle: the clock rate";
    settings[{0, forced}] = QStringLiteral("96000");
    EXPECT_EQ(OutputDevice::nominalRate(graph, sink), 96000.0) << "idle under a forced rate";
    sink.formatRate = 44100;
    // The forced 96000 is still set here, so this also shows that the sink's own format wins over
    // it.
    EXPECT_EQ(OutputDevice::nominalRate(graph, sink), 44100.0) << "running: its own format";
    graph.metadata.erase(QStringLiteral("settings"));
    // Without this reset the 44100 set above would still answer, and the case with no source of a
    // rate would go untested.
    sink.formatRate.reset();
    EXPECT_EQ(OutputDevice::nominalRate(graph, sink), std::nullopt);
}

TEST(OutputDevice, WithoutAnySinkThereIsNoRateNoHeadphonesAndNothingWatched)
{
    PipeWireSession session;
    ASSERT_TRUE(session.ready());
    OutputDevice device;
    EXPECT_EQ(device.defaultID(), std::nullopt);
    EXPECT_EQ(device.sampleRate(), std::nullopt);
    EXPECT_FALSE(device.headphonesConnected());
    EXPECT_EQ(device.watched(), std::nullopt);
}

TEST(OutputDevice, AnIdleSinkHasTheClockRateAndARunningOneTheRateForcedOnIt)
{
    PipeWireSession session;
    ASSERT_TRUE(session.ready());
    ASSERT_TRUE(session.addSink(QStringLiteral("idle_sink")));
    OutputDevice device;
    ASSERT_TRUE(waitUntil([&] { return device.defaultID().has_value(); }));
    EXPECT_EQ(device.sampleRate(), 48000.0);

    ASSERT_TRUE(session.setMetadata(QStringLiteral("settings"), QStringLiteral("clock.force-rate"), QStringLiteral("96000")));
    session.play(440.0, QStringLiteral("idle_sink"));
    // Reading the optional is fine here because the wait above ended with a value in it.
    const uint32_t sink = *device.defaultID();
    // Polls the device's own graph rather than the server, so that sampleRate() below works from
    // data that has already arrived.
    EXPECT_TRUE(waitUntil([&] { return device.core().graph().node(sink)->formatRate == 96000u; }));
    EXPECT_EQ(device.sampleRate(), 96000.0);
}

TEST(OutputDevice, SwitchingTheDefaultSinkCallsOnChangeOnceAndMovesTheWatch)
{
    PipeWireSession session;
    ASSERT_TRUE(session.ready());
    ASSERT_TRUE(session.addSink(QStringLiteral("first_sink")));
    ASSERT_TRUE(session.addSink(QStringLiteral("second_sink")));
    ASSERT_TRUE(session.chooseDefault(QStringLiteral("first_sink")));
    OutputDevice device;
    int changes = 0;
    device.setOnChange([&] { ++changes; });
    ASSERT_TRUE(waitUntil([&] { return device.watched() == uint32_t(session.nodeId(QStringLiteral("first_sink"))); }));
    // Start-up and the first choice may already have called back; only calls from here on count.
    changes = 0;

    ASSERT_TRUE(session.chooseDefault(QStringLiteral("second_sink")));
    EXPECT_TRUE(waitUntil([&] { return changes > 0; }));
    // A condition that is never true makes this a 300 ms pause with the event loop running, long
    // enough for a surplus second callback to show up.
    waitUntil([] { return false; }, 300);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(device.watched(), uint32_t(session.nodeId(QStringLiteral("second_sink"))));
}

TEST(OutputDevice, TheEffectSinkChosenAsDefaultLeavesThePreviousRealSinkTheDevice)
{
    PipeWireSession session;
    ASSERT_TRUE(session.ready());
    ASSERT_TRUE(session.addSink(QStringLiteral("real_sink")));
    ASSERT_TRUE(session.chooseDefault(QStringLiteral("real_sink")));
    OutputDevice device;
    const uint32_t real = uint32_t(session.nodeId(QStringLiteral("real_sink")));
    ASSERT_TRUE(waitUntil([&] { return device.defaultID() == real; }));

    // A plain null sink carrying the effect's name is enough here; no SystemEffect runs in this
    // test.
    ASSERT_TRUE(session.addSink(QLatin1String(EffectSink::kName)));
    ASSERT_TRUE(session.chooseDefault(QLatin1String(EffectSink::kName)));
    // The expected result is that nothing changes, so there is no condition to poll for, only time
    // to give a wrong change.
    waitUntil([] { return false; }, 300);
    EXPECT_EQ(device.defaultID(), real);
}

TEST(OutputDevice, ActivationFailsWithTheReasonWhenNoPipeWireServerRuns)
{
    // An empty directory holds no server socket, so connecting has to fail.
    QTemporaryDir nowhere;
    const QByteArray previous = qgetenv("PIPEWIRE_RUNTIME_DIR");
    qputenv("PIPEWIRE_RUNTIME_DIR", nowhere.path().toUtf8());
    OutputDevice device;
    const auto error = device.activate();
    // Put back before the first ASSERT, since a failing ASSERT leaves the test at once and later
    // tests would inherit the empty directory.
    qputenv("PIPEWIRE_RUNTIME_DIR", previous);
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->contains(QLatin1String("PipeWire"))) << error->toStdString();
    EXPECT_EQ(device.sampleRate(), std::nullopt);
}
