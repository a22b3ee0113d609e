#pragma once

#include <array>
#include <atomic>
#include <cstdint>

namespace sivaro {

// The last 16384 mono samples of the rendered output, for the spectrum display.
//
// The render thread appends; any other thread reads the newest samples. A read that races an
// append may mix samples of two chunks, which a display does not mind; each sample is an
// atomic word so that such a read is still well defined.
class OutputTap {
public:
    static constexpr int64_t kCapacity = 16384;

    OutputTap();
    OutputTap(const OutputTap&) = delete;
    OutputTap& operator=(const OutputTap&) = delete;

    // Render thread.
    void append(const float* samples, int count);

    // Sample j of `dst` is the one rendered `count - j` samples ago; samples not rendered yet,
    // and those older than the tap holds, read as 0.
    void readLatest(float* dst, int64_t count) const;

private:
    std::array<std::atomic<float>, kCapacity> m_samples;
    std::atomic<int64_t> m_position{0};
};

}  // namespace sivaro
