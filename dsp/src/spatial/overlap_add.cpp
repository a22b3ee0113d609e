/*
 * Splits each inverse transform into an output block and a stored tail, so blocks must arrive in
 * stream order and reset starts a new stream.
 */
#include "spatial/overlap_add.h"

namespace sivaro::dsp {

OverlapAdd::OverlapAdd()
    : m_time(kFftSize)
    , m_tail(kBlockFrames)
{
}

void OverlapAdd::finish(const RealFft& fft, float* spectrum, float* out)
{
    fft.inverse(spectrum, m_time.data());
    const float* time = m_time.data();
    float* tail = m_tail.data();
    for (int i = 0; i < kBlockFrames; ++i) {
        out[i] = time[i] + tail[i];
        tail[i] = time[kBlockFrames + i];
    }
}

void OverlapAdd::reset()
{
    m_tail.clear();
}

}  // namespace sivaro::dsp
