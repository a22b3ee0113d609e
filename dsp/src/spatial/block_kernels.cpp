/*
 * Holds the inner loops of the transforms, convolution, ear output and mixing twice, as scalar
 * code and as AVX2 code, and chooses between them at run time. Each form is published as a table
 * of function pointers, and blockKernels settles on one table at its first call. The two forms
 * must stay in step, since callers of blockKernels are not told which one they get.
 */
#include "spatial/block_kernels.h"

#include "spatial/constants.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace sivaro::dsp {

// 257 bins are 514 floats, which round up to 65 vectors of 8, or 520.
static_assert(kMultiplyFloats == (2 * kSpectrumBins + 7) / 8 * 8);

namespace {

constexpr int kHalf = kFftSize / 2;

// Writes only the first kBlockFrames pairs; the zero-padding above them must already be in the
// buffer.
void packPortable(const float* a, const float* b, float* packed)
{
    for (int n = 0; n < kBlockFrames; ++n) {
        packed[2 * n] = a[n];
        packed[2 * n + 1] = b ? b[n] : 0.0f;
    }
}

// With Z = A + iB: A[k] = (Z[k] + conj Z[N-k]) / 2 and B[k] = (Z[k] - conj Z[N-k]) / 2i.
void separateBin(const float* z, float* spectrumA, float* spectrumB, int k)
{
    // The mask wraps bin 0 onto itself (512 & 511 = 0) while bin 1 maps to 511; it works because
    // kFftSize is a power of two.
    const int m = (kFftSize - k) & (kFftSize - 1);
    const float re = z[2 * k], im = z[2 * k + 1];
    const float reMirror = z[2 * m], imMirror = z[2 * m + 1];
    spectrumA[2 * k] = 0.5f * (re + reMirror);
    spectrumA[2 * k + 1] = 0.5f * (im - imMirror);
    // Dividing by 2i swaps the parts: the imaginary sum becomes B's real part, and the negated
    // real difference its imaginary part.
    spectrumB[2 * k] = 0.5f * (im + imMirror);
    spectrumB[2 * k + 1] = 0.5f * (reMirror - re);
}

void separatePortable(const float* z, float* spectrumA, float* spectrumB)
{
    for (int k = 0; k < kSpectrumBins; ++k)
        separateBin(z, spectrumA, spectrumB, k);
}

// y[k] = S[k] + iA[k]; y[N-k] = conj(S[k]) + i conj(A[k]).
void combineBin(const float* s, const float* a, float* y, int k)
{
    const float sr = s[2 * k], si = s[2 * k + 1];
    const float ar = a[2 * k], ai = a[2 * k + 1];
    y[2 * k] = sr - ai;
    y[2 * k + 1] = si + ar;
    // Bins 0 and kHalf are their own mirrors. For k = 0 the mirror write would land at index 1024,
    // past the end of the spectrum.
    if (k > 0 && k < kHalf) {
        y[2 * (kFftSize - k)] = sr + ai;
        y[2 * (kFftSize - k) + 1] = ar - si;
    }
}

void combinePortable(const float* s, const float* a, float* y)
{
    for (int k = 0; k < kSpectrumBins; ++k)
        combineBin(s, a, y, k);
}

void multiplyAccumulatePortable(float* sum, const float* x, const float* real, const float* imag)
{
    // One complex product per pass. For x = 1 + 2i and h = 3 + 4i, real holds (3, 3) and imag (-4,
    // 4), which adds 3 - 8 = -5 and 6 + 4 = 10.
    for (int j = 0; j < kMultiplyFloats; j += 2) {
        sum[j] += x[j] * real[j] + x[j + 1] * imag[j];
        sum[j + 1] += x[j + 1] * real[j + 1] + x[j] * imag[j + 1];
    }
}

void overlapToEarsPortable(const float* time, float* tail, float* left, float* right)
{
    for (int i = 0; i < kBlockFrames; ++i) {
        const float s = time[2 * i] + tail[2 * i];
        const float a = time[2 * i + 1] + tail[2 * i + 1];
        left[i] = s + a;
        right[i] = s - a;
        // The old tail has been used by now, so its slot can take this block's second half for the
        // next call.
        tail[2 * i] = time[2 * (kBlockFrames + i)];
        tail[2 * i + 1] = time[2 * (kBlockFrames + i) + 1];
    }
}

void scaleAccumulatePortable(float* out, const float* in, float weight, int frames)
{
    for (int i = 0; i < frames; ++i)
        out[i] += weight * in[i];
}

void interpolateAccumulatePortable(float* out, const float* near, float fraction, float weight, int frames)
{
    // The first pass reads near[-1], so the caller must have a valid sample before `near`. With
    // near[i] = 1, near[i - 1] = 2 and fraction 0.25 the value is 1.25.
    for (int i = 0; i < frames; ++i)
        out[i] += weight * (near[i] + fraction * (near[i - 1] - near[i]));
}

void mixRowsPortable(const float* weights, const float* rows, int sources, float* mix)
{
    for (int c = 0; c < kThirdOrderChannels; ++c)
        mix[c] = 0.0f;
    for (int s = 0; s < sources; ++s)
        for (int c = 0; c < kThirdOrderChannels; ++c)
            mix[c] += weights[s] * rows[s * kThirdOrderChannels + c];
}

// The entries are positional and must follow the member order of BlockKernels. pack and combine
// share a signature, so swapping them would still compile.
constexpr BlockKernels kPortable{packPortable,
                                 separatePortable,
                                 combinePortable,
                                 multiplyAccumulatePortable,
                                 overlapToEarsPortable,
                                 scaleAccumulatePortable,
                                 interpolateAccumulatePortable,
                                 mixRowsPortable};

#if defined(__x86_64__)
// Enables AVX2 and FMA for the marked functions alone, so the rest of the file still runs on
// processors without them. Marked functions may be called only after hasVectorUnit has returned
// true.
#define SIVARO_VECTOR __attribute__((target("avx2,fma")))

// Four complex values in reverse order.
SIVARO_VECTOR inline __m256 reversePairs(__m256 v)
{
    // Swapping the 128-bit halves turns pairs 0 1 2 3 into 2 3 0 1, and 0x4E then swaps the pairs
    // within each half to give 3 2 1 0.
    return _mm256_permute_ps(_mm256_permute2f128_ps(v, v, 0x01), 0x4E);
}

SIVARO_VECTOR void packVector(const float* a, const float* b, float* packed)
{
    for (int n = 0; n < kBlockFrames; n += 8) {
        const __m256 va = _mm256_loadu_ps(a + n);
        const __m256 vb = b ? _mm256_loadu_ps(b + n) : _mm256_setzero_ps();
        // Unpacking works within 128-bit halves: low holds frames 0, 1, 4, 5 and high holds 2, 3,
        // 6, 7. The permutes then join the lower halves into frames 0 to 3 and the upper ones into
        // 4 to 7.
        const __m256 low = _mm256_unpacklo_ps(va, vb);
        const __m256 high = _mm256_unpackhi_ps(va, vb);
        _mm256_storeu_ps(packed + 2 * n, _mm256_permute2f128_ps(low, high, 0x20));
        _mm256_storeu_ps(packed + 2 * n + 8, _mm256_permute2f128_ps(low, high, 0x31));
    }
}

// Bins 1..252 four at a time; the mirrors of k..k+3 lie at N-k-3..N-k in memory order.
constexpr int kVectorBinsEnd = 253;

SIVARO_VECTOR void separateVector(const float* z, float* spectrumA, float* spectrumB)
{
    const __m256 half = _mm256_set1_ps(0.5f);
    // The negative odd lanes turn re - reM into the reM - re that separateBin stores as B's
    // imaginary part.
    const __m256 halfAlternating = _mm256_setr_ps(0.5f, -0.5f, 0.5f, -0.5f, 0.5f, -0.5f, 0.5f, -0.5f);
    separateBin(z, spectrumA, spectrumB, 0);
    for (int k = 1; k < kVectorBinsEnd; k += 4) {
        const __m256 v = _mm256_loadu_ps(z + 2 * k);
        // For k = 1 this loads bins 508 to 511 and reverses them, so that 511 lines up with bin 1
        // and 508 with bin 4.
        const __m256 mirror = reversePairs(_mm256_loadu_ps(z + 2 * (kFftSize - k - 3)));
        const __m256 sum = _mm256_add_ps(v, mirror);    // (re + reM, im + imM)
        const __m256 diff = _mm256_sub_ps(v, mirror);   // (re - reM, im - imM)
        _mm256_storeu_ps(spectrumA + 2 * k, _mm256_mul_ps(half, _mm256_blend_ps(sum, diff, 0xAA)));
        const __m256 crossed = _mm256_permute_ps(_mm256_blend_ps(diff, sum, 0xAA), 0xB1);  // (im + imM, re - reM)
        _mm256_storeu_ps(spectrumB + 2 * k, _mm256_mul_ps(halfAlternating, crossed));
    }
    // Bins 253 to 256 remain, including the self-mirrored bin 256.
    for (int k = kVectorBinsEnd; k < kSpectrumBins; ++k)
        separateBin(z, spectrumA, spectrumB, k);
}

SIVARO_VECTOR void combineVector(const float* s, const float* a, float* y)
{
    const __m256 conjugate = _mm256_setr_ps(1.0f, -1.0f, 1.0f, -1.0f, 1.0f, -1.0f, 1.0f, -1.0f);
    combineBin(s, a, y, 0);
    for (int k = 1; k < kVectorBinsEnd; k += 4) {
        const __m256 vs = _mm256_loadu_ps(s + 2 * k);
        const __m256 swapped = _mm256_permute_ps(_mm256_loadu_ps(a + 2 * k), 0xB1);  // (ai, ar)
        _mm256_storeu_ps(y + 2 * k, _mm256_addsub_ps(vs, swapped));                  // (sr - ai, si + ar)
        const __m256 mirror = _mm256_fmadd_ps(vs, conjugate, swapped);                // (sr + ai, ar - si)
        // Reversing puts the mirrors in ascending memory order: bins 1 to 4 fill 511 down to 508.
        _mm256_storeu_ps(y + 2 * (kFftSize - k - 3), reversePairs(mirror));
    }
    for (int k = kVectorBinsEnd; k < kSpectrumBins; ++k)
        combineBin(s, a, y, k);
}

SIVARO_VECTOR void multiplyAccumulateVector(float* sum, const float* x, const float* real, const float* imag)
{
    // The last pass covers floats 512 to 519, of which only the first two belong to a bin. The
    // others are padding that all four buffers must provide.
    for (int j = 0; j < kMultiplyFloats; j += 8) {
        const __m256 v = _mm256_loadu_ps(x + j);
        const __m256 swapped = _mm256_permute_ps(v, 0xB1);  // (im, re) in every pair
        __m256 acc = _mm256_loadu_ps(sum + j);
        acc = _mm256_fmadd_ps(v, _mm256_loadu_ps(real + j), acc);
        acc = _mm256_fmadd_ps(swapped, _mm256_loadu_ps(imag + j), acc);
        _mm256_storeu_ps(sum + j, acc);
    }
}

SIVARO_VECTOR void overlapToEarsVector(const float* time, float* tail, float* left, float* right)
{
    for (int i = 0; i < kBlockFrames; i += 8) {
        // first holds four frames and second the next four. The horizontal operations return them
        // in the order 0 1 4 5 2 3 6 7, and 0xD8 swaps the middle two pairs.
        const __m256 first = _mm256_add_ps(_mm256_loadu_ps(time + 2 * i), _mm256_loadu_ps(tail + 2 * i));
        const __m256 second = _mm256_add_ps(_mm256_loadu_ps(time + 2 * i + 8), _mm256_loadu_ps(tail + 2 * i + 8));
        // Pairwise sums and differences come out lane by lane; restore frame order.
        _mm256_storeu_ps(left + i, _mm256_castpd_ps(_mm256_permute4x64_pd(
                                       _mm256_castps_pd(_mm256_hadd_ps(first, second)), 0xD8)));
        _mm256_storeu_ps(right + i, _mm256_castpd_ps(_mm256_permute4x64_pd(
                                        _mm256_castps_pd(_mm256_hsub_ps(first, second)), 0xD8)));
        _mm256_storeu_ps(tail + 2 * i, _mm256_loadu_ps(time + 2 * (kBlockFrames + i)));
        _mm256_storeu_ps(tail + 2 * i + 8, _mm256_loadu_ps(time + 2 * (kBlockFrames + i) + 8));
    }
}

SIVARO_VECTOR void scaleAccumulateVector(float* out, const float* in, float weight, int frames)
{
    const __m256 w = _mm256_set1_ps(weight);
    int i = 0;
    // With 19 frames, two vector passes take 0 to 15 and the scalar loop takes 16 to 18.
    for (; i + 8 <= frames; i += 8)
        _mm256_storeu_ps(out + i, _mm256_fmadd_ps(w, _mm256_loadu_ps(in + i), _mm256_loadu_ps(out + i)));
    for (; i < frames; ++i)
        out[i] += weight * in[i];
}

SIVARO_VECTOR void interpolateAccumulateVector(float* out, const float* near, float fraction, float weight,
                                               int frames)
{
    const __m256 f = _mm256_set1_ps(fraction);
    const __m256 w = _mm256_set1_ps(weight);
    int i = 0;
    for (; i + 8 <= frames; i += 8) {
        const __m256 here = _mm256_loadu_ps(near + i);
        // The second load starts one sample earlier, so near[-1] is read here too and the loads
        // cannot all be aligned.
        const __m256 value = _mm256_fmadd_ps(f, _mm256_sub_ps(_mm256_loadu_ps(near + i - 1), here), here);
        _mm256_storeu_ps(out + i, _mm256_fmadd_ps(w, value, _mm256_loadu_ps(out + i)));
    }
    for (; i < frames; ++i)
        out[i] += weight * (near[i] + fraction * (near[i - 1] - near[i]));
}

SIVARO_VECTOR void mixRowsVector(const float* weights, const float* rows, int sources, float* mix)
{
    static_assert(kThirdOrderChannels == 16);
    // Sixteen coefficients fill two registers, which gather all the sources before the single
    // store; with no sources the mix is written as zeros.
    __m256 low = _mm256_setzero_ps();
    __m256 high = _mm256_setzero_ps();
    for (int s = 0; s < sources; ++s) {
        const __m256 w = _mm256_broadcast_ss(weights + s);
        low = _mm256_fmadd_ps(w, _mm256_loadu_ps(rows + s * kThirdOrderChannels), low);
        high = _mm256_fmadd_ps(w, _mm256_loadu_ps(rows + s * kThirdOrderChannels + 8), high);
    }
    _mm256_storeu_ps(mix, low);
    _mm256_storeu_ps(mix + 8, high);
}

constexpr BlockKernels kVector{packVector,
                               separateVector,
                               combineVector,
                               multiplyAccumulateVector,
                               overlapToEarsVector,
                               scaleAccumulateVector,
                               interpolateAccumulateVector,
                               mixRowsVector};

bool hasVectorUnit()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}
#endif

}  // namespace

const BlockKernels& portableBlockKernels()
{
    return kPortable;
}

const BlockKernels* vectorBlockKernels()
{
#if defined(__x86_64__)
    static const bool available = hasVectorUnit();
    return available ? &kVector : nullptr;
#else
    return nullptr;
#endif
}

const BlockKernels& blockKernels()
{
    // A function-local static is initialised once, even with concurrent first calls. Both tables
    // have static storage, so the returned reference stays valid.
    static const BlockKernels& chosen = vectorBlockKernels() ? *vectorBlockKernels() : kPortable;
    return chosen;
}

}  // namespace sivaro::dsp
