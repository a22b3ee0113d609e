#pragma once

#include "Audio/FFmpegPointers.h"
#include "Audio/StereoBuffer.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace sivaro {

class PacketDecoder;

// One local audio file read as planar stereo float at the renderer's rate, chunk by chunk.
//
// Only a regular file is opened (a FIFO or device would block the decoder thread), and only
// with an audio demuxer: playlists and other containers that open further files or addresses
// are refused. `interrupted` is asked between reads; answering true ends the work at once.
class AudioFile final {
public:
    using Interrupted = std::function<bool()>;

    // Chunks are at most this long, so a chunk that does not fit the ring waits as one piece.
    static constexpr int64_t chunkFrames = 8192;

    // Nothing, with the reason in `error`, when the file cannot be played.
    static std::unique_ptr<AudioFile> open(
        const QString& path, int outputRate, Interrupted interrupted, QString* error = nullptr);
    ~AudioFile();
    AudioFile(const AudioFile&) = delete;
    AudioFile& operator=(const AudioFile&) = delete;

    // Continues at the frame `seconds` × the file's rate, rounded down, exactly. A time at or
    // past the end leaves nothing to read.
    void seek(double seconds);
    // Replaces `out` with the next chunk. False, with `out` empty, once the file is over,
    // including what the codec and the resampler held back at its end.
    bool read(StereoBuffer& out);

    [[nodiscard]] int sourceRate() const;
    [[nodiscard]] int sourceChannels() const { return sourceChannels_; }
    // The file's length in its own frames; 0 when the container does not say.
    [[nodiscard]] int64_t sourceFrames() const { return sourceFrames_; }

private:
    struct Input;
    AudioFile() = default;
    void fill();

    std::unique_ptr<Input> input_;
    std::unique_ptr<PacketDecoder> decoder_;
    PacketPtr packet_;
    StereoBuffer decoded_;
    int streamIndex_ = -1;
    int sourceChannels_ = 0;
    int64_t sourceFrames_ = 0;
    bool ended_ = false;
};

}  // namespace sivaro
