#pragma once

#include <optional>
#include <span>
#include <vector>

namespace sivaro::dsp {

// Planar float samples read from a 16-bit PCM WAV file.
struct PcmBuffer {
    int channels = 0;
    int sampleRate = 0;
    int frames = 0;
    std::vector<std::vector<float>> planes;  // one per channel, `frames` samples each
};

// Reads a RIFF/WAVE file of 16-bit integer PCM, scaling samples by 1/32767 so that full
// scale maps to +-1 as the HRIR sets were authored. Anything else, or a truncated file,
// yields nothing.
std::optional<PcmBuffer> readPcm16Wav(std::span<const unsigned char> file);

}  // namespace sivaro::dsp
