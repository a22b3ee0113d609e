#pragma once

#include "Bridge/LiveIOBlock.h"
#include "Platform/PipeWireCore.h"

#include <QString>

#include <atomic>
#include <memory>
#include <optional>

struct pw_stream;

namespace sivaro {

// The audio path of the system-wide effect: a capture stream that the session sees as a sink
// of its own, and a playback stream into the real device. Both are one group that the real
// device clocks, and the capture's real-time callback runs the live block from the captured
// buffer straight into a playback buffer and triggers the playback in the same graph cycle, so
// nothing is buffered between them and no drift builds up.
//
// Threads: every member on the main thread; the callbacks run on PipeWire's threads and touch
// only the streams, the block and atomics.
class EffectPath {
public:
    enum class Side { capture, playback };
    struct StartFailure {
        std::optional<Side> side;  // none: the streams did not settle in time
        int status = 0;
    };

    EffectPath(std::shared_ptr<PipeWireCore> core, LiveIOBlock block);
    ~EffectPath();
    EffectPath(const EffectPath&) = delete;
    EffectPath& operator=(const EffectPath&) = delete;

    // Each returns 0 or a negative errno; the streams stay inactive until start().
    int openCapture(uint32_t rate);
    int openPlayback(const QString& target, uint32_t rate);
    // Activates both streams and waits (bounded) until the server runs or pauses them.
    std::optional<StartFailure> start(int milliseconds);

    void closePlayback();
    void closeCapture();

    // The frames per graph cycle last seen by the real-time callback; 0 before the first.
    [[nodiscard]] uint32_t quantum() const { return m_quantum.load(std::memory_order_relaxed); }

private:
    struct Stream;

    static void onCaptureProcess(void* data);
    void process(const Stream& capture);
    // Sets what the real-time callback sees, on its own thread, so the callback is not running.
    void publish(pw_stream* EffectPath::*target, pw_stream* value);
    void close(std::unique_ptr<Stream>& stream, pw_stream* EffectPath::*seenByCallback);

    std::shared_ptr<PipeWireCore> m_core;
    const LiveIOBlock m_block;
    std::unique_ptr<Stream> m_capture;
    std::unique_ptr<Stream> m_playback;
    // The streams as the real-time callback sees them; changed only on the data thread, and
    // cleared there before a stream is destroyed.
    pw_stream* m_rtCapture = nullptr;
    pw_stream* m_rtPlayback = nullptr;
    std::atomic<uint32_t> m_quantum{0};
};

}  // namespace sivaro
