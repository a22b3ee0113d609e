#pragma once

namespace sivaro::dsp {

// The inner loops of block processing, in a portable form and, where the processor has
// them, with 256-bit vectors and fused multiply-add. Both forms compute the same values (to
// rounding); `blockKernels()` picks the fastest once. Sizes are the fixed block sizes:
// kBlockFrames frames, kFftSize-point transforms, kSpectrumBins bins.
struct BlockKernels {
    // packed[2n] = a[n], packed[2n + 1] = b[n] for one block; `b` may be null (zeros).
    void (*pack)(const float* a, const float* b, float* packed);
    // The spectra of two real signals from the complex spectrum `z` of a + ib.
    void (*separate)(const float* z, float* spectrumA, float* spectrumB);
    // The complex spectrum y = S + iA over the whole circle from the halves of S and A.
    void (*combine)(const float* spectrumS, const float* spectrumA, float* y);
    // sum += x * h over interleaved bins, h split as (re, re) and (-im, im) lanes.
    void (*multiplyAccumulate)(float* sum, const float* x, const float* real, const float* imag);
    // Overlap-add of interleaved (s, a) signals and the two ears s + a and s - a.
    void (*overlapToEars)(const float* time, float* tail, float* left, float* right);
    // out[i] += weight * in[i] for `frames` frames (any count).
    void (*scaleAccumulate)(float* out, const float* in, float weight, int frames);
    // out[i] += weight * (near[i] + fraction * (near[i - 1] - near[i])): a delay line read
    // with linear interpolation, one sample further back (near[i - 1]) at each frame.
    void (*interpolateAccumulate)(float* out, const float* near, float fraction, float weight, int frames);
    // mix[c] = sum over s of weights[s] * rows[s * kThirdOrderChannels + c]: one frame of a
    // third-order field from `sources` weighted coefficient rows.
    void (*mixRows)(const float* weights, const float* rows, int sources, float* mix);
};

const BlockKernels& blockKernels();
const BlockKernels& portableBlockKernels();
// Null when the processor lacks the vector instructions.
const BlockKernels* vectorBlockKernels();

// Floats the multiply covers: the bins rounded up to whole vectors. Spectrum buffers that
// it reads or writes hold at least this many, the rest zero.
inline constexpr int kMultiplyFloats = 520;

}  // namespace sivaro::dsp
