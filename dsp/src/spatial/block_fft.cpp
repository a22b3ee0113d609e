#include "spatial/block_fft.h"

#include "spatial/block_kernels.h"

#include <algorithm>
#include <mutex>
#include <new>

namespace sivaro::dsp {

namespace {

// The planner keeps process-wide state and is not re-entrant, and renderers are configured
// by more than one owner: planning and destroying plans are serialised. Configure paths
// only; the audio thread never plans.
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

BlockFft::BlockFft()
    : m_packed(2 * kFftSize)
    , m_spectrum(2 * kFftSize)
{
    std::lock_guard lock(plannerMutex());
    // Estimating plans in a millisecond; measuring takes a tenth of a second for no faster plan.
    m_forward = fftwf_plan_dft_1d(kFftSize, asComplex(m_packed.data()), asComplex(m_spectrum.data()),
                                  FFTW_FORWARD, FFTW_ESTIMATE);
    m_inverse = fftwf_plan_dft_1d(kFftSize, asComplex(m_spectrum.data()), asComplex(m_packed.data()),
                                  FFTW_BACKWARD, FFTW_ESTIMATE);
    if (!m_forward || !m_inverse) {
        if (m_forward)
            fftwf_destroy_plan(m_forward);
        if (m_inverse)
            fftwf_destroy_plan(m_inverse);
        throw std::bad_alloc();
    }
}

BlockFft::~BlockFft()
{
    std::lock_guard lock(plannerMutex());
    fftwf_destroy_plan(m_forward);
    fftwf_destroy_plan(m_inverse);
}

void BlockFft::forward(const float* a, const float* b, float* spectrumA, float* spectrumB)
{
    const BlockKernels& kernels = blockKernels();
    kernels.pack(a, b, m_packed.data());
    fftwf_execute(m_forward);
    if (b)
        kernels.separate(m_spectrum.data(), spectrumA, spectrumB);
    else  // a real input's spectrum is conjugate-symmetric: its lower half is all of it
        std::copy_n(m_spectrum.data(), 2 * kSpectrumBins, spectrumA);
}

void BlockFft::inverse(const float* spectrumFirst, const float* spectrumSecond, float* time)
{
    // The inverse of S + iA is s + ia: both real signals from one transform.
    blockKernels().combine(spectrumFirst, spectrumSecond, m_spectrum.data());
    fftwf_execute_dft(m_inverse, asComplex(m_spectrum.data()), asComplex(time));
}

}  // namespace sivaro::dsp
