#pragma once

#include "spatial/aligned_buffer.h"
#include "spatial/block_fft.h"
#include "spatial/convolver.h"
#include "spatial/hrir_set.h"

#include <memory>
#include <vector>

namespace sivaro::dsp {

// Decodes an ambisonic sound field (first or third order, ACN, SN3D) to two ears by
// convolving every channel with its spherical-harmonic impulse response. The set is
// left/right symmetric: the left ear hears the sum of all filtered channels, the right ear
// the same sum with the channels of negative degree inverted. So the spectra of the
// symmetric and of the antisymmetric channels are summed apart, and both sums return to the
// time domain through one inverse transform; the channels are transformed two at a time.
//
// Construction allocates and plans; process and reset allocate nothing.
class BinauralDecoder {
public:
    explicit BinauralDecoder(const HrirSet& hrirs);

    int channels() const { return static_cast<int>(m_channels.size()); }
    // Blocks of history the convolution keeps: ceil(response length / kBlockFrames).
    int partitions() const;

    // `soundField` holds channels() planes of kBlockFrames frames, one after another; the
    // two ears are overwritten with the block's binaural output.
    void process(const float* soundField, float* left, float* right);

    // Forgets all history: the same state as decoding silence for as long as the responses.
    void reset();

private:
    std::unique_ptr<BlockFft> m_fft;  // the convolvers' kernels were transformed by it
    std::vector<Convolver> m_channels;
    std::vector<bool> m_antisymmetric;
    AlignedBuffer m_symmetricSum;
    AlignedBuffer m_antisymmetricSum;
    AlignedBuffer m_time;  // both sums back in time, interleaved
    AlignedBuffer m_tail;  // the second halves of the previous block, interleaved
};

}  // namespace sivaro::dsp
