#pragma once

#include <QByteArray>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

namespace sivaro {

// The bytes of one HTTP stream between the network, which fills it on the decoder thread, and
// the demuxer, which reads it on its own thread as FFmpeg reads a file. A seek outside what is
// buffered asks the network for a ranged request at that offset and waits for its bytes; a
// connection's bytes carry its tag, so what a superseded connection still delivers is dropped.
class StreamBytes final {
public:
    // Called on the demuxer's thread: reconnect at `offset`, tagging the bytes with `tag`.
    using Reconnect = std::function<void(int64_t offset, int tag)>;

    explicit StreamBytes(Reconnect reconnect);

    // Network side.
    void setLength(int64_t length);
    void setSeekable(bool seekable);
    void push(int tag, const QByteArray& bytes);
    // No more bytes will come for `tag`: the demuxer reads to the end and then sees it.
    void end(int tag);
    [[nodiscard]] int64_t buffered() const;
    [[nodiscard]] int tag() const;
    // Every read and seek fails from now on; a blocked read returns at once.
    void abort();

    // Demuxer side, with the meaning of FFmpeg's I/O callbacks.
    int read(uint8_t* buffer, int size);
    int64_t seek(int64_t offset, int whence);

private:
    Reconnect reconnect_;
    mutable std::mutex mutex_;
    std::condition_variable arrived_;
    QByteArray data_;
    int64_t position_ = 0;  // stream offset of data_'s first byte
    int64_t length_ = -1;
    int tag_ = 0;
    bool seekable_ = false;
    bool ended_ = false;
    bool aborted_ = false;
};

}  // namespace sivaro
