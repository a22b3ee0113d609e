#include "engine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <random>
#include <thread>
#include <vector>

using sivaro::dsp::Engine;
using sivaro::dsp::Limiter;
using sivaro::dsp::Mode;
using sivaro::dsp::ReverbPreset;

// The settings change from another thread while blocks render: every block sees a valid
// mixture of old and new words, and the output stays finite and under the ceiling.
TEST(EngineThreads, SettingsChangedDuringRenderingKeepTheOutputFiniteAndBounded)
{
    Engine engine;
    ASSERT_TRUE(engine.configure(48000, 1024));
    std::atomic<bool> rendering { true };

    std::thread settings([&] {
        std::mt19937 random(1);
        std::uniform_real_distribution<float> any(-400.0f, 400.0f);
        for (int i = 0; rendering.load(); ++i) {
            engine.setMode(static_cast<Mode>(i % 4));
            engine.setBypass(i % 5 == 0);
            engine.setEqGainDb(static_cast<std::size_t>(i % 6), any(random));
            engine.setPreampDb(any(random));
            engine.setBassDb(any(random));
            engine.setEqEnabled(i % 3 != 0);
            engine.setOrbitRpm(any(random));
            engine.setOrbitRadius(any(random));
            engine.setOrbitElevationDeg(any(random));
            engine.setOrbitAzimuthDeg(any(random));
            engine.setOrbitDirection(i % 2 == 0);
            engine.setSurroundLevels(any(random), any(random), any(random), any(random), any(random));
            engine.setSurroundRoom(i % 4 - 1);
            engine.setSurroundListener(any(random), any(random));
            engine.setSurroundRotation(i % 2 == 1, any(random), i % 3 == 0);
            engine.setReverbPreset(static_cast<ReverbPreset>(i % 7));
        }
    });

    std::mt19937 random(2);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    std::vector<float> block(2 * 256);
    // The bypass fade mixes the limited signal and the dry input (at most 1 here) at equal power.
    const double bound = std::hypot(Limiter::kCeiling, 1.0);
    float loudest = 0.0f;
    bool finite = true;
    for (int n = 0; n < 400; ++n) {
        for (float& x : block)
            x = noise(random);
        engine.process(block.data(), 256);
        for (float x : block) {
            finite = finite && std::isfinite(x);
            loudest = std::max(loudest, std::fabs(x));
        }
    }
    rendering.store(false);
    settings.join();
    EXPECT_TRUE(finite);
    EXPECT_LE(loudest, bound);
}
