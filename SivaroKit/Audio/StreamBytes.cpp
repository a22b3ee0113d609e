/*
 * Holds a window of stream bytes under one mutex: push() appends at the back, read() and seek()
 * drop from the front and move position_ along. Readers sleep on arrived_ until bytes, the end or
 * an abort wakes them. A seek the window cannot serve empties it, raises the tag and calls
 * reconnect_, after which pushes and ends with an older tag are ignored.
 */
#include "Audio/StreamBytes.h"

extern "C" {
#include <libavformat/avio.h>
#include <libavutil/error.h>
}

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace sivaro {

StreamBytes::StreamBytes(Reconnect reconnect)
    : reconnect_(std::move(reconnect))
{
}

void StreamBytes::setLength(int64_t length)
{
    std::lock_guard lock(mutex_);
    length_ = length;
}

void StreamBytes::setSeekable(bool seekable)
{
    std::lock_guard lock(mutex_);
    seekable_ = seekable;
}

void StreamBytes::push(int tag, const QByteArray& bytes)
{
    {
        std::lock_guard lock(mutex_);
        if (tag != tag_ || aborted_)
            return;
        data_.append(bytes);
    }
    arrived_.notify_all();
}

void StreamBytes::end(int tag)
{
    {
        std::lock_guard lock(mutex_);
        if (tag != tag_)
            return;
        ended_ = true;
    }
    arrived_.notify_all();
}

int64_t StreamBytes::buffered() const
{
    std::lock_guard lock(mutex_);
    return data_.size();
}

int StreamBytes::tag() const
{
    std::lock_guard lock(mutex_);
    return tag_;
}

void StreamBytes::abort()
{
    {
        std::lock_guard lock(mutex_);
        aborted_ = true;
    }
    arrived_.notify_all();
}

int StreamBytes::read(uint8_t* buffer, int size)
{
    std::unique_lock lock(mutex_);
    arrived_.wait(lock, [this] { return aborted_ || ended_ || !data_.isEmpty(); });
    if (aborted_)
        return AVERROR_EXIT;
    // The wait is over without an abort, so an empty buffer means ended_ is set. Bytes still
    // buffered at the end are handed out first.
    if (data_.isEmpty())
        return AVERROR_EOF;
    const int taken = static_cast<int>(std::min<qsizetype>(size, data_.size()));
    std::memcpy(buffer, data_.constData(), static_cast<size_t>(taken));
    data_.remove(0, taken);
    position_ += taken;
    return taken;
}

int64_t StreamBytes::seek(int64_t offset, int whence)
{
    std::unique_lock lock(mutex_);
    if (aborted_)
        return AVERROR_EXIT;
    whence &= ~AVSEEK_FORCE;
    if (whence == AVSEEK_SIZE)
        return length_ >= 0 ? length_ : AVERROR(ENOSYS);
    int64_t target = offset;
    if (whence == SEEK_CUR)
        target += position_;
    else if (whence == SEEK_END)
        target = length_ >= 0 ? length_ + offset : -1;
    if (target < 0)
        return AVERROR(EINVAL);
    // Both ends count: with position_ 1000 and 500 bytes buffered, targets 1000 to 1500 need no
    // request, and 1500 just empties the buffer.
    if (target >= position_ && target <= position_ + data_.size()) {
        data_.remove(0, static_cast<qsizetype>(target - position_));
        position_ = target;
        return target;
    }
    if (!seekable_)
        return AVERROR(ENOSYS);
    data_.clear();
    position_ = target;
    ended_ = false;
    const int tag = ++tag_;
    // The mutex is not recursive, so the callback must run unlocked to be free to call back into
    // this object.
    lock.unlock();
    reconnect_(target, tag);
    return target;
}

}  // namespace sivaro
