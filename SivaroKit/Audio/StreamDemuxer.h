#pragma once

#include "Audio/FFmpegPointers.h"

#include <QByteArray>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

struct AVCodecParameters;

namespace sivaro {

class StreamBytes;

// Splits one HTTP stream into packets on a thread of its own, where FFmpeg may block on bytes
// that have not arrived. The decoder thread takes the packets; when it falls behind, the demuxer
// waits, stops taking bytes, and so the network reading stops too.
class StreamDemuxer final {
public:
    enum class State { opening, ready, done, failed };

    // More queued packets (or bytes of them) than this make the demuxer wait until they are
    // down to half.
    static constexpr size_t maxPackets = 1024;
    static constexpr size_t maxPacketBytes = 2 * 1024 * 1024;

    // `format` names a demuxer to use without probing, or is empty. When `seekSeconds` > 0 the
    // demuxer jumps there once the stream's format is known (one ranged request).
    StreamDemuxer(std::shared_ptr<StreamBytes> bytes, QByteArray format, double seekSeconds);
    ~StreamDemuxer();
    StreamDemuxer(const StreamDemuxer&) = delete;
    StreamDemuxer& operator=(const StreamDemuxer&) = delete;

    [[nodiscard]] State state() const { return state_.load(std::memory_order_acquire); }

    // Once ready: what the stream holds, fixed from then on.
    struct Stream {
        const AVCodecParameters* parameters = nullptr;
        int timeBaseNum = 1;
        int timeBaseDen = 1;
        int64_t startTime = 0;
        // The source sample the output must begin at after the initial jump; 0 without one.
        int64_t firstSample = 0;
    };
    [[nodiscard]] Stream stream() const;

    // The oldest queued packet, or nothing.
    PacketPtr takePacket();
    [[nodiscard]] size_t queuedPackets() const;

private:
    void run(QByteArray format, double seekSeconds);
    bool open(const QByteArray& format);
    void seekTo(double seconds);
    void readPackets();
    bool aborted() const { return aborted_.load(std::memory_order_relaxed); }
    bool full() const { return packets_.size() >= maxPackets || packetBytes_ >= maxPacketBytes; }
    bool drained() const { return packets_.size() < maxPackets / 2 && packetBytes_ < maxPacketBytes / 2; }

    std::shared_ptr<StreamBytes> bytes_;
    IOContextPtr io_;
    FormatContextPtr format_;
    int streamIndex_ = -1;
    Stream stream_;
    std::atomic<State> state_{State::opening};
    std::atomic<bool> aborted_{false};
    mutable std::mutex mutex_;
    std::condition_variable drained_;
    std::deque<PacketPtr> packets_;
    size_t packetBytes_ = 0;
    std::thread thread_;
};

}  // namespace sivaro
