#pragma once

#include <memory>
#include <span>

namespace sivaro {

class SVRendererCore;

// One buffer of a live input or output: `channels` interleaved channels of `frames` frames.
// A planar stream is a list of one-channel buffers.
struct LiveInputBuffer {
    const float* data = nullptr;
    int channels = 0;
    int frames = 0;
};

struct LiveOutputBuffer {
    float* data = nullptr;
    int channels = 0;
    int frames = 0;
};

// Runs the signal chain over a live input (the system-wide effect's capture) into a live
// output, on the caller's real-time thread; it keeps the renderer's core alive.
//
// Input: the last buffer of `inputs`; one channel feeds both sides, otherwise its first two
// channels. Output: every output buffer is cleared, then the first two channels across the
// buffers receive left and right (a second channel only when its buffer has as many frames
// as the first), a single channel receives their mean. The output is silent unless the
// renderer's live output is on and it is configured; the fade between the two states takes
// 256 samples. No volume is applied and the output tap is not written.
class LiveIOBlock {
public:
    explicit LiveIOBlock(std::shared_ptr<SVRendererCore> core);

    void operator()(std::span<const LiveInputBuffer> inputs, std::span<const LiveOutputBuffer> outputs) const;

private:
    std::shared_ptr<SVRendererCore> m_core;
};

}  // namespace sivaro
