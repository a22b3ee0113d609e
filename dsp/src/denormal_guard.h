#pragma once

#if defined(__x86_64__) || defined(__i386__)
#include <xmmintrin.h>
#endif

namespace sivaro::dsp {

// Makes the floating-point unit flush denormal results and operands to zero for the lifetime of
// the guard, restoring the previous mode afterwards. Decaying filter, reverb and convolution
// tails otherwise pass through the denormal range, where every operation costs a hundred
// times more and a quiet passage can overrun the audio deadline.
//
// Threading: affects only the calling thread; cheap enough to arm once per audio block.
class DenormalGuard {
public:
    DenormalGuard()
    {
#if defined(__x86_64__) || defined(__i386__)
        m_saved = _mm_getcsr();
        _mm_setcsr(m_saved | kFlushToZero | kDenormalsAreZero);
#elif defined(__aarch64__)
        __asm__ __volatile__("mrs %0, fpcr" : "=r"(m_saved));
        const unsigned long flushing = m_saved | kFlushToZero;
        __asm__ __volatile__("msr fpcr, %0" : : "r"(flushing));
#endif
    }

    ~DenormalGuard()
    {
#if defined(__x86_64__) || defined(__i386__)
        _mm_setcsr(m_saved);
#elif defined(__aarch64__)
        __asm__ __volatile__("msr fpcr, %0" : : "r"(m_saved));
#endif
    }

    DenormalGuard(const DenormalGuard&) = delete;
    DenormalGuard& operator=(const DenormalGuard&) = delete;

private:
#if defined(__x86_64__) || defined(__i386__)
    static constexpr unsigned kFlushToZero = 0x8000;
    static constexpr unsigned kDenormalsAreZero = 0x0040;
    unsigned m_saved = 0;
#elif defined(__aarch64__)
    static constexpr unsigned long kFlushToZero = 1ul << 24;
    unsigned long m_saved = 0;
#endif
};

} // namespace sivaro::dsp
