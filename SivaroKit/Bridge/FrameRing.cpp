/*
 * Moves stereo frames between two threads without locks, using three positions that only grow. A
 * flush does not touch the read position, which belongs to the reader: it sets a mark, and the
 * reader plays or skips up to it.
 */
#include "Bridge/FrameRing.h"

#include <algorithm>
#include <cstring>

namespace sivaro {

namespace {

void interleave(const float* left, const float* right, int64_t frames, float* to)
{
    for (int64_t i = 0; i < frames; ++i) {
        to[i * 2] = left[i];
        to[i * 2 + 1] = right[i];
    }
}

}  // namespace

FrameRing::FrameRing()
    : m_frames(size_t(kCapacity) * 2, 0.0f)
{
}

int64_t FrameRing::freeFrames() const
{
    // With read at 100 and written at 131000, 172 frames are free. The acquire ensures the reader
    // has finished copying out of slots about to be overwritten.
    return m_read.load(std::memory_order_acquire) - m_written.load(std::memory_order_relaxed) + kCapacity;
}

int64_t FrameRing::write(const float* left, const float* right, int64_t frames)
{
    const int64_t count = std::clamp<int64_t>(frames, 0, freeFrames());
    const int64_t start = m_written.load(std::memory_order_relaxed);
    // At most two runs: up to the end of the storage, then from its start.
    const int64_t slot = start % kCapacity;
    // From slot 131000, 200 frames split into 72 up to the end and 128 from the start.
    const int64_t first = std::min(count, kCapacity - slot);
    interleave(left, right, first, m_frames.data() + slot * 2);
    interleave(left + first, right + first, count - first, m_frames.data());
    m_written.store(start + count, std::memory_order_release);
    return count;
}

int64_t FrameRing::flush()
{
    const int64_t mark = m_written.load(std::memory_order_relaxed);
    m_flushMark.store(mark, std::memory_order_release);
    return mark;
}

int64_t FrameRing::played() const
{
    // The mark wins while a flush is pending; once the reader passes it, the read position does.
    return std::max(m_read.load(std::memory_order_acquire), m_flushMark.load(std::memory_order_acquire));
}

bool FrameRing::flushPending() const
{
    return m_flushMark.load(std::memory_order_acquire) > m_read.load(std::memory_order_relaxed);
}

int FrameRing::read(float* interleaved, int frames)
{
    const int64_t start = m_read.load(std::memory_order_relaxed);
    const int64_t mark = m_flushMark.load(std::memory_order_acquire);
    // With read at 1000, mark at 5000 and written at 9000, reading stops at 5000, so frames
    // written after the flush are not mixed with the old ones.
    const int64_t end = mark > start ? mark : m_written.load(std::memory_order_acquire);
    const int count = int(std::clamp<int64_t>(end - start, 0, frames));

    // At most two runs: up to the end of the storage, then from its start.
    const int64_t slot = start % kCapacity;
    const int first = int(std::min<int64_t>(count, kCapacity - slot));
    std::memcpy(interleaved, m_frames.data() + slot * 2, size_t(first) * 2 * sizeof(float));
    std::memcpy(interleaved + first * 2, m_frames.data(), size_t(count - first) * 2 * sizeof(float));

    m_read.store(start + count, std::memory_order_release);
    return count;
}

void FrameRing::skipToFlushMark()
{
    const int64_t mark = m_flushMark.load(std::memory_order_acquire);
    // Only ever moves forward; an old mark must not replay frames already read.
    if (mark > m_read.load(std::memory_order_relaxed))
        m_read.store(mark, std::memory_order_release);
}

void FrameRing::reset()
{
    const int64_t written = m_written.load(std::memory_order_acquire);
    m_read.store(written, std::memory_order_release);
    m_flushMark.store(written, std::memory_order_release);
}

}  // namespace sivaro
