/*
 * Designs peaking and shelf sections and filters interleaved stereo with them in place. A design
 * turns rate, frequency and gain into coefficients divided by a0; setCoefficients installs such a
 * set at once, rampTo glides to it, and processStereo then runs block after block. Coefficients
 * and channel state are independent, so a new set keeps the state and reset keeps the
 * coefficients.
 */
#include "biquad.h"

#include <numbers>

namespace sivaro::dsp {

namespace {

// Above 0.45 x rate the bilinear design warps too far to be useful; such bands stay flat.
constexpr double kHighestDesignedFraction = 0.45;

// When this is false the designs return the default set, which passes its input unchanged. At 48
// kHz the limit is 0.45 x 48000 = 21600 Hz: 21 kHz is designed, 22 kHz stays flat.
bool designable(double sampleRate, double frequency, double gainDb)
{
    return std::isfinite(sampleRate) && sampleRate > 0.0 && std::isfinite(frequency) && frequency > 0.0
        && frequency < kHighestDesignedFraction * sampleRate && std::isfinite(gainDb) && gainDb != 0.0;
}

BiquadCoefficients normalised(double b0, double b1, double b2, double a0, double a1, double a2)
{
    return { b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0 };
}

// The terms the two shelves share, with a shelf slope of 1.
struct ShelfTerms {
    double a;
    double cosW0;
    double s;
};

ShelfTerms shelfTerms(double sampleRate, double frequency, double gainDb)
{
    const double w0 = 2.0 * std::numbers::pi * frequency / sampleRate;
    // Divided by 40 rather than 20 because a shelf's full gain is a squared: at 12 dB a is 1.995
    // and a x a is 3.98, which is 12 dB.
    const double a = std::pow(10.0, gainDb / 40.0);
    const double alpha = std::sin(w0) / std::numbers::sqrt2;
    return { a, std::cos(w0), 2.0 * std::sqrt(a) * alpha };
}

} // namespace

BiquadCoefficients Biquad::peaking(double sampleRate, double frequency, double gainDb, double q)
{
    // The negated comparison also refuses a NaN q, which a plain q <= 0 would let through.
    if (!designable(sampleRate, frequency, gainDb) || !(q > 0.0))
        return {};
    const double w0 = 2.0 * std::numbers::pi * frequency / sampleRate;
    const double a = std::pow(10.0, gainDb / 40.0);
    const double alpha = std::sin(w0) / (2.0 * q);
    const double cosW0 = std::cos(w0);
    // At the centre frequency the response is (alpha x a) / (alpha / a) = a x a. Negating the gain
    // swaps numerator and denominator, so a cut exactly mirrors the equal boost.
    return normalised(1.0 + alpha * a, -2.0 * cosW0, 1.0 - alpha * a, 1.0 + alpha / a, -2.0 * cosW0, 1.0 - alpha / a);
}

BiquadCoefficients Biquad::lowShelf(double sampleRate, double frequency, double gainDb)
{
    if (!designable(sampleRate, frequency, gainDb))
        return {};
    const auto [a, c, s] = shelfTerms(sampleRate, frequency, gainDb);
    return normalised(a * ((a + 1.0) - (a - 1.0) * c + s), 2.0 * a * ((a - 1.0) - (a + 1.0) * c),
        a * ((a + 1.0) - (a - 1.0) * c - s), (a + 1.0) + (a - 1.0) * c + s, -2.0 * ((a - 1.0) + (a + 1.0) * c),
        (a + 1.0) + (a - 1.0) * c - s);
}

BiquadCoefficients Biquad::highShelf(double sampleRate, double frequency, double gainDb)
{
    if (!designable(sampleRate, frequency, gainDb))
        return {};
    const auto [a, c, s] = shelfTerms(sampleRate, frequency, gainDb);
    // This is the low shelf with the sign of c turned and b1 and a1 negated; a change to one shelf
    // needs its mirror in the other.
    return normalised(a * ((a + 1.0) + (a - 1.0) * c + s), -2.0 * a * ((a - 1.0) + (a + 1.0) * c),
        a * ((a + 1.0) + (a - 1.0) * c - s), (a + 1.0) - (a - 1.0) * c + s, 2.0 * ((a - 1.0) - (a + 1.0) * c),
        (a + 1.0) - (a - 1.0) * c - s);
}

void Biquad::processStereo(float* interleaved, int frames)
{
    // Plain locals rather than the member arrays: the recurrences then stay in registers.
    double z1Left = m_z1[0];
    double z2Left = m_z2[0];
    double z1Right = m_z1[1];
    double z2Right = m_z2[1];
    int n = 0;
    // With 100 glide frames left and a block of 256, this loop takes 100 frames and the next 156.
    // With 300 left it takes the whole block and 44 remain for the next call.
    for (; n < frames && m_rampRemaining > 0; ++n) {
        beginFrame();
        float* frame = interleaved + 2 * n;
        frame[0] = tick(m_current, z1Left, z2Left, frame[0]);
        frame[1] = tick(m_current, z1Right, z2Right, frame[1]);
    }
    // Copied only after the glide loop, whose last beginFrame puts the exact target into
    // m_current.
    const BiquadCoefficients settled = m_current;
    for (; n < frames; ++n) {
        float* frame = interleaved + 2 * n;
        frame[0] = tick(settled, z1Left, z2Left, frame[0]);
        frame[1] = tick(settled, z1Right, z2Right, frame[1]);
    }
    m_z1[0] = z1Left;
    m_z2[0] = z2Left;
    m_z1[1] = z1Right;
    m_z2[1] = z2Right;
}

void Biquad::reset()
{
    m_z1[0] = m_z1[1] = 0.0;
    m_z2[0] = m_z2[1] = 0.0;
}

void Biquad::setCoefficients(const BiquadCoefficients& coefficients)
{
    m_current = coefficients;
    m_target = coefficients;
    // Ends a running glide; the old m_step may stay, since beginFrame ignores it at zero.
    m_rampRemaining = 0;
}

void Biquad::rampTo(const BiquadCoefficients& target, int samples)
{
    if (samples <= 0) {
        setCoefficients(target);
        return;
    }
    const double n = samples;
    m_target = target;
    // Steps start from the current set, not the old target, so a new target in mid-glide causes no
    // jump.
    m_step = { (target.b0 - m_current.b0) / n, (target.b1 - m_current.b1) / n, (target.b2 - m_current.b2) / n,
        (target.a1 - m_current.a1) / n, (target.a2 - m_current.a2) / n };
    m_rampRemaining = samples;
}

} // namespace sivaro::dsp
