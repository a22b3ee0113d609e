#pragma once

#include "surround_parameters.h"

#include <memory>

namespace sivaro::dsp {

// Renders stereo through a virtual 7.1 loudspeaker stage for headphones. Eight speaker feeds
// are derived from the pair (centre from the mid signal, the side and rear pairs through
// decorrelators, the LFE through a low-pass); each speaker stands on a unit circle around a
// listener who may stand off centre, with its distance gain and delay and two early
// reflections of the chosen room. Everything is encoded into a third-order sound field, the
// stage may turn about the vertical axis, and the field is decoded to two ears once per
// block, followed by two tone shelves. The output is the input delayed by exactly one block
// of kBlockFrames.
//
// Positive speaker azimuths are on the listener's left (x front, y left, z up); a growing
// stage angle turns the stage toward the left.
//
// configure runs with the audio stopped; setParameters, processFrame and reset run on the
// audio thread and neither allocate nor lock. Unconfigured, the renderer passes the input
// through.
class SurroundRenderer {
public:
    SurroundRenderer();
    ~SurroundRenderer();
    SurroundRenderer(const SurroundRenderer&) = delete;
    SurroundRenderer& operator=(const SurroundRenderer&) = delete;

    // Only 44100, 48000, 88200 or 96000 Hz; anything else, or a failed build, keeps the
    // renderer as it was.
    bool configure(double sampleRate);
    void setParameters(const SurroundParameters& parameters);
    // One frame. `in3` is added to the left side and rear feeds, `in4` to the right ones.
    void processFrame(float inL, float inR, float in3, float in4, float& outL, float& outR);
    // Silences the history (the next block of output is 0); levels, listener and stage
    // rotation stay where they are.
    void reset();

    const SurroundParameters& parameters() const { return m_parameters; }

    // Speaker indices: C, FL, FR, SL, SR, RL, RR, LFE.
    static constexpr int kSpeakers = 8;
    static constexpr float kAzimuth[kSpeakers] = {0.0f, 30.0f, -30.0f, 100.0f, -100.0f, 145.0f, -145.0f, 0.0f};

    // The smoothed state as it stands, for views and tests; 0 before configure or for an
    // index out of range.
    float speakerGain(int speaker) const;
    float speakerDelayFrames(int speaker) const;
    float roomWeight(int room) const;
    double stagePhase() const;

    class State;

private:
    std::unique_ptr<State> m_state;
    SurroundParameters m_parameters;
    bool m_parametersApplied = false;
};

}  // namespace sivaro::dsp
