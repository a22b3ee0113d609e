#pragma once

namespace sivaro::dsp {

// Every binaural path works on blocks of this many frames: the renderers buffer one block,
// which is also their latency, and the convolution partitions have this length.
inline constexpr int kBlockFrames = 256;

// The real transform that turns a zero-padded block into a linear convolution.
inline constexpr int kFftSize = 2 * kBlockFrames;
inline constexpr int kSpectrumBins = kFftSize / 2 + 1;

inline constexpr int kStereoChannels = 2;
inline constexpr int kFirstOrderChannels = 4;   // W, Y, Z, X (ACN order, SN3D)
inline constexpr int kThirdOrderChannels = 16;  // ACN 0..15, SN3D

// The impulse responses were measured at this rate; others are resampled from it.
inline constexpr int kHrirSourceRate = 48000;

// The working rates the binaural renderers accept, nothing in between.
inline constexpr bool isSupportedRate(double sampleRate)
{
    return sampleRate == 44100.0 || sampleRate == 48000.0 || sampleRate == 88200.0
        || sampleRate == 96000.0;
}

}  // namespace sivaro::dsp
