#pragma once

#include "orbit_parameters.h"
#include "spatial_renderer.h"

#include <memory>

namespace sivaro::dsp {

// Renders stereo as a source circling the listener's head: each frame is encoded into a
// first-order sound field in front of the listener, the field is turned about the vertical
// axis by a phase that advances with the orbit speed, and it is decoded to two ears once
// per block. At speed 0 the source glides to and rests at the chosen azimuth. The output is
// the input delayed by exactly one block of kBlockFrames.
//
// A positive phase or azimuth puts the source on the listener's right.
class OrbitRenderer final : public SpatialRenderer {
public:
    OrbitRenderer();
    ~OrbitRenderer() override;

    // Only 44100, 48000, 88200 or 96000 Hz in blocks of exactly kBlockFrames.
    bool configure(double sampleRate, int blockFrames) override;
    // Clamped: rpm 0..24 (non-finite 0), radius 0.5..5 (non-finite 1), elevation -90..+90
    // (non-finite 0), azimuth reduced to -180..+180 (non-finite 0).
    void setParameters(const OrbitParameters& parameters) override;
    void process(const float* input, float* output, int frames) override;
    void reset() override;
    int latencyFrames() const override;

    const OrbitParameters& parameters() const { return m_parameters; }
    // The orbit's current phase in radians (-pi..pi); 0 before configure.
    double phase() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
    OrbitParameters m_parameters;
};

}  // namespace sivaro::dsp
