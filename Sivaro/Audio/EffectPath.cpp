/*
 * Carries system audio through the live block by way of two PipeWire streams. The open calls
 * create and connect them inactive, start() activates both and waits for them to settle, and from
 * then on the capture's callback does the work of each cycle for both. Control calls hold the loop
 * lock, while the callback takes no lock and sees the streams only through two raw pointers.
 * publish() changes those pointers on the data thread, after a stream is connected and before it
 * is destroyed.
 */
#include "Audio/EffectPath.h"

#include "Platform/EffectSink.h"

#include <pipewire/pipewire.h>
#include <spa/node/io.h>
#include <spa/param/audio/format-utils.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace sivaro {

namespace {

constexpr uint32_t kChannels = 2;
// Samples are interleaved 32-bit floats, so a stereo frame takes 2 * 4 = 8 bytes.
constexpr uint32_t kFrameBytes = kChannels * sizeof(float);
// Asked of the graph for both streams; the device may still run a larger cycle.
constexpr uint32_t kRequestedFrames = 256;
constexpr const char* kPlaybackName = "sivaro.system-effect.output";

struct StreamDeleter {
    void operator()(pw_stream* stream) const { pw_stream_destroy(stream); }
};

// Paused counts as well: the stream has agreed on its format, and the graph may simply have
// nothing to run yet.
bool settled(pw_stream_state state)
{
    return state == PW_STREAM_STATE_PAUSED || state == PW_STREAM_STATE_STREAMING;
}

}  // namespace

// PipeWire keeps the address of this object and of its listener and events, so it must not move
// while the stream lives; hence it is held by pointer.
struct EffectPath::Stream {
    EffectPath* path = nullptr;
    std::unique_ptr<pw_stream, StreamDeleter> handle;
    spa_hook listener{};
    pw_stream_state state = PW_STREAM_STATE_UNCONNECTED;
    // Set by the io callback and read by the process callback, hence atomic.
    std::atomic<spa_io_position*> position{nullptr};

    static void onStateChanged(void* data, pw_stream_state, pw_stream_state state, const char*)
    {
        auto* self = static_cast<Stream*>(data);
        // The signal wakes start(), which then looks at both states again.
        self->state = state;
        self->path->m_core->loop().signal();
    }

    // The area can be null when it is taken away; process() then keeps the last quantum.
    static void onIoChanged(void* data, uint32_t id, void* area, uint32_t)
    {
        if (id == SPA_IO_Position)
            static_cast<Stream*>(data)->position.store(static_cast<spa_io_position*>(area), std::memory_order_release);
    }

    // Creates and connects the stream, inactive; 0 or a negative errno.
    int open(pw_properties* props, pw_direction direction, pw_stream_flags flags, uint32_t rate,
             void (*process)(void*))
    {
        pw_core* core = path->m_core->core();
        if (!core) {
            // pw_stream_new takes over the properties, so they are freed by hand only on this
            // early way out.
            pw_properties_free(props);
            return -ENOTCONN;
        }
        handle.reset(pw_stream_new(core, EffectSink::kDescription, props));
        // The fallback makes sure that a failure without an errno is not returned as 0, which
        // means success.
        if (!handle)
            return errno > 0 ? -errno : -ENOMEM;
        events.version = PW_VERSION_STREAM_EVENTS;
        events.state_changed = &Stream::onStateChanged;
        events.io_changed = &Stream::onIoChanged;
        events.process = process;
        // Listening starts before connecting, so that the first state changes are not missed.
        pw_stream_add_listener(handle.get(), &listener, &events, this);

        std::array<uint8_t, 1024> storage{};
        spa_pod_builder builder = SPA_POD_BUILDER_INIT(storage.data(), uint32_t(storage.size()));
        spa_audio_info_raw info{};
        // Only one format is offered, so both streams carry the same layout and process() needs no
        // conversion.
        info.format = SPA_AUDIO_FORMAT_F32;
        info.rate = rate;
        info.channels = kChannels;
        info.position[0] = SPA_AUDIO_CHANNEL_FL;
        info.position[1] = SPA_AUDIO_CHANNEL_FR;
        const spa_pod* params[] = {spa_format_audio_raw_build(&builder, SPA_PARAM_EnumFormat, &info)};
        return pw_stream_connect(handle.get(), direction, PW_ID_ANY, flags, params, 1);
    }

    pw_stream_events events{};
};

EffectPath::EffectPath(std::shared_ptr<PipeWireCore> core, LiveIOBlock block)
    : m_core(std::move(core))
    , m_block(std::move(block))
{
}

// Going through the close calls, instead of leaving it to the members, takes each pointer from the
// callback before its stream is destroyed.
EffectPath::~EffectPath()
{
    closePlayback();
    closeCapture();
}

namespace {

// The shared group puts both streams under one driver, and the link group tells the session
// manager that they belong together, so it does not link the playback back into this sink. At a
// rate of 48000 the latency reads 256/48000, about 5.3 ms.
pw_properties* groupProps(uint32_t rate)
{
    const QByteArray latency = QByteArray::number(kRequestedFrames) + '/' + QByteArray::number(rate);
    return pw_properties_new(PW_KEY_MEDIA_TYPE, "Audio", PW_KEY_NODE_GROUP, EffectSink::kName,
                             PW_KEY_NODE_LINK_GROUP, EffectSink::kName, PW_KEY_NODE_LATENCY, latency.constData(),
                             PW_KEY_APP_NAME, "Sivaro", nullptr);
}

}  // namespace

// A failed open leaves the Stream object in place but unpublished; closeCapture() clears it. Close
// an open capture before opening another, since the assignment destroys the old stream without
// unpublishing it.
int EffectPath::openCapture(uint32_t rate)
{
    PipeWireLoop::Lock lock(m_core->loop());
    m_capture = std::make_unique<Stream>();
    m_capture->path = this;
    pw_properties* props = groupProps(rate);
    pw_properties_set(props, PW_KEY_MEDIA_CLASS, "Audio/Sink");
    pw_properties_set(props, PW_KEY_NODE_NAME, EffectSink::kName);
    pw_properties_set(props, PW_KEY_NODE_DESCRIPTION, EffectSink::kDescription);
    pw_properties_set(props, PW_KEY_NODE_VIRTUAL, "true");
    pw_properties_set(props, SPA_KEY_AUDIO_POSITION, "[ FL FR ]");
    // Below every real device, so that the session never picks it as its default on its own.
    pw_properties_set(props, PW_KEY_PRIORITY_SESSION, "0");
    pw_properties_set(props, PW_KEY_PRIORITY_DRIVER, "0");
    const auto flags = pw_stream_flags(PW_STREAM_FLAG_AUTOCONNECT | PW_STREAM_FLAG_MAP_BUFFERS
                                       | PW_STREAM_FLAG_RT_PROCESS | PW_STREAM_FLAG_INACTIVE);
    const int res = m_capture->open(props, PW_DIRECTION_INPUT, flags, rate, &EffectPath::onCaptureProcess);
    if (res >= 0)
        publish(&EffectPath::m_rtCapture, m_capture->handle.get());
    return res;
}

int EffectPath::openPlayback(const QString& target, uint32_t rate)
{
    PipeWireLoop::Lock lock(m_core->loop());
    m_playback = std::make_unique<Stream>();
    m_playback->path = this;
    pw_properties* props = groupProps(rate);
    pw_properties_set(props, PW_KEY_MEDIA_CLASS, "Stream/Output/Audio");
    pw_properties_set(props, PW_KEY_NODE_NAME, kPlaybackName);
    pw_properties_set(props, PW_KEY_NODE_DESCRIPTION, EffectSink::kDescription);
    pw_properties_set(props, PW_KEY_TARGET_OBJECT, target.toUtf8().constData());
    // If the target goes away, the session manager is not to move the stream to another device.
    pw_properties_set(props, PW_KEY_NODE_DONT_RECONNECT, "true");
    pw_properties_set(props, SPA_KEY_AUDIO_POSITION, "[ FL FR ]");
    // With the trigger flag the playback runs when process() triggers it, which is why it is
    // opened without a process callback of its own.
    const auto flags = pw_stream_flags(PW_STREAM_FLAG_AUTOCONNECT | PW_STREAM_FLAG_MAP_BUFFERS
                                       | PW_STREAM_FLAG_RT_PROCESS | PW_STREAM_FLAG_TRIGGER | PW_STREAM_FLAG_INACTIVE);
    const int res = m_playback->open(props, PW_DIRECTION_OUTPUT, flags, rate, nullptr);
    if (res >= 0)
        publish(&EffectPath::m_rtPlayback, m_playback->handle.get());
    return res;
}

// The change lives on this stack frame, so this relies on runOnDataThread() returning only after
// the function has run.
void EffectPath::publish(pw_stream* EffectPath::*target, pw_stream* value)
{
    struct Change {
        EffectPath* path;
        pw_stream* EffectPath::*target;
        pw_stream* value;
    } change{this, target, value};
    m_core->runOnDataThread(
        [](void* data) {
            const auto* pending = static_cast<Change*>(data);
            pending->path->*pending->target = pending->value;
        },
        &change);
}

// Both streams must have been opened successfully, as their handles are used unchecked. An empty
// result means success.
std::optional<EffectPath::StartFailure> EffectPath::start(int milliseconds)
{
    PipeWireLoop::Lock lock(m_core->loop());
    for (Stream* stream : {m_capture.get(), m_playback.get()}) {
        if (const int res = pw_stream_set_active(stream->handle.get(), true); res < 0)
            return StartFailure{stream == m_capture.get() ? Side::capture : Side::playback, res};
    }
    // An error ends the wait too, so a failure is reported without sitting out the timeout. If
    // both streams fail, the capture is the one named.
    const bool done = lock.waitFor(milliseconds, [this] {
        const bool failed = m_capture->state == PW_STREAM_STATE_ERROR || m_playback->state == PW_STREAM_STATE_ERROR;
        return failed || (settled(m_capture->state) && settled(m_playback->state));
    });
    if (m_capture->state == PW_STREAM_STATE_ERROR)
        return StartFailure{Side::capture, -EIO};
    if (m_playback->state == PW_STREAM_STATE_ERROR)
        return StartFailure{Side::playback, -EIO};
    if (!done)
        return StartFailure{std::nullopt, -ETIMEDOUT};
    return std::nullopt;
}

void EffectPath::closePlayback()
{
    close(m_playback, &EffectPath::m_rtPlayback);
}

void EffectPath::closeCapture()
{
    close(m_capture, &EffectPath::m_rtCapture);
}

// Does nothing for a stream that is already closed. Once the null is published no callback can
// still hold the pointer, so the order of these two steps must stay.
void EffectPath::close(std::unique_ptr<Stream>& stream, pw_stream* EffectPath::*seenByCallback)
{
    if (!stream)
        return;
    PipeWireLoop::Lock lock(m_core->loop());
    publish(seenByCallback, nullptr);
    stream.reset();
}

void EffectPath::onCaptureProcess(void* data)
{
    const auto* stream = static_cast<const Stream*>(data);
    stream->path->process(*stream);
}

// Either buffer may be missing in a cycle. A missing input gives silence and a missing output
// drops the captured audio.
void EffectPath::process(const Stream& stream)
{
    pw_stream* capture = m_rtCapture;
    if (!capture)
        return;
    pw_buffer* in = pw_stream_dequeue_buffer(capture);
    pw_buffer* out = m_rtPlayback ? pw_stream_dequeue_buffer(m_rtPlayback) : nullptr;

    if (const spa_io_position* position = stream.position.load(std::memory_order_acquire))
        m_quantum.store(uint32_t(position->clock.duration), std::memory_order_relaxed);

    if (out) {
        spa_data& target = out->buffer->datas[0];
        uint32_t frames = target.data ? target.maxsize / kFrameBytes : 0;
        // Zero means that no amount was requested. With room for 1024 frames and 256 requested,
        // 256 are written.
        if (out->requested > 0)
            frames = uint32_t(std::min<uint64_t>(frames, out->requested));
        const spa_data* source = in ? &in->buffer->datas[0] : nullptr;
        if (source && source->data && source->chunk) {
            // Limiting the offset first keeps the unsigned subtraction below from wrapping around.
            // The division drops an incomplete last frame.
            const uint32_t offset = std::min(source->chunk->offset, source->maxsize);
            const uint32_t available = std::min(source->chunk->size, source->maxsize - offset) / kFrameBytes;
            frames = std::min(frames, available);
            const LiveInputBuffer input{static_cast<const float*>(SPA_PTROFF(source->data, offset, void)),
                                        int(kChannels), int(frames)};
            const LiveOutputBuffer output{static_cast<float*>(target.data), int(kChannels), int(frames)};
            m_block(std::span(&input, 1), std::span(&output, 1));
        } else if (target.data) {
            std::memset(target.data, 0, size_t(frames) * kFrameBytes);
        }
        target.chunk->offset = 0;
        target.chunk->stride = kFrameBytes;
        target.chunk->size = frames * kFrameBytes;
    }
    // The input goes back even when there was no output, or the capture would run out of buffers.
    if (in)
        pw_stream_queue_buffer(capture, in);
    if (out) {
        // Queue before triggering, so that the playback finds this buffer in the same cycle.
        pw_stream_queue_buffer(m_rtPlayback, out);
        pw_stream_trigger_process(m_rtPlayback);
    }
}

}  // namespace sivaro
