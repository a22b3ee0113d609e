/*
 * Cuts a kernel into block-long partitions, keeps their scaled spectra, and filters by multiplying
 * them with a ring of past input spectra. For each block the caller fills the slot returned by
 * nextSpectrum and then calls accumulateInto, which reads that slot as the newest input.
 */
#include "spatial/convolver.h"

#include "spatial/constants.h"
#include "spatial/block_kernels.h"

#include <algorithm>

namespace sivaro::dsp {

namespace {

static_assert(kMultiplyFloats <= static_cast<int>(Convolver::kSpectrumStride));

int partitionCount(std::size_t kernelFrames)
{
    // 256 frames need one partition and 257 need two. An empty kernel still gets one, all zeros,
    // so the ring has a slot.
    return std::max(1, static_cast<int>((kernelFrames + kBlockFrames - 1) / kBlockFrames));
}

}  // namespace

Convolver::Convolver(BlockFft& fft, std::span<const float> kernel)
    : m_partitions(partitionCount(kernel.size()))
    , m_kernelReal(kSpectrumStride * static_cast<std::size_t>(m_partitions))
    , m_kernelImag(kSpectrumStride * static_cast<std::size_t>(m_partitions))
    , m_history(kSpectrumStride * static_cast<std::size_t>(m_partitions))
{
    // The inverse transform is unnormalised; its 1/kFftSize rides on the kernel.
    constexpr float scale = 1.0f / kFftSize;
    AlignedBuffer block(kBlockFrames);
    AlignedBuffer spectrum(kSpectrumStride);
    for (int p = 0; p < m_partitions; ++p) {
        // The last partition may be short: a 300-frame kernel leaves 44 frames for the second, and
        // without clearing, samples of the first would follow them.
        block.clear();
        const std::size_t begin = static_cast<std::size_t>(p) * kBlockFrames;
        const std::size_t end = std::min(kernel.size(), begin + kBlockFrames);
        std::copy(kernel.begin() + static_cast<std::ptrdiff_t>(begin), kernel.begin() + static_cast<std::ptrdiff_t>(end),
                  block.data());
        fft.forward(block.data(), nullptr, spectrum.data(), nullptr);
        float* real = m_kernelReal.data() + kSpectrumStride * static_cast<std::size_t>(p);
        float* imag = m_kernelImag.data() + kSpectrumStride * static_cast<std::size_t>(p);
        for (int k = 0; k < kSpectrumBins; ++k) {
            const float re = scale * spectrum.data()[2 * k];
            const float im = scale * spectrum.data()[2 * k + 1];
            real[2 * k] = re;
            real[2 * k + 1] = re;
            imag[2 * k] = -im;
            imag[2 * k + 1] = im;
        }
    }
}

float* Convolver::nextSpectrum()
{
    m_newest = m_newest + 1 == m_partitions ? 0 : m_newest + 1;
    return m_history.data() + kSpectrumStride * static_cast<std::size_t>(m_newest);
}

void Convolver::accumulateInto(float* sum) const
{
    const auto multiplyAccumulate = blockKernels().multiplyAccumulate;
    // Partition p pairs with the input from p blocks ago, so the slot walks backwards: with three
    // partitions and the newest in slot 1, the order is 1, 0, 2.
    int slot = m_newest;
    for (int p = 0; p < m_partitions; ++p) {
        const std::size_t offset = kSpectrumStride * static_cast<std::size_t>(p);
        multiplyAccumulate(sum, m_history.data() + kSpectrumStride * static_cast<std::size_t>(slot),
                           m_kernelReal.data() + offset, m_kernelImag.data() + offset);
        slot = slot == 0 ? m_partitions - 1 : slot - 1;
    }
}

void Convolver::reset()
{
    m_history.clear();
    m_newest = 0;
}

}  // namespace sivaro::dsp
