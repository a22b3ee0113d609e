#pragma once

#include "orbit_parameters.h"

namespace sivaro::dsp {

// A binaural renderer of interleaved stereo with a fixed latency. configure runs with the
// audio stopped and may allocate; setParameters, process and reset run on the audio thread
// and neither allocate nor lock.
class SpatialRenderer {
public:
    virtual ~SpatialRenderer() = default;

    // Builds the state for `sampleRate` in blocks of `blockFrames`. False, keeping the
    // previous state, for a rate or block size the renderer does not support.
    virtual bool configure(double sampleRate, int blockFrames) = 0;
    virtual void setParameters(const OrbitParameters& parameters) = 0;
    // Interleaved stereo; `input` and `output` may be the same buffer.
    virtual void process(const float* input, float* output, int frames) = 0;
    // Silences the history; the next call starts at the parameters' targets.
    virtual void reset() = 0;
    virtual int latencyFrames() const = 0;
};

}  // namespace sivaro::dsp
