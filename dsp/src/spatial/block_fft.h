#pragma once

#include "spatial/aligned_buffer.h"
#include "spatial/constants.h"

#include <fftw3.h>

namespace sivaro::dsp {

// Spectra of zero-padded blocks for fast convolution. Two real signals travel through one
// complex transform of kFftSize points, as its real and imaginary parts: with the library's
// vector code that costs about a third of two real transforms of this size, and the two
// spectra separate exactly by conjugate symmetry. Spectra are kSpectrumBins interleaved (re, im) pairs; no
// direction is normalised.
//
// Construction plans (on a configure path, never the audio thread); forward and inverse
// allocate nothing. Each owner needs its own instance: the scratch buffers are members.
class BlockFft {
public:
    BlockFft();
    ~BlockFft();
    BlockFft(const BlockFft&) = delete;
    BlockFft& operator=(const BlockFft&) = delete;

    // The spectra of blocks `a` and `b` (kBlockFrames each) zero-padded to kFftSize.
    // `b` and `spectrumB` may both be null to transform one block.
    void forward(const float* a, const float* b, float* spectrumA, float* spectrumB);

    // The two real signals (kFftSize each) whose spectra are given, written interleaved
    // into `time` (2 * kFftSize floats): first signal at even, second at odd indices.
    void inverse(const float* spectrumFirst, const float* spectrumSecond, float* time);

private:
    fftwf_plan m_forward = nullptr;
    fftwf_plan m_inverse = nullptr;
    AlignedBuffer m_packed;    // kFftSize complex; the upper half stays zero
    AlignedBuffer m_spectrum;  // kFftSize complex
};

}  // namespace sivaro::dsp
