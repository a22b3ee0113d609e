#pragma once

#include <cmath>

namespace sivaro::dsp {

// Coefficients of one second-order section, normalised so that a0 = 1.
struct BiquadCoefficients {
    double b0 = 1.0;
    double b1 = 0.0;
    double b2 = 0.0;
    double a1 = 0.0;
    double a2 = 0.0;

    friend bool operator==(const BiquadCoefficients&, const BiquadCoefficients&) = default;
};

// One second-order section shared by two channels, in transposed direct form II with double
// state. Coefficients are designed in double and may glide linearly to a new set, so that a
// gain change never clicks: a linear path between two stable sections stays inside the
// (convex) stability triangle.
//
// Threading: everything runs on the audio thread; nothing allocates.
class Biquad {
public:
    // Designs return the flat set for a rate or frequency that is not finite and positive, a
    // frequency at or above 0.45 x rate, a gain of exactly 0 dB or not finite, and (peaking) q <= 0.
    static BiquadCoefficients peaking(double sampleRate, double frequency, double gainDb, double q);
    static BiquadCoefficients lowShelf(double sampleRate, double frequency, double gainDb);
    static BiquadCoefficients highShelf(double sampleRate, double frequency, double gainDb);

    // Clears the state of both channels; the coefficients stay.
    void reset();
    // Jumps to a set with no glide.
    void setCoefficients(const BiquadCoefficients& coefficients);
    // Glides from the current set to the given one over `samples` frames (at once when <= 0).
    void rampTo(const BiquadCoefficients& target, int samples);

    const BiquadCoefficients& coefficients() const { return m_current; }
    bool ramping() const { return m_rampRemaining > 0; }
    // Flat, settled and with empty state: the output is the input bit for bit.
    bool transparent() const
    {
        return m_rampRemaining == 0 && m_current == BiquadCoefficients {} && m_z1[0] == 0.0 && m_z1[1] == 0.0
            && m_z2[0] == 0.0 && m_z2[1] == 0.0;
    }

    // Advances a glide by one frame; call once per frame before processing either channel.
    void beginFrame()
    {
        if (m_rampRemaining == 0)
            return;
        if (--m_rampRemaining == 0) {
            m_current = m_target;
            return;
        }
        m_current.b0 += m_step.b0;
        m_current.b1 += m_step.b1;
        m_current.b2 += m_step.b2;
        m_current.a1 += m_step.a1;
        m_current.a2 += m_step.a2;
    }

    // Filters `frames` interleaved stereo frames in place, advancing a glide frame by frame:
    // the same result as beginFrame and process of both channels per frame, with the state
    // kept in registers across the block.
    void processStereo(float* interleaved, int frames);

    // Filters one sample of channel 0 or 1.
    float process(float sample, int channel) { return tick(m_current, m_z1[channel], m_z2[channel], sample); }

private:
    static constexpr double kDenormalFloor = 1e-30;

    static float tick(const BiquadCoefficients& c, double& z1, double& z2, float sample)
    {
        const double x = sample;
        const double y = c.b0 * x + z1;
        z1 = c.b1 * x - c.a1 * y + z2;
        z2 = c.b2 * x - c.a2 * y;
        // A decaying state would otherwise sink into denormals and cost a hundred times more.
        if (std::fabs(z1) < kDenormalFloor)
            z1 = 0.0;
        if (std::fabs(z2) < kDenormalFloor)
            z2 = 0.0;
        return static_cast<float>(y);
    }

    BiquadCoefficients m_current;
    BiquadCoefficients m_target;
    BiquadCoefficients m_step { 0.0, 0.0, 0.0, 0.0, 0.0 };
    int m_rampRemaining = 0;
    double m_z1[2] = { 0.0, 0.0 };
    double m_z2[2] = { 0.0, 0.0 };
};

} // namespace sivaro::dsp
