#pragma once

#include "spatial/aligned_buffer.h"
#include "spatial/overlap_add.h"
#include "spatial/real_fft.h"

#include <span>

namespace sivaro::dsp {

// One channel of uniformly partitioned overlap-add convolution: the kernel is cut into
// blocks of kBlockFrames, each transformed once; every input block is transformed once into
// a frequency-domain delay line, and the output spectrum is the sum over partitions of the
// delayed input spectra times the kernel's. The result is the exact linear convolution, with
// no latency beyond the block itself.
//
// The spectral steps are public so that a decoder can sum many channels' spectra before a
// single inverse transform. Construction allocates; the per-block calls do not.
class Convolver {
public:
    // `fft` (not owned) must outlive the convolver.
    Convolver(const RealFft& fft, std::span<const float> kernel);

    int partitions() const { return m_partitions; }

    // Transforms the next kBlockFrames input frames into the delay line.
    void pushBlock(const float* block);
    // Adds the filtered spectrum of the newest block to `sum` (interleaved, kSpectrumBins).
    void accumulateInto(float* sum) const;
    // Filters one block on its own: pushBlock, accumulateInto and the inverse transform.
    void process(const float* in, float* out);

    // Forgets all input, exactly as if silence had been filtered for as long as the kernel.
    void reset();

    static constexpr std::size_t kSpectrumStride = alignedStride(2 * kSpectrumBins);

private:
    const RealFft* m_fft;
    int m_partitions;
    int m_newest = 0;
    AlignedBuffer m_kernel;   // partition spectra, scaled by 1/kFftSize
    AlignedBuffer m_history;  // input spectra, a ring of m_partitions slots
    AlignedBuffer m_padded;   // one input block, upper half always zero
    AlignedBuffer m_sum;
    OverlapAdd m_overlap;
};

}  // namespace sivaro::dsp
