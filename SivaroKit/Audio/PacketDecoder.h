#pragma once

#include "Audio/FFmpegPointers.h"
#include "Audio/StereoBuffer.h"
#include "Audio/StereoConverter.h"

#include <cstdint>
#include <memory>

struct AVCodecParameters;
struct AVStream;

namespace sivaro {

// Decodes the packets of one audio stream and converts them to planar stereo float at the
// output rate. Knows where each decoded frame lies in the stream, so that after a seek it can
// drop exactly what comes before the wanted sample.
class PacketDecoder final {
public:
    // Nothing when the stream's codec is unknown or cannot be opened.
    static std::unique_ptr<PacketDecoder> open(const AVStream& stream, int outputRate);
    // The same from a copy of the stream's description, made on another thread.
    static std::unique_ptr<PacketDecoder> open(
        const AVCodecParameters& parameters, int timeBaseNum, int timeBaseDen, int64_t startTime, int outputRate);
    ~PacketDecoder();
    PacketDecoder(const PacketDecoder&) = delete;
    PacketDecoder& operator=(const PacketDecoder&) = delete;

    // Decodes one packet and appends what it gives to `out`; a packet the codec refuses is
    // skipped, as a damaged frame would be. A null packet ends the stream: what the codec and
    // the resampler hold comes out too.
    void decode(const AVPacket* packet, StereoBuffer& out);
    // Forgets what the codec and resampler hold, for a jump in the packets; the output then
    // starts at the source sample `first` (counted from the stream's start at its own rate).
    void restartAt(int64_t first);

    // Cuts the output at the source sample `end`: where the container knows the exact length
    // and the codec pads its last frame.
    void setEnd(int64_t end) { end_ = end; }

    [[nodiscard]] int inputRate() const;

private:
    PacketDecoder(CodecContextPtr codec, int64_t startTime, int timeBaseNum, int timeBaseDen, int outputRate);
    void receiveFrames(StereoBuffer& out);
    [[nodiscard]] int64_t firstSampleOf(const AVFrame& frame) const;

    CodecContextPtr codec_;
    FramePtr frame_;
    StereoConverter converter_;
    int64_t startTime_;
    int timeBaseNum_;
    int timeBaseDen_;
    // The next sample the output must begin with; earlier ones are dropped.
    int64_t discardBefore_ = 0;
    // Where the next frame begins when the codec gives it no time stamp.
    int64_t nextSample_ = 0;
    int64_t end_ = INT64_MAX;
};

}  // namespace sivaro
