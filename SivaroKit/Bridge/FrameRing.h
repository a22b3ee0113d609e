#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

namespace sivaro {

// The buffer between the decoder and the render thread: interleaved stereo frames addressed
// by 64-bit positions that count frames since the last reset and never wrap (position p lives
// in slot p mod capacity).
//
// One writer (the decoder) moves the written position and the flush mark; one reader (the
// render thread) moves the read position. Each side copies its samples first and then
// publishes its position with a release store; the other side loads it with acquire, so the
// samples are visible before the position that covers them. reset() runs only while neither
// side is active.
class FrameRing {
public:
    static constexpr int64_t kCapacity = 131072;

    FrameRing();
    FrameRing(const FrameRing&) = delete;
    FrameRing& operator=(const FrameRing&) = delete;

    // Writer side.
    [[nodiscard]] int64_t freeFrames() const;
    // Copies up to `frames` planar frames, as many as fit; returns how many.
    int64_t write(const float* left, const float* right, int64_t frames);
    // Playback resumes at the current written position once the reader has faded out.
    int64_t flush();
    [[nodiscard]] int64_t written() const { return m_written.load(std::memory_order_acquire); }
    // Where playback stands as the writer should see it: a pending flush counts as done.
    [[nodiscard]] int64_t played() const;

    // Reader side.
    [[nodiscard]] bool flushPending() const;
    // Copies up to `frames` frames of what is buffered (up to the flush mark while a flush is
    // pending) into `interleaved`, advances the read position past them, returns the count.
    int read(float* interleaved, int frames);
    // Drops everything before the flush mark.
    void skipToFlushMark();

    // Drops whatever is buffered: both read position and mark jump to the written position.
    void reset();

private:
    std::vector<float> m_frames;
    std::atomic<int64_t> m_written{0};
    std::atomic<int64_t> m_read{0};
    std::atomic<int64_t> m_flushMark{0};
};

}  // namespace sivaro
