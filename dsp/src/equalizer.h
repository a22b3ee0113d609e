#pragma once

#include "biquad.h"

#include <array>
#include <cstddef>

namespace sivaro::dsp {

// Centre frequencies of the five peaking bands, in processing order.
inline constexpr std::array<double, 5> kEqFrequenciesHz { 60.0, 230.0, 910.0, 3600.0, 14000.0 };

// Five peaking bands (q = 1, -12..+12 dB) and a bass low shelf at 100 Hz (0..+12 dB) in series,
// for two channels. Every gain change glides over 256 frames.
//
// Threading: `configure` while audio is stopped; everything else on the audio thread. Nothing
// allocates.
class Equalizer {
public:
    static constexpr std::size_t kBandCount = kEqFrequenciesHz.size();
    static constexpr int kRampFrames = 256;
    static constexpr double kBandQ = 1.0;
    static constexpr double kBandLimitDb = 12.0;
    static constexpr double kBassFrequencyHz = 100.0;
    static constexpr double kBassLimitDb = 12.0;

    // Stores the rate; every section flat and cleared.
    void configure(double sampleRate);
    // A band above the last is ignored; a gain that is not finite counts as 0 dB.
    void setBandGainDb(std::size_t band, double gainDb);
    void setBassDb(double gainDb);
    // Clears the filter states; the curves stay.
    void reset();

    const Biquad& section(std::size_t index) const { return m_sections[index]; }
    bool transparent() const
    {
        for (const Biquad& section : m_sections)
            if (!section.transparent())
                return false;
        return true;
    }

    // Filters `frames` interleaved stereo frames in place, one section after the other; the
    // same result as beginFrame and process of both channels per frame.
    void processStereo(float* interleaved, int frames)
    {
        for (Biquad& section : m_sections)
            if (!section.transparent())
                section.processStereo(interleaved, frames);
    }

    void beginFrame()
    {
        for (Biquad& section : m_sections)
            section.beginFrame();
    }

    float process(float sample, int channel)
    {
        for (Biquad& section : m_sections)
            sample = section.process(sample, channel);
        return sample;
    }

private:
    static constexpr std::size_t kBassSection = kBandCount;

    double m_sampleRate = 0.0;
    // Bands 0..4, then the bass shelf.
    std::array<Biquad, kBandCount + 1> m_sections {};
};

} // namespace sivaro::dsp
