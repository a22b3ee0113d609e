/*
 * Takes zero-filled float storage from FFTW's allocator and hands it back through fftwf_free, the
 * only release that matches it; size zero allocates nothing.
 */
#include "spatial/aligned_buffer.h"

#include <fftw3.h>

#include <algorithm>
#include <new>

namespace sivaro::dsp {

AlignedBuffer::AlignedBuffer(std::size_t size)
    : m_data(size ? fftwf_alloc_real(size) : nullptr)
    , m_size(size)
{
    if (size && !m_data)
        throw std::bad_alloc();
    clear();
}

void AlignedBuffer::clear()
{
    std::fill_n(m_data.get(), m_size, 0.0f);
}

void AlignedBuffer::Free::operator()(float* p) const
{
    fftwf_free(p);
}

}  // namespace sivaro::dsp
