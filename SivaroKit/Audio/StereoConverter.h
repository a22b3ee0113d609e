#pragma once

#include "Audio/FFmpegPointers.h"
#include "Audio/StereoBuffer.h"

#include <memory>

struct AVFrame;

namespace sivaro {

// Turns decoded frames of any layout, sample format and rate into planar float stereo at one
// output rate: a mono source feeds both sides at unity gain, more channels are mixed down,
// other rates are resampled at high quality. It follows a source that changes its format
// between frames.
class StereoConverter final {
public:
    // Source rates outside this range are refused: resampling from a few hertz would turn a
    // short crafted file into hours of output and minutes of work.
    static constexpr int minSourceRate = 1000;
    static constexpr int maxSourceRate = 768000;
    static bool isPlayableRate(int rate) { return rate >= minSourceRate && rate <= maxSourceRate; }

    explicit StereoConverter(int outputRate);
    ~StereoConverter();
    StereoConverter(const StereoConverter&) = delete;
    StereoConverter& operator=(const StereoConverter&) = delete;

    // Appends `count` of the frame's samples, from `skip` on, to `out`. False when no
    // conversion exists for the frame's format.
    bool convert(const AVFrame& frame, int skip, int count, StereoBuffer& out);
    // Appends what the resampler still holds: the end of the source, so nothing is lost at a
    // gapless join.
    void drain(StereoBuffer& out);
    // Forgets what is buffered (after a seek).
    void reset();

    [[nodiscard]] int outputRate() const { return outputRate_; }

private:
    bool configureFor(const AVFrame& frame);
    void receive(const uint8_t** input, int inputFrames, StereoBuffer& out);

    struct Format;
    int outputRate_;
    std::unique_ptr<Format> format_;
    SwrContextPtr swr_;
};

}  // namespace sivaro
