/*
 * Turns one block of ambisonic planes into two ear signals. The planes are transformed in pairs
 * into the convolvers' histories, the filtered spectra are summed in two groups, and one inverse
 * transform brings both back for the overlap-add. The tail and the histories carry over between
 * calls, so blocks must arrive in order.
 */
#include "spatial/binaural_decoder.h"

#include "spatial/block_kernels.h"

#include <algorithm>

namespace sivaro::dsp {

BinauralDecoder::BinauralDecoder(const HrirSet& hrirs)
    : m_fft(std::make_unique<BlockFft>())
    , m_symmetricSum(Convolver::kSpectrumStride)
    , m_antisymmetricSum(Convolver::kSpectrumStride)
    , m_time(2 * kFftSize)
    , m_tail(2 * kBlockFrames)
{
    m_channels.reserve(static_cast<std::size_t>(hrirs.channels()));
    for (int c = 0; c < hrirs.channels(); ++c) {
        m_channels.emplace_back(*m_fft, hrirs.channel(c));
        m_antisymmetric.push_back(HrirSet::isAntisymmetric(c));
    }
}

int BinauralDecoder::partitions() const
{
    return m_channels.empty() ? 0 : m_channels.front().partitions();
}

void BinauralDecoder::process(const float* soundField, float* left, float* right)
{
    const std::size_t count = m_channels.size();
    for (std::size_t c = 0; c < count; c += 2) {
        const float* a = soundField + c * kBlockFrames;
        // Each nextSpectrum call moves its own convolver's ring on, so it runs exactly once per
        // channel and block, before accumulateInto reads the ring.
        if (c + 1 < count)
            m_fft->forward(a, a + kBlockFrames, m_channels[c].nextSpectrum(), m_channels[c + 1].nextSpectrum());
        else
            m_fft->forward(a, nullptr, m_channels[c].nextSpectrum(), nullptr);
    }

    // accumulateInto only adds, so sums left from the previous block would leak into this one.
    m_symmetricSum.clear();
    m_antisymmetricSum.clear();
    for (std::size_t c = 0; c < count; ++c)
        m_channels[c].accumulateInto(m_antisymmetric[c] ? m_antisymmetricSum.data() : m_symmetricSum.data());
    m_fft->inverse(m_symmetricSum.data(), m_antisymmetricSum.data(), m_time.data());

    // Overlap-add: this block's first half plus the previous block's second half.
    blockKernels().overlapToEars(m_time.data(), m_tail.data(), left, right);
}

void BinauralDecoder::reset()
{
    for (auto& channel : m_channels)
        channel.reset();
    m_tail.clear();
}

}  // namespace sivaro::dsp
