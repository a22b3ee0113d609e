#pragma once

#include <optional>
#include <span>
#include <vector>

namespace sivaro::dsp {

// The spherical-harmonic head-related impulse responses of one ambisonic order at one
// working rate: one left-ear response per ACN channel of a left/right-symmetric set, so the
// right ear follows from the sign of each channel's degree. Built from the embedded assets;
// at rates other than the measured one the responses are resampled and scaled so that the
// binaural level does not depend on the rate. Built on a configure path; allocates.
class HrirSet {
public:
    // Order 1 (4 channels) or 3 (16 channels) at 44100, 48000, 88200 or 96000 Hz; nothing
    // for any other order or rate, or an asset that does not read.
    static std::optional<HrirSet> load(int order, int sampleRate);

    // An explicit set, one response per channel, all of the same length.
    explicit HrirSet(std::vector<std::vector<float>> responses);

    int channels() const { return static_cast<int>(m_responses.size()); }
    int frames() const { return m_responses.empty() ? 0 : static_cast<int>(m_responses.front().size()); }
    std::span<const float> channel(int acn) const { return m_responses[static_cast<std::size_t>(acn)]; }

    // Whether the right ear hears this ACN channel inverted (degree m < 0).
    static bool isAntisymmetric(int acn);

private:
    std::vector<std::vector<float>> m_responses;
};

}  // namespace sivaro::dsp
