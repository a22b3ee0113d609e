#pragma once

#include "spatial/aligned_buffer.h"
#include "spatial/block_fft.h"

#include <span>

namespace sivaro::dsp {

// The frequency-domain half of one channel of uniformly partitioned overlap-add
// convolution: the kernel is cut into blocks of kBlockFrames, each transformed once when the
// convolver is built; the spectra of the input blocks wait in a delay line, and the spectrum
// of the filtered block is the sum over partitions of the delayed inputs times the kernel's.
// The caller transforms the input and returns to the time domain, so that many channels can
// share transforms and one inverse. With zero-padding to kFftSize the result is the exact
// linear convolution, with no latency beyond the block.
//
// Construction allocates; the per-block calls do not.
class Convolver {
public:
    Convolver(BlockFft& fft, std::span<const float> kernel);

    int partitions() const { return m_partitions; }

    // Moves the delay line on by one block and returns where the newest input spectrum is
    // to be written (kSpectrumBins interleaved pairs).
    float* nextSpectrum();
    // Adds the spectrum of the filtered block to `sum` (kSpectrumStride floats, the pairs
    // then zeros), scaled for the unnormalised inverse transform.
    void accumulateInto(float* sum) const;

    // Forgets all input, exactly as if silence had been filtered for as long as the kernel.
    void reset();

    static constexpr std::size_t kSpectrumStride = alignedStride(2 * kSpectrumBins);

private:
    int m_partitions;
    int m_newest = 0;
    // Per partition, the kernel spectrum split for the multiply: real parts twice over,
    // and imaginary parts as (-im, im), so a product is two fused multiply-adds per lane.
    AlignedBuffer m_kernelReal;
    AlignedBuffer m_kernelImag;
    AlignedBuffer m_history;  // input spectra, a ring of m_partitions slots
};

}  // namespace sivaro::dsp
