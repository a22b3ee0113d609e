/*
 * Builds the capture, render and playback path, takes it apart again and decides when to redo it.
 * start() clears whatever exists, then build() reads the default device and its rate, opens both
 * streams and lets the mover send streams in last, once the path runs; a Failure thrown on the way
 * becomes the failed state. Device, rate, wake and connection signals do not rebuild directly but
 * restart one timer, so a burst ends in one rebuild. While the state is off they are ignored.
 */
#include "Audio/SystemEffect.h"

#include "Audio/EffectPath.h"
#include "Audio/StreamMover.h"
#include "Audio/WakeNotifier.h"

#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cmath>

namespace sivaro {

namespace {

constexpr int kRestartDelayMs = 500;
constexpr int kSettleTimeoutMs = 1000;
constexpr int kLiveFadeMs = 25;
// Frames the chain holds back beyond the two device buffers.
constexpr int kChainFrames = 320;
constexpr int kUnknownBufferFrames = 512;

// A missing, unreadable, zero or negative setting gives nothing, so callers can chain fallbacks
// with value_or.
std::optional<int> positiveSetting(const PipeWireGraph& graph, const char* key)
{
    const auto value = graph.metadataValue(QStringLiteral("settings"), 0, QLatin1String(key));
    const int number = value ? value->toInt() : 0;
    return number > 0 ? std::optional<int>(number) : std::nullopt;
}

}  // namespace

SystemEffect::SystemEffect(std::shared_ptr<PipeWireCore> core, WakeNotifier* wake, QObject* parent)
    : QObject(parent)
    , m_core(std::move(core))
    , m_output(m_core)
    , m_mover(std::make_unique<StreamMover>(m_core))
{
    // Starting a running timer begins its interval anew: changes at 0 and 300 ms give one rebuild
    // at 800 ms.
    m_restart.setSingleShot(true);
    m_restart.setTimerType(Qt::PreciseTimer);
    m_restart.setInterval(kRestartDelayMs);
    connect(&m_restart, &QTimer::timeout, this, [this] {
        if (m_state.kind != State::Kind::off)
            start();
    });

    connect(&m_output, &OutputDevice::defaultDeviceChanged, this, &SystemEffect::scheduleRestart);
    if (!wake)
        wake = new WakeNotifier(QDBusConnection::systemBus(), this);
    connect(wake, &WakeNotifier::woke, this, &SystemEffect::scheduleRestart);
    connect(m_core.get(), &PipeWireCore::nodeChanged, this, [this](uint32_t id) {
        if (m_watched == id)
            onWatchedRateMaybeChanged();
    });
    connect(m_core.get(), &PipeWireCore::metadataChanged, this, [this](const QString& name, uint32_t, const QString& key) {
        if (name == QLatin1String("settings") && key.startsWith(QLatin1String("clock.")))
            onWatchedRateMaybeChanged();
    });
    // The mover connected to this signal in its constructor, so it has already forgotten its moved
    // streams when teardown() stops it, and it writes no metadata to the dead connection.
    connect(m_core.get(), &PipeWireCore::connectionLost, this, [this] {
        // The streams die with the connection; a restart reconnects.
        teardown();
        scheduleRestart();
    });
}

SystemEffect::~SystemEffect()
{
    cancelRestart();
    teardown();
}

void SystemEffect::switchOn()
{
    cancelRestart();
    start();
}

void SystemEffect::switchOff()
{
    cancelRestart();
    teardown();
    setState({});
}

void SystemEffect::setState(State state)
{
    // The message is compared too, so a repeated identical failure emits nothing here;
    // startFinished still tells of each attempt.
    if (state == m_state)
        return;
    m_state = std::move(state);
    emit stateChanged();
}

void SystemEffect::start()
{
    teardown();
    try {
        build();
        setState({State::Kind::active, {}});
    } catch (const Failure& failure) {
        // build() can throw with streams already open, so the partial path goes before the failure
        // is shown.
        teardown();
        setState(State::failed(failure.message()));
    }
    emit startFinished();
}

void SystemEffect::build()
{
    const int connection = m_core->connect();
    // Everything the server announced so far is in the snapshot: the device, its rate, and
    // entries that another instance left.
    m_core->sync();

    const auto device = m_output.defaultID();
    if (!device)
        throw Failure{QStringLiteral("output"), 0};
    const PipeWireNode* node = m_core->graph().node(*device);
    const QString target = node ? node->prop("node.name") : QString();
    // Also covers a node missing from the snapshot, which keeps the dereference below valid.
    if (target.isEmpty())
        throw Failure{QStringLiteral("output"), 0};
    const auto rate = OutputDevice::nominalRate(m_core->graph(), *node);
    if (!rate)
        throw Failure{QStringLiteral("output"), 0};

    if (!m_renderer.configure(*rate))
        throw Failure{QStringLiteral("sample rate %1 Hz").arg(qint64(*rate)), 0};

    if (!m_core->connected())
        throw Failure{QStringLiteral("process"), connection};

    // Entries left by an instance that was killed would pull streams into the new sink before
    // they are ours to move back.
    StreamMover::cleanStale(*m_core);
    // The mover refuses to start without this metadata, and its result is not read below, so the
    // case has to fail here.
    if (!m_core->graph().metadata.contains(QStringLiteral("default")))
        throw Failure{QStringLiteral("tap"), -ENOENT};
    m_path = std::make_unique<EffectPath>(m_core, m_renderer.makeLiveIOBlock());
    if (const int res = m_path->openCapture(uint32_t(*rate)); res < 0)
        throw Failure{QStringLiteral("tap"), res};
    if (const int res = m_path->openPlayback(target, uint32_t(*rate)); res < 0)
        throw Failure{QStringLiteral("device"), res};

    m_renderer.setLiveOutput(true);
    if (const auto failure = m_path->start(kSettleTimeoutMs)) {
        if (!failure->side)
            throw Failure{QStringLiteral("start"), failure->status};
        throw Failure{failure->side == EffectPath::Side::capture ? QStringLiteral("tap") : QStringLiteral("device"),
                      failure->status};
    }
    m_mover->start();

    m_builtRate = *rate;
    watch(device);
    updateLatency(*rate);
}

// The order matters: the fade needs the path still running, and the mover hands the streams back
// before the path is destroyed.
void SystemEffect::teardown()
{
    watch(std::nullopt);
    if (m_renderer.liveOutput()) {
        m_renderer.setLiveOutput(false);
        // Let the fade to silence reach the device: at least two graph cycles.
        const uint32_t quantum = m_path ? m_path->quantum() : 0;
        // A quantum of 1024 at 48000 Hz makes a cycle 21.3 ms, so the wait is 42.7 ms; with 256
        // two cycles take 10.7 ms and the 25 ms minimum applies, as it does when quantum or rate
        // is unknown.
        const double cycleMs = m_builtRate > 0.0 ? quantum * 1000.0 / m_builtRate : 0.0;
        QThread::usleep(static_cast<unsigned long>(std::max<double>(kLiveFadeMs, 2.0 * cycleMs) * 1000.0));
    }
    if (m_path)
        m_path->closePlayback();
    m_mover->stop();
    m_path.reset();
}

// A failed effect passes the check too, so a new default device or a wake retries it.
void SystemEffect::scheduleRestart()
{
    if (m_state.kind == State::Kind::off)
        return;
    m_restart.start();
}

void SystemEffect::watch(std::optional<uint32_t> device)
{
    m_watched = device;
}

void SystemEffect::onWatchedRateMaybeChanged()
{
    if (!m_watched)
        return;
    const PipeWireNode* node = m_core->graph().node(*m_watched);
    if (!node)
        return;
    // Our own stream starting the device reports the rate it was built with: no restart then.
    const auto rate = OutputDevice::nominalRate(m_core->graph(), *node);
    if (rate && *rate != m_builtRate)
        scheduleRestart();
}

void SystemEffect::updateLatency(double rate)
{
    const PipeWireGraph& graph = m_core->graph();
    int buffer = int(m_path->quantum());
    // The path has no quantum to report yet: a forced quantum wins over the session's normal one,
    // and the constant serves when neither is set.
    if (buffer <= 0)
        buffer = positiveSetting(graph, "clock.force-quantum").value_or(positiveSetting(graph, "clock.quantum").value_or(kUnknownBufferFrames));
    const int latency = latencyMs(0, buffer, rate);
    if (latency == m_latencyMs)
        return;
    m_latencyMs = latency;
    emit latencyMsChanged();
}

int SystemEffect::latencyMs(int safetyOffset, int bufferFrames, double rate)
{
    // Written as a negation so that NaN gives 0 as well.
    if (!(rate > 0.0))
        return 0;
    // With no safety offset, 512 frames at 48000 Hz give (1024 + 320) / 48000 s, which is 28 ms.
    return int(std::lround((safetyOffset + 2.0 * bufferFrames + kChainFrames) / rate * 1000.0));
}

}  // namespace sivaro
