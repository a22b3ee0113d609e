#include "spatial/binaural_decoder.h"

#include <algorithm>

namespace sivaro::dsp {

BinauralDecoder::BinauralDecoder(const HrirSet& hrirs)
    : m_fft(std::make_unique<RealFft>())
    , m_symmetricSum(Convolver::kSpectrumStride)
    , m_antisymmetricSum(Convolver::kSpectrumStride)
    , m_symmetricBlock(kBlockFrames)
    , m_antisymmetricBlock(kBlockFrames)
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
    std::fill_n(m_symmetricSum.data(), 2 * kSpectrumBins, 0.0f);
    std::fill_n(m_antisymmetricSum.data(), 2 * kSpectrumBins, 0.0f);
    for (std::size_t c = 0; c < m_channels.size(); ++c) {
        m_channels[c].pushBlock(soundField + c * kBlockFrames);
        m_channels[c].accumulateInto(m_antisymmetric[c] ? m_antisymmetricSum.data() : m_symmetricSum.data());
    }
    m_symmetricOverlap.finish(*m_fft, m_symmetricSum.data(), m_symmetricBlock.data());
    m_antisymmetricOverlap.finish(*m_fft, m_antisymmetricSum.data(), m_antisymmetricBlock.data());
    const float* symmetric = m_symmetricBlock.data();
    const float* antisymmetric = m_antisymmetricBlock.data();
    for (int i = 0; i < kBlockFrames; ++i) {
        left[i] = symmetric[i] + antisymmetric[i];
        right[i] = symmetric[i] - antisymmetric[i];
    }
}

void BinauralDecoder::reset()
{
    for (auto& channel : m_channels)
        channel.reset();
    m_symmetricOverlap.reset();
    m_antisymmetricOverlap.reset();
}

}  // namespace sivaro::dsp
