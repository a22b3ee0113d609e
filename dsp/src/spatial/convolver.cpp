#include "spatial/convolver.h"

#include <algorithm>

namespace sivaro::dsp {

namespace {

int partitionCount(std::size_t kernelFrames)
{
    return std::max(1, static_cast<int>((kernelFrames + kBlockFrames - 1) / kBlockFrames));
}

// sum += a * b over interleaved complex bins; written over plain floats so it vectorises.
void multiplyAccumulate(float* __restrict sum, const float* __restrict a, const float* __restrict b)
{
    for (int k = 0; k < 2 * kSpectrumBins; k += 2) {
        const float re = a[k] * b[k] - a[k + 1] * b[k + 1];
        const float im = a[k] * b[k + 1] + a[k + 1] * b[k];
        sum[k] += re;
        sum[k + 1] += im;
    }
}

}  // namespace

Convolver::Convolver(const RealFft& fft, std::span<const float> kernel)
    : m_fft(&fft)
    , m_partitions(partitionCount(kernel.size()))
    , m_kernel(kSpectrumStride * static_cast<std::size_t>(m_partitions))
    , m_history(kSpectrumStride * static_cast<std::size_t>(m_partitions))
    , m_padded(kFftSize)
    , m_sum(kSpectrumStride)
{
    constexpr float scale = 1.0f / kFftSize;
    for (int p = 0; p < m_partitions; ++p) {
        m_padded.clear();
        const std::size_t begin = static_cast<std::size_t>(p) * kBlockFrames;
        const std::size_t end = std::min(kernel.size(), begin + kBlockFrames);
        for (std::size_t i = begin; i < end; ++i)
            m_padded.data()[i - begin] = kernel[i] * scale;
        m_fft->forward(m_padded.data(), m_kernel.data() + kSpectrumStride * static_cast<std::size_t>(p));
    }
    m_padded.clear();
}

void Convolver::pushBlock(const float* block)
{
    m_newest = m_newest + 1 == m_partitions ? 0 : m_newest + 1;
    std::copy_n(block, kBlockFrames, m_padded.data());
    m_fft->forward(m_padded.data(), m_history.data() + kSpectrumStride * static_cast<std::size_t>(m_newest));
}

void Convolver::accumulateInto(float* sum) const
{
    int slot = m_newest;
    for (int p = 0; p < m_partitions; ++p) {
        multiplyAccumulate(sum, m_history.data() + kSpectrumStride * static_cast<std::size_t>(slot),
                           m_kernel.data() + kSpectrumStride * static_cast<std::size_t>(p));
        slot = slot == 0 ? m_partitions - 1 : slot - 1;
    }
}

void Convolver::process(const float* in, float* out)
{
    pushBlock(in);
    std::fill_n(m_sum.data(), 2 * kSpectrumBins, 0.0f);
    accumulateInto(m_sum.data());
    m_overlap.finish(*m_fft, m_sum.data(), out);
}

void Convolver::reset()
{
    m_history.clear();
    m_overlap.reset();
    m_newest = 0;
}

}  // namespace sivaro::dsp
