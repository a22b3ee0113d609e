/*
 * Opens a local audio file through FFmpeg and delivers it as stereo chunks. The path opens a
 * descriptor, FFmpeg reads that through the callbacks in Input, and packets of the chosen stream
 * pass through the decoder into decoded_, from which read takes its chunks. seek empties that
 * buffer and repositions demuxer and decoder together. The end, a read error and an interruption
 * all set ended_, after which read hands out what is left and then returns false until a seek
 * clears the flag.
 */
#include "Audio/AudioFile.h"

#include "Audio/AudioDemuxers.h"
#include "Audio/FFmpegLibrary.h"
#include "Audio/PacketDecoder.h"
#include "Audio/StereoConverter.h"

#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace sivaro {

namespace {

constexpr int ioBufferBytes = 64 * 1024;

}  // namespace

// The open file and FFmpeg's view of it. The descriptor is read through our own I/O context:
// FFmpeg never interprets the path, and what was checked to be a regular file is what is read.
struct AudioFile::Input {
    int fd = -1;
    Interrupted interrupted;
    IOContextPtr io;
    FormatContextPtr format;

    // The order matters: the format context refers to the I/O context, and that one reads from the
    // descriptor, so they are released from the outermost user inwards.
    ~Input()
    {
        format.reset();
        io.reset();
        if (fd >= 0)
            ::close(fd);
    }

    static int read(void* opaque, uint8_t* buffer, int size)
    {
        auto* self = static_cast<Input*>(opaque);
        // Asked before each read, so a caller can break off a long probe or seek between two
        // reads.
        if (self->interrupted && self->interrupted())
            return AVERROR_EXIT;
        for (;;) {
            const ssize_t got = ::read(self->fd, buffer, static_cast<size_t>(size));
            if (got > 0)
                return static_cast<int>(got);
            // FFmpeg expects its own end-of-file code here and not the 0 that read() returns. A
            // short read is passed on as it is, and a call broken by a signal is repeated.
            if (got == 0)
                return AVERROR_EOF;
            if (errno != EINTR)
                return AVERROR(errno);
        }
    }

    static int64_t seek(void* opaque, int64_t offset, int whence)
    {
        auto* self = static_cast<Input*>(opaque);
        // With this flag FFmpeg asks for the file's size and does not want the position moved.
        if (whence == AVSEEK_SIZE) {
            struct stat info {};
            return ::fstat(self->fd, &info) == 0 ? static_cast<int64_t>(info.st_size) : AVERROR(errno);
        }
        // AVSEEK_FORCE is an FFmpeg flag that lseek does not know, so it is masked out of whence.
        const off_t at = ::lseek(self->fd, static_cast<off_t>(offset), whence & ~AVSEEK_FORCE);
        return at < 0 ? AVERROR(errno) : static_cast<int64_t>(at);
    }
};

std::unique_ptr<AudioFile> AudioFile::open(
    const QString& path, int outputRate, Interrupted interrupted, QString* error)
{
    const auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return nullptr;
    };
    // Owns all that is acquired below, so an early return releases it. FFmpeg keeps the raw
    // address of this object for its callbacks; moving the unique_ptr into the AudioFile later
    // leaves that address unchanged.
    auto input = std::make_unique<Input>();
    input->interrupted = std::move(interrupted);
    // Non-blocking so that opening a FIFO cannot wait for a writer; fstat then refuses it.
    input->fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (input->fd < 0)
        return fail(QString::fromLocal8Bit(strerror(errno)));
    struct stat info {};
    if (::fstat(input->fd, &info) != 0 || !S_ISREG(info.st_mode))
        return fail(QStringLiteral("not a regular file"));
    ::fcntl(input->fd, F_SETFL, ::fcntl(input->fd, F_GETFL) & ~O_NONBLOCK);

    auto* buffer = static_cast<unsigned char*>(ffmpeg().av_malloc(ioBufferBytes));
    input->io.reset(ffmpeg().avio_alloc_context(buffer, ioBufferBytes, 0, input.get(), &Input::read, nullptr, &Input::seek));
    if (!input->io) {
        // The buffer passes to the I/O context only if that was created; until then it has to be
        // freed here.
        ffmpeg().av_free(buffer);
        return fail(QStringLiteral("out of memory"));
    }
    // Allocated by hand because the I/O context and the interrupt callback must be in place before
    // the input is opened.
    AVFormatContext* format = ffmpeg().avformat_alloc_context();
    if (!format)
        return fail(QStringLiteral("out of memory"));
    format->pb = input->io.get();
    // Tells FFmpeg that the I/O context is not its own, so closing the format leaves it for Input
    // to free.
    format->flags |= AVFMT_FLAG_CUSTOM_IO;
    format->interrupt_callback.callback = [](void* opaque) {
        auto* self = static_cast<Input*>(opaque);
        return self->interrupted && self->interrupted() ? 1 : 0;
    };
    format->interrupt_callback.opaque = input.get();
    AVDictionary* options = nullptr;
    ffmpeg().av_dict_set(&options, "format_whitelist", audioDemuxers, 0);
    ffmpeg().av_dict_set(&options, "protocol_whitelist", "file", 0);
    // The name only hints at the format by its extension; the bytes come from the descriptor.
    const QByteArray name = QFile::encodeName(QFileInfo(path).fileName());
    const int opened = ffmpeg().avformat_open_input(&format, name.constData(), nullptr, &options);
    // Entries that FFmpeg did not use remain in the dictionary, which has to be freed on success
    // and failure alike.
    ffmpeg().av_dict_free(&options);
    if (opened < 0)
        return fail(QStringLiteral("not an audio file"));
    // Ownership is taken only now: when opening fails, avformat_open_input has already freed the
    // context itself.
    input->format.reset(format);
    if (ffmpeg().avformat_find_stream_info(format, nullptr) < 0)
        return fail(QStringLiteral("unreadable stream"));
    const int index = ffmpeg().av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (index < 0)
        return fail(QStringLiteral("no audio stream"));
    // Lets the demuxer drop packets of other streams, such as a video track, early. fill() still
    // compares the stream index.
    for (unsigned i = 0; i < format->nb_streams; ++i)
        format->streams[i]->discard = static_cast<int>(i) == index ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
    const AVStream& stream = *format->streams[index];
    // Later code uses the rate as the denominator of a time base, so zero must not get past this
    // point.
    if (stream.codecpar->sample_rate <= 0 || stream.codecpar->ch_layout.nb_channels <= 0)
        return fail(QStringLiteral("no sample rate or no channels"));
    if (!StereoConverter::isPlayableRate(stream.codecpar->sample_rate))
        return fail(QStringLiteral("sample rate of %1 Hz cannot be played").arg(stream.codecpar->sample_rate));
    std::unique_ptr<PacketDecoder> decoder = PacketDecoder::open(stream, outputRate);
    if (!decoder)
        return fail(QStringLiteral("no decoder for this format"));

    std::unique_ptr<AudioFile> file(new AudioFile);
    file->input_ = std::move(input);
    file->decoder_ = std::move(decoder);
    file->packet_.reset(ffmpeg().av_packet_alloc());
    file->streamIndex_ = index;
    file->sourceChannels_ = stream.codecpar->ch_layout.nb_channels;
    // The length is kept in frames at the source rate. A stream duration of 180000 in units of
    // 1/1000 s at 44100 Hz gives 7938000. Without one, the container's duration in microseconds is
    // used: 2500000 at 48000 Hz gives 120000.
    if (stream.duration != AV_NOPTS_VALUE)
        file->sourceFrames_ = ffmpeg().av_rescale_q(stream.duration, stream.time_base, AVRational{1, stream.codecpar->sample_rate});
    else if (format->duration != AV_NOPTS_VALUE)
        file->sourceFrames_ = ffmpeg().av_rescale(format->duration, stream.codecpar->sample_rate, AV_TIME_BASE);
    // An MPEG-4 file states its exact length (its edit list), and its AAC frames are padded
    // past it; other containers' lengths may be estimates.
    if (file->sourceFrames_ > 0 && std::strncmp(format->iformat->name, "mov,", 4) == 0)
        file->decoder_->setEnd(file->sourceFrames_);
    return file;
}

// Defined here, where Input is a complete type, as destroying it through a unique_ptr requires.
AudioFile::~AudioFile() = default;

int AudioFile::sourceRate() const
{
    return decoder_->inputRate();
}

void AudioFile::seek(double seconds)
{
    decoded_.clear();
    ended_ = false;
    const int rate = sourceRate();
    // Negative, infinite and NaN positions mean the beginning. At 44100 Hz, 1.5 seconds is frame
    // 66150.
    int64_t target = std::isfinite(seconds) && seconds > 0 ? static_cast<int64_t>(std::floor(seconds * rate)) : 0;
    // Seeking to or past a known end leaves the demuxer alone; the next read finds nothing and
    // returns false.
    if (sourceFrames_ > 0 && target >= sourceFrames_) {
        ended_ = true;
        return;
    }
    const AVStream& stream = *input_->format->streams[streamIndex_];
    const int64_t start = stream.start_time == AV_NOPTS_VALUE ? 0 : stream.start_time;
    // Streams need not begin at timestamp 0. With a time base of 1/1000 and a start of 50, a
    // target of 1.5 seconds becomes 1550.
    const int64_t timestamp = start + ffmpeg().av_rescale_q(target, AVRational{1, rate}, stream.time_base);
    // Land at or before the target and decode up to it: container seek points are coarse.
    if (ffmpeg().av_seek_frame(input_->format.get(), streamIndex_, timestamp, AVSEEK_FLAG_BACKWARD) < 0
        && ffmpeg().av_seek_frame(input_->format.get(), streamIndex_, start, AVSEEK_FLAG_BACKWARD) < 0) {
        ended_ = true;
        return;
    }
    // Receives the wanted frame and not the place where the demuxer landed, which may lie earlier,
    // above all when only the seek to the start succeeded.
    decoder_->restartAt(target);
}

void AudioFile::fill()
{
    // One packet may yield less or more than a chunk, so the loop runs until at least a chunk is
    // held, and the surplus stays in decoded_.
    while (!ended_ && decoded_.frames() < chunkFrames) {
        const int result = ffmpeg().av_read_frame(input_->format.get(), packet_.get());
        if (result < 0) {
            // The end, a read error or an interruption: the file is over; flush what is held.
            decoder_->decode(nullptr, decoded_);
            ended_ = true;
            break;
        }
        if (packet_->stream_index == streamIndex_)
            decoder_->decode(packet_.get(), decoded_);
        // The packet object is reused, so its data must be released before the next read, also for
        // packets that were skipped.
        ffmpeg().av_packet_unref(packet_.get());
    }
}

// Replaces out with at most chunkFrames frames. If the file ends with chunkFrames + 100 frames
// held, the calls give chunkFrames, then 100, then an empty buffer and false.
bool AudioFile::read(StereoBuffer& out)
{
    fill();
    out.clear();
    const int64_t frames = std::min(chunkFrames, decoded_.frames());
    out.left.assign(decoded_.left.begin(), decoded_.left.begin() + frames);
    out.right.assign(decoded_.right.begin(), decoded_.right.begin() + frames);
    decoded_.dropFront(frames);
    return frames > 0;
}

}  // namespace sivaro
