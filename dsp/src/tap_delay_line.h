#pragma once

#include "spatial/block_kernels.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <vector>

namespace sivaro::dsp {

// A delay line read at any number of taps, whole or fractional, "k frames ago" counting the
// sample just written as 0. Its length is rounded up to a power of two so that wrapping is a
// mask; sized once when the owner is configured.
class TapDelayLine {
public:
    // A fractional delay split once into its whole frames and the fraction between them.
    struct Tap {
        std::size_t whole = 0;
        float fraction = 0.0f;

        static Tap at(float framesAgo)
        {
            const auto whole = static_cast<std::size_t>(framesAgo);
            return {whole, framesAgo - static_cast<float>(whole)};
        }
    };

    TapDelayLine() = default;
    // Holds at least `frames` samples: taps up to frames - 2 may be read with interpolation.
    explicit TapDelayLine(std::size_t frames)
        : m_samples(std::bit_ceil(frames), 0.0f)
        , m_mask(m_samples.size() - 1)
    {
    }

    void write(float sample)
    {
        m_write = (m_write + 1) & m_mask;
        m_samples[m_write] = sample;
    }

    float read(std::size_t framesAgo) const { return m_samples[(m_write - framesAgo) & m_mask]; }

    // Linear interpolation between the two samples around a fractional delay.
    float read(Tap tap) const
    {
        const float near = read(tap.whole);
        return near + tap.fraction * (read(tap.whole + 1) - near);
    }
    float read(float framesAgo) const { return read(Tap::at(framesAgo)); }

    // For each of the last `frames` samples written, adds `weight` times the line read at
    // `tap` as seen from that sample (the oldest first), as read() would have then.
    void readRun(Tap tap, float weight, int frames, float* out) const
    {
        const std::size_t count = static_cast<std::size_t>(frames);
        const std::size_t first = (m_write + 1 - count - tap.whole) & m_mask;
        // Nearly always the run and the sample before it lie in one piece of the buffer.
        if (first >= 1 && first + count <= m_samples.size()) {
            blockKernels().interpolateAccumulate(out, m_samples.data() + first, tap.fraction, weight, frames);
            return;
        }
        for (std::size_t i = 0; i < count; ++i) {
            const float near = m_samples[(first + i) & m_mask];
            const float far = m_samples[(first + i - 1) & m_mask];
            out[i] += weight * (near + tap.fraction * (far - near));
        }
    }

    void clear()
    {
        std::fill(m_samples.begin(), m_samples.end(), 0.0f);
        m_write = 0;
    }

private:
    std::vector<float> m_samples;
    std::size_t m_mask = 0;
    std::size_t m_write = 0;
};

}  // namespace sivaro::dsp
