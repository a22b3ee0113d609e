#pragma once

#include <cstdint>
#include <vector>

namespace sivaro {

// Decoded audio on its way to the renderer's ring: planar stereo 32-bit float at the
// renderer's rate, both channels always of one length.
struct StereoBuffer {
    std::vector<float> left;
    std::vector<float> right;

    [[nodiscard]] int64_t frames() const { return static_cast<int64_t>(left.size()); }
    [[nodiscard]] bool empty() const { return left.empty(); }
    void clear()
    {
        left.clear();
        right.clear();
    }
    // Moves the frames from `first` on to the front, dropping those before it.
    void dropFront(int64_t first)
    {
        left.erase(left.begin(), left.begin() + first);
        right.erase(right.begin(), right.begin() + first);
    }
};

}  // namespace sivaro
