#include "spatial/real_fft.h"

#include "spatial/aligned_buffer.h"

#include <mutex>
#include <new>

namespace sivaro::dsp {

namespace {

// The planner keeps process-wide state and is not re-entrant; renderers are configured from
// more than one owner, so planning and destroying plans are serialised here. Only configure
// paths take this lock, never the audio thread.
std::mutex& plannerMutex()
{
    static std::mutex mutex;
    return mutex;
}

fftwf_complex* asComplex(float* p)
{
    return reinterpret_cast<fftwf_complex*>(p);
}

}  // namespace

RealFft::RealFft()
{
    AlignedBuffer time(kFftSize);
    AlignedBuffer spectrum(2 * kSpectrumBins);
    std::lock_guard lock(plannerMutex());
    // Measuring costs a few milliseconds once per process; later plans reuse its wisdom.
    const unsigned flags = FFTW_MEASURE;
    m_forward = fftwf_plan_dft_r2c_1d(kFftSize, time.data(), asComplex(spectrum.data()), flags);
    m_inverse = fftwf_plan_dft_c2r_1d(kFftSize, asComplex(spectrum.data()), time.data(),
                                      flags | FFTW_DESTROY_INPUT);
    if (!m_forward || !m_inverse) {
        if (m_forward)
            fftwf_destroy_plan(m_forward);
        if (m_inverse)
            fftwf_destroy_plan(m_inverse);
        throw std::bad_alloc();
    }
}

RealFft::~RealFft()
{
    std::lock_guard lock(plannerMutex());
    fftwf_destroy_plan(m_forward);
    fftwf_destroy_plan(m_inverse);
}

void RealFft::forward(float* time, float* spectrum) const
{
    fftwf_execute_dft_r2c(m_forward, time, asComplex(spectrum));
}

void RealFft::inverse(float* spectrum, float* time) const
{
    fftwf_execute_dft_c2r(m_inverse, asComplex(spectrum), time);
}

}  // namespace sivaro::dsp
