#include "spatial/embedded_assets.h"
#include "spatial/wav_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

using namespace sivaro::dsp;

namespace {

std::string committedLockFile()
{
    std::ifstream in(SIVARO_SOURCE_DIR "/package-lock.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// FNV-1a over the 16-bit samples as stored, a fingerprint of the exact HRIR data.
uint64_t fingerprint(std::span<const unsigned char> bytes)
{
    uint64_t hash = 1469598103934665603ull;
    for (unsigned char b : bytes) {
        hash ^= b;
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace

TEST(EmbeddedAssets, HrirSetsDecodeToTheirChannelCountsAt48kHz)
{
    struct Case { const char* name; int channels; };
    for (const Case& c : {Case{"WAV/Subject_002/SH/sh_hrir_order_1.wav", 4},
                          Case{"WAV/Subject_002/SH/sh_hrir_order_3.wav", 16}}) {
        SCOPED_TRACE(c.name);
        const auto bytes = findEmbeddedAsset(c.name);
        ASSERT_TRUE(bytes.has_value());
        const auto pcm = readPcm16Wav(*bytes);
        ASSERT_TRUE(pcm.has_value());
        EXPECT_EQ(pcm->channels, c.channels);
        EXPECT_EQ(pcm->frames, 256);
        EXPECT_EQ(pcm->sampleRate, 48000);
        // The omnidirectional response carries real energy; a zeroed asset would pass the
        // format checks above.
        float peak = 0.0f;
        for (float s : pcm->planes[0])
            peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.1f);
    }
    EXPECT_FALSE(findEmbeddedAsset("WAV/Subject_002/SH/sh_hrir_order_2.wav").has_value());
}

TEST(EmbeddedAssets, ComeFromThePackageTheLockFilePins)
{
    const std::string integrity(hrirPackageIntegrity());
    ASSERT_TRUE(integrity.starts_with("sha512-"));
    EXPECT_NE(committedLockFile().find("\"integrity\": \"" + integrity + "\""), std::string::npos);

    // Fingerprints of the joined sets as built from omnitone 1.3.0; they change only if the
    // package or the joining changes.
    EXPECT_EQ(fingerprint(*findEmbeddedAsset("WAV/Subject_002/SH/sh_hrir_order_1.wav")), 0xbc43db9cc8f124c4ull);
    EXPECT_EQ(fingerprint(*findEmbeddedAsset("WAV/Subject_002/SH/sh_hrir_order_3.wav")), 0x3283d6a4df9e45caull);
}

TEST(WavReader, RefusesWhatIsNotWhole16BitPcm)
{
    const auto valid = *findEmbeddedAsset("WAV/Subject_002/SH/sh_hrir_order_1.wav");
    EXPECT_FALSE(readPcm16Wav(valid.first(valid.size() - 3)).has_value()) << "truncated data chunk";
    EXPECT_FALSE(readPcm16Wav(valid.first(20)).has_value()) << "header only";
    std::vector<unsigned char> float32(valid.begin(), valid.end());
    float32[20] = 3;  // WAVE_FORMAT_IEEE_FLOAT
    EXPECT_FALSE(readPcm16Wav(float32).has_value());
}
