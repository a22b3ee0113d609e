/*
 * Feeds packets to an FFmpeg codec, works out where each decoded frame begins, and passes the
 * wanted part to the converter, which appends it to the caller's buffer. Positions are samples
 * counted from the stream's start time at the frame's own rate. restartAt() and setEnd() bound the
 * wanted range, and receiveFrames() applies both bounds to each frame. After a seek, restartAt()
 * must come before the first packet from the new place.
 */
#include "Audio/PacketDecoder.h"

#include "Audio/FFmpegLibrary.h"

#include <algorithm>
#include <limits>

namespace sivaro {

namespace {

// Timestamps and the sample counts derived from them come from the file; a crafted one must
// saturate, not overflow.
int64_t saturatingAdd(int64_t a, int64_t b)
{
    int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum))
        return sum;
    // An addition overflows only when both operands have the same sign, so the sign of b tells
    // which end was passed.
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

int64_t saturatingSub(int64_t a, int64_t b)
{
    int64_t difference = 0;
    if (!__builtin_sub_overflow(a, b, &difference))
        return difference;
    // Subtracting a negative b can only overflow upwards: 1 - INT64_MIN gives INT64_MAX.
    return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

}  // namespace

std::unique_ptr<PacketDecoder> PacketDecoder::open(const AVStream& stream, int outputRate)
{
    return open(*stream.codecpar, stream.time_base.num, stream.time_base.den, stream.start_time, outputRate);
}

std::unique_ptr<PacketDecoder> PacketDecoder::open(
    const AVCodecParameters& parameters, int timeBaseNum, int timeBaseDen, int64_t startTime, int outputRate)
{
    const AVCodec* codec = ffmpeg().avcodec_find_decoder(parameters.codec_id);
    if (!codec || timeBaseNum <= 0 || timeBaseDen <= 0)
        return nullptr;
    CodecContextPtr context(ffmpeg().avcodec_alloc_context3(codec));
    if (!context || ffmpeg().avcodec_parameters_to_context(context.get(), &parameters) < 0)
        return nullptr;
    // The unit of the packets' timestamps, which the codec has to know before it opens.
    context->pkt_timebase = AVRational{timeBaseNum, timeBaseDen};
    if (ffmpeg().avcodec_open2(context.get(), codec, nullptr) < 0)
        return nullptr;
    const int64_t start = startTime == AV_NOPTS_VALUE ? 0 : startTime;
    return std::unique_ptr<PacketDecoder>(new PacketDecoder(std::move(context), start, timeBaseNum, timeBaseDen, outputRate));
}

PacketDecoder::PacketDecoder(
    CodecContextPtr codec, int64_t startTime, int timeBaseNum, int timeBaseDen, int outputRate)
    : codec_(std::move(codec))
    , frame_(ffmpeg().av_frame_alloc())
    , converter_(outputRate)
    , startTime_(startTime)
    , timeBaseNum_(timeBaseNum)
    , timeBaseDen_(timeBaseDen)
{
}

PacketDecoder::~PacketDecoder() = default;

int PacketDecoder::inputRate() const
{
    return codec_->sample_rate;
}

void PacketDecoder::decode(const AVPacket* packet, StereoBuffer& out)
{
    // A refused null packet still goes on, so that the frames left in the codec and the
    // converter's rest come out.
    if (ffmpeg().avcodec_send_packet(codec_.get(), packet) < 0 && packet)
        return;
    receiveFrames(out);
    if (!packet)
        converter_.drain(out);
}

void PacketDecoder::restartAt(int64_t first)
{
    ffmpeg().avcodec_flush_buffers(codec_.get());
    converter_.reset();
    discardBefore_ = first;
    nextSample_ = first;
}

int64_t PacketDecoder::firstSampleOf(const AVFrame& frame) const
{
    // Without a usable timestamp the frame is taken to follow the one before it, or to begin where
    // restartAt() pointed.
    if (frame.best_effort_timestamp == AV_NOPTS_VALUE || frame.sample_rate <= 0)
        return nextSample_;
    // With a time base of 1/1000, start 500 and timestamp 1500, a 44100 Hz frame begins at sample
    // 44100.
    return ffmpeg().av_rescale_q(saturatingSub(frame.best_effort_timestamp, startTime_), AVRational{timeBaseNum_, timeBaseDen_},
        AVRational{1, frame.sample_rate});
}

void PacketDecoder::receiveFrames(StereoBuffer& out)
{
    while (ffmpeg().avcodec_receive_frame(codec_.get(), frame_.get()) == 0) {
        const int64_t first = firstSampleOf(*frame_);
        nextSample_ = saturatingAdd(first, frame_->nb_samples);
        // Both bounds are offsets into this frame. A frame of 1024 samples at 4096 with
        // discardBefore_ 5000 gives skip 904; with end_ 5050, stop is 954 and 50 samples pass.
        const int64_t skip = std::clamp<int64_t>(saturatingSub(discardBefore_, first), 0, frame_->nb_samples);
        const int64_t stop = std::clamp<int64_t>(saturatingSub(end_, first), 0, frame_->nb_samples);
        if (skip < stop) {
            // The wanted sample has been reached; from here only samples before the stream's start
            // are dropped.
            discardBefore_ = 0;
            converter_.convert(*frame_, static_cast<int>(skip), static_cast<int>(stop - skip), out);
        }
        ffmpeg().av_frame_unref(frame_.get());
    }
}

}  // namespace sivaro
