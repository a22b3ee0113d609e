#pragma once

#include "spatial/aligned_buffer.h"
#include "spatial/real_fft.h"

namespace sivaro::dsp {

// Turns the spectrum of one zero-padded block's convolution back into kBlockFrames output
// frames: the first half of the inverse transform plus the half that the previous block
// left over. Kernels carry the 1/kFftSize scale of the inverse transform, so none is applied.
class OverlapAdd {
public:
    OverlapAdd();

    // Destroys the contents of `spectrum`.
    void finish(const RealFft& fft, float* spectrum, float* out);
    void reset();

private:
    AlignedBuffer m_time;
    AlignedBuffer m_tail;
};

}  // namespace sivaro::dsp
