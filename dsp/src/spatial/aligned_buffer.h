#pragma once

#include <cstddef>
#include <memory>
#include <span>

namespace sivaro::dsp {

// Zero-initialised floats on the SIMD alignment that the FFT library plans for, so that
// every block, spectrum and delay-line slot can be handed to a transform planned on another.
// Allocated once when a processor is configured; never copied by accident.
class AlignedBuffer {
public:
    AlignedBuffer() = default;
    explicit AlignedBuffer(std::size_t size);

    AlignedBuffer(AlignedBuffer&&) noexcept = default;
    AlignedBuffer& operator=(AlignedBuffer&&) noexcept = default;

    float* data() { return m_data.get(); }
    const float* data() const { return m_data.get(); }
    std::size_t size() const { return m_size; }
    std::span<float> span() { return {m_data.get(), m_size}; }
    std::span<const float> span() const { return {m_data.get(), m_size}; }

    void clear();

private:
    struct Free {
        void operator()(float* p) const;
    };
    std::unique_ptr<float[], Free> m_data;
    std::size_t m_size = 0;
};

// Slots inside one buffer keep the alignment when their stride is a multiple of this.
inline constexpr std::size_t kAlignedFloats = 16;

constexpr std::size_t alignedStride(std::size_t floats)
{
    return (floats + kAlignedFloats - 1) / kAlignedFloats * kAlignedFloats;
}

}  // namespace sivaro::dsp
