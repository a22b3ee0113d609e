#pragma once

#include <array>

namespace sivaro::dsp {

// Stereo look-ahead peak limiter that keeps the output below -1 dBFS. The signal is always
// delayed by 64 frames, enabled or not, so that switching it never shifts the timing; the
// gain reduction starts when a peak enters and has settled by the time it leaves.
//
// Threading: `configure` while audio is stopped; `reset` and `process` on the audio thread.
// Nothing allocates.
class Limiter {
public:
    static constexpr int kLookAheadFrames = 64;
    // The level above which the gain is reduced: 0.98 x 10^(-1/20).
    static constexpr double kThreshold = 0.8734259193710706;
    // The hard ceiling of every output sample: 10^(-1/20), -1 dBFS.
    static constexpr double kCeiling = 0.8912509381337456;
    // exp(-1/16): a reduction reaches 98 % of its depth within the look-ahead at every rate.
    static constexpr double kAttack = 0.9394130628134758;
    static constexpr double kReleaseSeconds = 0.1;

    void configure(double sampleRate);
    void reset();
    // Processes one frame in place.
    void process(float& left, float& right, bool enabled);

    double gain() const { return m_gain; }

private:
    std::array<float, 2 * kLookAheadFrames> m_delay {};
    int m_index = 0;
    double m_heldGain = 1.0;
    int m_holdRemaining = 0;
    double m_gain = 1.0;
    double m_release = 0.0;
};

} // namespace sivaro::dsp
