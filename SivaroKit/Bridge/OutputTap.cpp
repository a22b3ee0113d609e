/*
 * Keeps a circular history of mono samples: append() stores a chunk and then publishes the new end
 * position, and readLatest() copies the window that ends there.
 */
#include "Bridge/OutputTap.h"

namespace sivaro {

OutputTap::OutputTap()
{
    for (auto& sample : m_samples)
        sample.store(0.0f, std::memory_order_relaxed);
}

void OutputTap::append(const float* samples, int count)
{
    const int64_t start = m_position.load(std::memory_order_relaxed);
    for (int i = 0; i < count; ++i)
        m_samples[size_t((start + i) % kCapacity)].store(samples[i], std::memory_order_relaxed);
    m_position.store(start + count, std::memory_order_release);
}

void OutputTap::readLatest(float* dst, int64_t count) const
{
    const int64_t end = m_position.load(std::memory_order_acquire);
    const int64_t oldest = end - kCapacity;
    for (int64_t j = 0; j < count; ++j) {
        // With end = 100 and count = 256, j = 0 asks for position -156 and reads 0, while j = 156
        // reaches position 0, the first real sample.
        const int64_t position = end - count + j;
        dst[j] = position < 0 || position < oldest ? 0.0f
                                                   : m_samples[size_t(position % kCapacity)].load(std::memory_order_relaxed);
    }
}

}  // namespace sivaro
