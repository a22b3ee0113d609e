#include "Platform/PipeWireOutput.h"

#include "Platform/PipeWireCore.h"

#include <pipewire/pipewire.h>
#include <spa/param/audio/format-utils.h>

#include <QMetaObject>
#include <QPointer>

#include <algorithm>

namespace sivaro {

namespace {

constexpr int kConnectTimeoutMs = 1000;

struct StreamDeleter {
    void operator()(pw_stream* stream) const { pw_stream_destroy(stream); }
};

}  // namespace

// Everything that exists while the stream does. The loop thread and the data thread see it
// through the stream's user data; the stream is destroyed under the loop's lock while the
// process's PipeWire connection still exists.
struct PipeWireOutput::Connection {
    Connection(PipeWireOutput* owner, std::shared_ptr<PipeWireCore> pipeWire, std::shared_ptr<AudioSource> audioSource)
        : output(owner)
        , core(std::move(pipeWire))
        , source(std::move(audioSource))
    {
    }

    ~Connection()
    {
        if (!stream)
            return;
        PipeWireLoop::Lock lock(core->loop());
        closing = true;
        // The data thread may run the process callback until the stream is destroyed, and the
        // callback reads `stream`: destroy first, then let go of the handle (reset() would
        // clear it before destroying).
        StreamDeleter{}(stream.get());
        (void)stream.release();
    }

    // Creates and connects the stream (inactive); false when it fails or does not settle.
    bool connect(const QString& target, double sampleRate);

    static void onProcess(void* data);
    static void onStateChanged(void* data, pw_stream_state old, pw_stream_state state, const char* error);

    QPointer<PipeWireOutput> output;
    const std::shared_ptr<PipeWireCore> core;
    const std::shared_ptr<AudioSource> source;
    std::unique_ptr<pw_stream, StreamDeleter> stream;
    spa_hook listener{};
    pw_stream_state state = PW_STREAM_STATE_UNCONNECTED;
    // Set under the loop's lock when the stream is being destroyed.
    bool closing = false;
};

void PipeWireOutput::Connection::onProcess(void* data)
{
    auto* self = static_cast<Connection*>(data);
    pw_buffer* buffer = pw_stream_dequeue_buffer(self->stream.get());
    if (!buffer)
        return;
    spa_buffer* planes = buffer->buffer;
    if (planes->n_datas < 2 || !planes->datas[0].data || !planes->datas[1].data) {
        // Nothing to render into: hand the buffer back empty so the graph keeps running.
        for (uint32_t i = 0; i < planes->n_datas; ++i) {
            if (planes->datas[i].chunk)
                planes->datas[i].chunk->size = 0;
        }
        pw_stream_queue_buffer(self->stream.get(), buffer);
        return;
    }

    uint32_t frames = std::min(planes->datas[0].maxsize, planes->datas[1].maxsize) / sizeof(float);
    if (buffer->requested > 0)
        frames = uint32_t(std::min<uint64_t>(frames, buffer->requested));
    // Every buffer is filled to the size asked for: a short buffer would be dropped.
    self->source->render(static_cast<float*>(planes->datas[0].data), static_cast<float*>(planes->datas[1].data),
                         int(frames));
    for (uint32_t i = 0; i < 2; ++i) {
        spa_chunk* chunk = planes->datas[i].chunk;
        chunk->offset = 0;
        chunk->stride = sizeof(float);
        chunk->size = frames * sizeof(float);
    }
    pw_stream_queue_buffer(self->stream.get(), buffer);
}

void PipeWireOutput::Connection::onStateChanged(void* data, pw_stream_state old, pw_stream_state state, const char*)
{
    auto* self = static_cast<Connection*>(data);
    self->state = state;
    self->core->loop().signal();
    // Disconnecting on purpose passes through the unconnected state too; that is no loss.
    const bool lost = !self->closing && (state == PW_STREAM_STATE_ERROR
        || (state == PW_STREAM_STATE_UNCONNECTED && old != PW_STREAM_STATE_UNCONNECTED));
    if (lost && self->output) {
        QMetaObject::invokeMethod(self->output.data(), [output = self->output] {
            if (!output)
                return;
            output->m_running.store(false);
            emit output->deviceLost();
        }, Qt::QueuedConnection);
    }
}

bool PipeWireOutput::Connection::connect(const QString& target, double sampleRate)
{
    if (core->connect() < 0)
        return false;

    static const pw_stream_events events = [] {
        pw_stream_events e{};
        e.version = PW_VERSION_STREAM_EVENTS;
        e.state_changed = &Connection::onStateChanged;
        e.process = &Connection::onProcess;
        return e;
    }();

    PipeWireLoop::Lock lock(core->loop());
    pw_properties* props = pw_properties_new(PW_KEY_MEDIA_TYPE, "Audio", PW_KEY_MEDIA_CATEGORY, "Playback",
                                             PW_KEY_MEDIA_ROLE, "Music", PW_KEY_APP_NAME, "Sivaro",
                                             PW_KEY_NODE_NAME, "sivaro.player", nullptr);
    if (!target.isEmpty())
        pw_properties_set(props, PW_KEY_TARGET_OBJECT, target.toUtf8().constData());
    stream.reset(pw_stream_new(core->core(), "Sivaro", props));
    if (!stream)
        return false;
    pw_stream_add_listener(stream.get(), &listener, &events, this);

    uint8_t podStorage[1024];
    spa_pod_builder builder = SPA_POD_BUILDER_INIT(podStorage, sizeof podStorage);
    spa_audio_info_raw info{};
    info.format = SPA_AUDIO_FORMAT_F32P;
    info.rate = uint32_t(sampleRate);
    info.channels = 2;
    info.position[0] = SPA_AUDIO_CHANNEL_FL;
    info.position[1] = SPA_AUDIO_CHANNEL_FR;
    const spa_pod* params[] = {spa_format_audio_raw_build(&builder, SPA_PARAM_EnumFormat, &info)};
    const auto flags = pw_stream_flags(PW_STREAM_FLAG_AUTOCONNECT | PW_STREAM_FLAG_MAP_BUFFERS
                                       | PW_STREAM_FLAG_RT_PROCESS | PW_STREAM_FLAG_INACTIVE);
    if (pw_stream_connect(stream.get(), PW_DIRECTION_OUTPUT, PW_ID_ANY, flags, params, 1) < 0)
        return false;

    // Connection errors arrive asynchronously: the stream counts as ready once it is paused.
    const bool settled = lock.waitFor(kConnectTimeoutMs, [this] {
        return state == PW_STREAM_STATE_PAUSED || state == PW_STREAM_STATE_STREAMING || state == PW_STREAM_STATE_ERROR;
    });
    return settled && state != PW_STREAM_STATE_ERROR;
}

PipeWireOutput::PipeWireOutput(QString target, QObject* parent)
    : AudioOutput(parent)
    , m_target(target == QLatin1String(kEffectSinkName) ? QString() : std::move(target))
    , m_core(PipeWireCore::shared())
{
    // The stream must go before the connection it was made on.
    connect(m_core.get(), &PipeWireCore::connectionLost, this, [this] {
        if (!m_connection)
            return;
        stop();
        emit deviceLost();
    });
}

PipeWireOutput::~PipeWireOutput()
{
    stop();
}

void PipeWireOutput::attach(std::shared_ptr<AudioSource> source, double sampleRate)
{
    stop();
    m_source = std::move(source);
    m_sampleRate = sampleRate;
}

bool PipeWireOutput::prepare()
{
    if (m_connection)
        return true;
    if (!m_source || !(m_sampleRate > 0.0))
        return false;
    auto connection = std::make_unique<Connection>(this, m_core, m_source);
    if (!connection->connect(m_target, m_sampleRate))
        return false;
    m_connection = std::move(connection);
    return true;
}

bool PipeWireOutput::start()
{
    if (!prepare())
        return false;
    PipeWireLoop::Lock lock(m_core->loop());
    if (pw_stream_set_active(m_connection->stream.get(), true) < 0)
        return false;
    m_running.store(true);
    return true;
}

void PipeWireOutput::pause()
{
    m_running.store(false);
    if (!m_connection)
        return;
    PipeWireLoop::Lock lock(m_core->loop());
    pw_stream_set_active(m_connection->stream.get(), false);
}

void PipeWireOutput::stop()
{
    m_running.store(false);
    m_connection.reset();
}

bool PipeWireOutput::isRunning() const
{
    return m_running.load();
}

}  // namespace sivaro
