/*
 * Loads the impulse responses for one ambisonic order from an embedded 16-bit WAV and resamples
 * them when the working rate is not the source rate. An unsupported order or rate, a missing asset
 * or an unexpected format gives nullopt, never a partial set.
 */
#include "spatial/hrir_set.h"

#include "spatial/constants.h"
#include "spatial/embedded_assets.h"
#include "spatial/resampler.h"
#include "spatial/wav_reader.h"

#include <cmath>
#include <string_view>

namespace sivaro::dsp {

namespace {

std::optional<std::string_view> assetName(int order)
{
    switch (order) {
    case 1:
        return "WAV/Subject_002/SH/sh_hrir_order_1.wav";
    case 3:
        return "WAV/Subject_002/SH/sh_hrir_order_3.wav";
    default:
        return std::nullopt;
    }
}

}  // namespace

std::optional<HrirSet> HrirSet::load(int order, int sampleRate)
{
    const auto name = assetName(order);
    if (!name || !isSupportedRate(sampleRate))
        return std::nullopt;
    const auto file = findEmbeddedAsset(*name);
    if (!file)
        return std::nullopt;
    auto pcm = readPcm16Wav(*file);
    // Order 1 needs 4 channels and order 3 needs 16.
    const int channels = (order + 1) * (order + 1);
    if (!pcm || pcm->channels != channels || pcm->sampleRate != kHrirSourceRate || pcm->frames == 0)
        return std::nullopt;
    if (sampleRate == kHrirSourceRate)
        return HrirSet(std::move(pcm->planes));

    const Resampler resampler(kHrirSourceRate, sampleRate);
    // Convolution sums over more taps at a higher rate, so each tap shrinks to hold the gain:
    // 48000 / 96000 scales by 0.5.
    const float scale = static_cast<float>(static_cast<double>(kHrirSourceRate) / sampleRate);
    std::vector<std::vector<float>> responses;
    responses.reserve(static_cast<std::size_t>(channels));
    for (const auto& plane : pcm->planes) {
        auto resampled = resampler.process(plane);
        for (float& sample : resampled)
            sample *= scale;
        responses.push_back(std::move(resampled));
    }
    return HrirSet(std::move(responses));
}

HrirSet::HrirSet(std::vector<std::vector<float>> responses)
    : m_responses(std::move(responses))
{
}

bool HrirSet::isAntisymmetric(int acn)
{
    // Channel 5 gives 2 after truncation and 5 - 6 = -1, so it is antisymmetric; channel 6 gives 0
    // and is not.
    const int degree = static_cast<int>(std::sqrt(static_cast<double>(acn)));
    return acn - degree * (degree + 1) < 0;
}

}  // namespace sivaro::dsp
