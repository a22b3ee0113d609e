/*
 * Opens the byte source through FFmpeg's custom I/O, picks one audio stream, and turns it into a
 * queue that takePacket() empties from another thread. The worker runs open(), seekTo() and
 * readPackets() in that order, and moves state_ from opening to ready and done, or to failed. The
 * mutex guards the packet queue and its byte count; stream_ is instead published by the ready
 * state, and the FFmpeg contexts are touched by the worker alone until it is joined.
 */
#include "Audio/StreamDemuxer.h"

#include "Audio/AudioDemuxers.h"
#include "Audio/FFmpegLibrary.h"
#include "Audio/StereoConverter.h"
#include "Audio/StreamBytes.h"

#include <cmath>

namespace sivaro {

namespace {

constexpr int ioBufferBytes = 32 * 1024;

}  // namespace

StreamDemuxer::StreamDemuxer(std::shared_ptr<StreamBytes> bytes, QByteArray format, double seekSeconds)
    : bytes_(std::move(bytes))
{
    // Started in the body, once the other members are initialised, because run() uses them at
    // once.
    thread_ = std::thread([this, format = std::move(format), seekSeconds] { run(format, seekSeconds); });
}

StreamDemuxer::~StreamDemuxer()
{
    {
        // Under the lock, so that a demuxer about to wait for the queue to drain sees it.
        std::lock_guard lock(mutex_);
        aborted_.store(true, std::memory_order_relaxed);
    }
    // Must come before the join: the worker may be inside a read of these bytes, not waiting on
    // the condition.
    bytes_->abort();
    drained_.notify_all();
    thread_.join();
}

StreamDemuxer::Stream StreamDemuxer::stream() const
{
    // Written once before the state turns ready (release), read after seeing it (acquire).
    return stream_;
}

PacketPtr StreamDemuxer::takePacket()
{
    std::lock_guard lock(mutex_);
    if (packets_.empty())
        return nullptr;
    PacketPtr packet = std::move(packets_.front());
    packets_.pop_front();
    // Mirrors the addition in readPackets(), so packetBytes_ stays the sum of the queued sizes.
    packetBytes_ -= static_cast<size_t>(packet->size);
    if (drained())
        drained_.notify_all();
    return packet;
}

size_t StreamDemuxer::queuedPackets() const
{
    std::lock_guard lock(mutex_);
    return packets_.size();
}

void StreamDemuxer::run(QByteArray format, double seekSeconds)
{
    if (!open(format)) {
        state_.store(State::failed, std::memory_order_release);
        return;
    }
    // The jump comes before the ready state because it may still write firstSample, which readers
    // take as fixed from then on.
    if (seekSeconds > 0)
        seekTo(seekSeconds);
    state_.store(State::ready, std::memory_order_release);
    readPackets();
    // Reached at the end of the stream, on a read error and on abort alike; packets still queued
    // can be taken afterwards.
    state_.store(State::done, std::memory_order_release);
}

bool StreamDemuxer::open(const QByteArray& format)
{
    auto* buffer = static_cast<unsigned char*>(ffmpeg().av_malloc(ioBufferBytes));
    io_.reset(ffmpeg().avio_alloc_context(
        buffer, ioBufferBytes, 0, bytes_.get(),
        [](void* opaque, uint8_t* data, int size) { return static_cast<StreamBytes*>(opaque)->read(data, size); },
        nullptr,
        [](void* opaque, int64_t offset, int whence) { return static_cast<StreamBytes*>(opaque)->seek(offset, whence); }));
    // Without a context nothing owns the buffer yet, so it is released by hand.
    if (!io_) {
        ffmpeg().av_free(buffer);
        return false;
    }
    // Seeking asks the network for a new range; without range support only forward reading works.
    io_->seekable = bytes_->seek(0, AVSEEK_SIZE) >= 0 ? AVIO_SEEKABLE_NORMAL : 0;
    AVFormatContext* context = ffmpeg().avformat_alloc_context();
    if (!context)
        return false;
    context->pb = io_.get();
    // A time seek in an MPEG audio stream without a table of contents lands by proportion of
    // the length: one request, not a read from the start.
    context->flags |= AVFMT_FLAG_CUSTOM_IO | AVFMT_FLAG_FAST_SEEK;
    context->interrupt_callback.callback = [](void* opaque) {
        return static_cast<StreamDemuxer*>(opaque)->aborted() ? 1 : 0;
    };
    context->interrupt_callback.opaque = this;
    // Whatever the stream says, nothing else is opened on its behalf: no file, no address.
    context->io_open = [](AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) { return AVERROR(EPERM); };
    AVDictionary* options = nullptr;
    ffmpeg().av_dict_set(&options, "format_whitelist", audioDemuxers, 0);
    // A null format makes FFmpeg probe the bytes, within the whitelist.
    const AVInputFormat* forced = format.isEmpty() ? nullptr : ffmpeg().av_find_input_format(format.constData());
    const int opened = ffmpeg().avformat_open_input(&context, "", forced, &options);
    ffmpeg().av_dict_free(&options);
    if (opened < 0)
        return false;
    // Ownership is taken only now, since avformat_open_input frees the context itself when it
    // fails.
    format_.reset(context);
    if (ffmpeg().avformat_find_stream_info(context, nullptr) < 0)
        return false;
    streamIndex_ = ffmpeg().av_find_best_stream(context, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (streamIndex_ < 0)
        return false;
    for (unsigned i = 0; i < context->nb_streams; ++i)
        context->streams[i]->discard = static_cast<int>(i) == streamIndex_ ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
    const AVStream& chosen = *context->streams[streamIndex_];
    // A positive rate also matters to seekTo(), which uses it as a denominator.
    if (!StereoConverter::isPlayableRate(chosen.codecpar->sample_rate) || chosen.codecpar->ch_layout.nb_channels <= 0)
        return false;
    // Points into format_, so copies of stream_ must not be used after this demuxer is gone.
    stream_.parameters = chosen.codecpar;
    stream_.timeBaseNum = chosen.time_base.num;
    stream_.timeBaseDen = chosen.time_base.den;
    stream_.startTime = chosen.start_time == AV_NOPTS_VALUE ? 0 : chosen.start_time;
    return true;
}

void StreamDemuxer::seekTo(double seconds)
{
    if (!(io_->seekable & AVIO_SEEKABLE_NORMAL))
        return;
    const int rate = stream_.parameters->sample_rate;
    const int64_t target = static_cast<int64_t>(std::floor(seconds * rate));
    const AVRational timeBase{stream_.timeBaseNum, stream_.timeBaseDen};
    // The target counts samples and FFmpeg wants stream ticks: 2.5 s at 44100 Hz is sample 110250,
    // which in a 1/1000 time base is tick 2500, added to the start time.
    const int64_t timestamp = stream_.startTime + ffmpeg().av_rescale_q(target, AVRational{1, rate}, timeBase);
    // Backward lands at or before the target, so firstSample tells how much to drop. If the seek
    // fails it stays 0.
    if (ffmpeg().av_seek_frame(format_.get(), streamIndex_, timestamp, AVSEEK_FLAG_BACKWARD) >= 0)
        stream_.firstSample = target;
}

void StreamDemuxer::readPackets()
{
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            // The gap between the two limits avoids waking for each packet taken: a queue that
            // reached 1024 packets resumes at 511, provided it also holds less than 1 MiB.
            if (full())
                drained_.wait(lock, [this] { return aborted() || drained(); });
        }
        if (aborted())
            return;
        PacketPtr packet(ffmpeg().av_packet_alloc());
        if (!packet || ffmpeg().av_read_frame(format_.get(), packet.get()) < 0)
            return;
        if (packet->stream_index != streamIndex_)
            continue;
        // Locked only for the push, so takePacket() never waits behind a read that blocks on the
        // network.
        std::lock_guard lock(mutex_);
        packetBytes_ += static_cast<size_t>(packet->size);
        packets_.push_back(std::move(packet));
    }
}

}  // namespace sivaro
