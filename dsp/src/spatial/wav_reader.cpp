/*
 * Walks the chunks of a WAV image held in memory, notes where the format and sample bytes lie,
 * checks them, then splits the interleaved samples into float planes. Fields are assembled byte by
 * byte, so neither host byte order nor alignment matters.
 */
#include "spatial/wav_reader.h"

#include <cstdint>
#include <cstring>
#include <string_view>

namespace sivaro::dsp {
namespace {

uint32_t readLe32(const unsigned char* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t readLe16(const unsigned char* p)
{
    return uint16_t(p[0] | p[1] << 8);
}

bool hasTag(std::span<const unsigned char> bytes, size_t at, std::string_view tag)
{
    return at + tag.size() <= bytes.size() && std::memcmp(bytes.data() + at, tag.data(), tag.size()) == 0;
}

}  // namespace

std::optional<PcmBuffer> readPcm16Wav(std::span<const unsigned char> file)
{
    if (!hasTag(file, 0, "RIFF") || !hasTag(file, 8, "WAVE"))
        return std::nullopt;

    std::span<const unsigned char> format;
    std::span<const unsigned char> data;
    for (size_t pos = 12; pos + 8 <= file.size();) {
        const size_t size = readLe32(file.data() + pos + 4);
        // The loop condition guarantees pos + 8 fits, so this subtraction cannot wrap, whereas
        // adding size to pos could where size_t has 32 bits.
        if (size > file.size() - pos - 8)
            return std::nullopt;
        const auto body = file.subspan(pos + 8, size);
        if (hasTag(file, pos, "fmt "))
            format = body;
        else if (hasTag(file, pos, "data"))
            data = body;
        // Chunks are padded to even length: a 5-byte body advances 14 bytes, header and pad
        // included.
        pos += 8 + size + (size & 1);
    }
    if (format.size() < 16 || data.empty())
        return std::nullopt;

    const int audioFormat = readLe16(format.data());
    const int channels = readLe16(format.data() + 2);
    const auto sampleRate = readLe32(format.data() + 4);
    const int bitsPerSample = readLe16(format.data() + 14);
    if (audioFormat != 1 || bitsPerSample != 16 || channels < 1 || sampleRate == 0 || sampleRate > 768000)
        return std::nullopt;

    const size_t frameBytes = size_t(channels) * 2;
    if (data.size() % frameBytes != 0)
        return std::nullopt;

    PcmBuffer pcm;
    pcm.channels = channels;
    pcm.sampleRate = int(sampleRate);
    // The chunk size is below 2^32 and a frame takes at least 2 bytes, so the count fits an int.
    pcm.frames = int(data.size() / frameBytes);
    pcm.planes.assign(size_t(channels), std::vector<float>(size_t(pcm.frames)));
    for (int f = 0; f < pcm.frames; ++f) {
        for (int c = 0; c < channels; ++c) {
            const auto raw = int16_t(readLe16(data.data() + size_t(f) * frameBytes + size_t(c) * 2));
            // The lowest sample, -32768, lands just beyond -1, at about -1.00003.
            pcm.planes[size_t(c)][size_t(f)] = float(raw) / 32767.0f;
        }
    }
    return pcm;
}

}  // namespace sivaro::dsp
