#pragma once

#include "StudioModel.h"
#include "TestRoute.h"

#include "Audio/PlayerPlayback.h"
#include "Bridge/SVRenderer.h"
#include "Platform/OfflineOutput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

// What a renderer's chain makes of a steady sine, measured as the player feeds it: blocks of
// decoded frames written into its ring and rendered out again.
namespace RendererProbe {

struct Ears {
    double left;
    double right;
};

// The real player over the offline output, for a StudioModel: its renderer is the whole signal
// chain. `playback` points at it once the model has made it.
inline StudioModel::PlayerFactory realPlayer(sivaro::PlayerPlayback*& playback)
{
    return [&playback] {
        auto owned = std::make_unique<sivaro::PlayerPlayback>(
            std::make_unique<sivaro::test::TestRoute>(), std::make_unique<sivaro::OfflineOutput>());
        playback = owned.get();
        return owned;
    };
}

inline double decibels(double ratio) { return 20 * std::log10(ratio); }

// Plays one second of a sine of `amplitude` (the same in both channels) through a renderer
// configured for `rate`, and returns the RMS level of each ear over whole periods at the end,
// once the chain has settled on its parameters.
inline Ears sine(sivaro::SVRenderer& renderer, double hz, double amplitude, int rate = 48000)
{
    constexpr int kBlock = 1024;
    const int blocks = rate / kBlock + 1;
    const double period = rate / hz;
    const auto measured = static_cast<std::size_t>(std::lround(std::round(rate / 4.0 / period) * period));
    std::vector<float> tone(kBlock);
    std::vector<float> outLeft(kBlock);
    std::vector<float> outRight(kBlock);
    std::vector<float> left;
    std::vector<float> right;
    for (int block = 0; block < blocks; ++block) {
        for (int i = 0; i < kBlock; ++i)
            tone[std::size_t(i)] = float(amplitude * std::sin(2 * std::numbers::pi * hz * (block * kBlock + i) / rate));
        EXPECT_EQ(renderer.write(tone.data(), tone.data(), kBlock), kBlock);
        renderer.render(outLeft.data(), outRight.data(), kBlock);
        left.insert(left.end(), outLeft.begin(), outLeft.end());
        right.insert(right.end(), outRight.begin(), outRight.end());
    }
    const auto rms = [measured](const std::vector<float>& samples) {
        double sum = 0;
        for (std::size_t i = samples.size() - measured; i < samples.size(); ++i)
            sum += double(samples[i]) * samples[i];
        return std::sqrt(sum / double(measured));
    };
    return {rms(left), rms(right)};
}

} // namespace RendererProbe
