/*
 * Designs the filter curves for clamped gains and hands them to the sections, which ramp to them.
 * The setters compute from the stored rate, so configure has to run first.
 */
#include "equalizer.h"

#include <algorithm>
#include <cmath>

namespace sivaro::dsp {

namespace {

double finiteClamped(double value, double low, double high)
{
    // std::clamp would let a NaN through into the coefficients, so it is caught first; an infinite
    // gain also gives 0 rather than the nearer limit.
    return std::isfinite(value) ? std::clamp(value, low, high) : 0.0;
}

} // namespace

void Equalizer::configure(double sampleRate)
{
    m_sampleRate = sampleRate;
    for (Biquad& section : m_sections) {
        section.setCoefficients({});
        section.reset();
    }
}

void Equalizer::setBandGainDb(std::size_t band, double gainDb)
{
    if (band >= kBandCount)
        return;
    const double gain = finiteClamped(gainDb, -kBandLimitDb, kBandLimitDb);
    m_sections[band].rampTo(Biquad::peaking(m_sampleRate, kEqFrequenciesHz[band], gain, kBandQ), kRampFrames);
}

void Equalizer::setBassDb(double gainDb)
{
    const double gain = finiteClamped(gainDb, 0.0, kBassLimitDb);
    m_sections[kBassSection].rampTo(Biquad::lowShelf(m_sampleRate, kBassFrequencyHz, gain), kRampFrames);
}

void Equalizer::reset()
{
    for (Biquad& section : m_sections)
        section.reset();
}

} // namespace sivaro::dsp
