#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace sivaro::dsp {

// A file compiled into the library at build time, so that it cannot go missing at run time.
struct EmbeddedAsset {
    std::string_view name;
    std::span<const unsigned char> bytes;
};

// Every embedded asset: the HRIR sets "WAV/Subject_002/SH/sh_hrir_order_1.wav" (4 channels)
// and "WAV/Subject_002/SH/sh_hrir_order_3.wav" (16 channels).
std::span<const EmbeddedAsset> embeddedAssets();

std::optional<std::span<const unsigned char>> findEmbeddedAsset(std::string_view name);

// The lock-file integrity (sha512) of the npm package the HRIRs were taken from.
std::string_view hrirPackageIntegrity();

}  // namespace sivaro::dsp
