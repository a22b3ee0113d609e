#pragma once

#include "spatial/constants.h"

#include <fftw3.h>

namespace sivaro::dsp {

// The forward and inverse real transforms of kFftSize points, planned once when a processor
// is configured. Spectra are kSpectrumBins interleaved (re, im) pairs. Executing is safe on
// the audio thread and from several threads at once; every array passed must come from an
// AlignedBuffer (or sit at an aligned stride inside one). Neither direction is normalised.
class RealFft {
public:
    RealFft();
    ~RealFft();
    RealFft(const RealFft&) = delete;
    RealFft& operator=(const RealFft&) = delete;

    void forward(float* time, float* spectrum) const;
    // Destroys the contents of `spectrum`.
    void inverse(float* spectrum, float* time) const;

private:
    fftwf_plan m_forward = nullptr;
    fftwf_plan m_inverse = nullptr;
};

}  // namespace sivaro::dsp
