/*
 * Checks the orbit renderer's binaural output against the encoding worked out by hand, and its
 * parameter handling, latency and memory use. Signals are interleaved stereo vectors, so a frame
 * index is doubled to reach its samples. Output comes one block of 256 frames late, so the tests
 * skip that block or expect zeros in it. Most tests hold the source still with zero rpm, so that
 * only the azimuth decides the direction. The renderer is configured before it gets its
 * parameters, then fed one frame at a time.
 */
#include "AllocationGuard.h"
#include "orbit_renderer.h"
#include "spatial/constants.h"
#include "spatial/hrir_set.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

using namespace sivaro::dsp;
using sivaro::test::AllocationGuard;

namespace {

// Interleaved stereo.
using Stereo = std::vector<float>;

// The same seed gives the same signal, so two renderers can be compared on equal input.
Stereo noise(int frames, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> uniform(-0.5f, 0.5f);
    Stereo signal(static_cast<std::size_t>(2 * frames));
    for (float& sample : signal)
        sample = uniform(random);
    return signal;
}

// Frame by frame, in place, as the engine drives it.
Stereo render(OrbitRenderer& renderer, Stereo signal)
{
    for (std::size_t i = 0; i < signal.size(); i += 2)
        renderer.process(&signal[i], &signal[i], 1);
    return signal;
}

// Uses EXPECT_TRUE because the ASSERT macros return without a value and cannot stand in a function
// that returns one.
std::unique_ptr<OrbitRenderer> configured(OrbitParameters parameters, double rate = 48000.0)
{
    auto renderer = std::make_unique<OrbitRenderer>();
    EXPECT_TRUE(renderer->configure(rate, kBlockFrames));
    renderer->setParameters(parameters);
    return renderer;
}

// Sums the squares of one channel, 0 for left and 1 for right, from the given frame on. Channel 1
// from frame 256 starts at index 513.
double energy(const Stereo& signal, int channel, std::size_t fromFrame)
{
    double sum = 0.0;
    for (std::size_t i = 2 * fromFrame + static_cast<std::size_t>(channel); i < signal.size(); i += 2)
        sum += static_cast<double>(signal[i]) * signal[i];
    return sum;
}

OrbitParameters resting(float azimuthDeg)
{
    OrbitParameters p;
    p.rpm = 0.0f;
    p.azimuthDeg = azimuthDeg;
    return p;
}

}  // namespace

TEST(OrbitRenderer, ConfiguresOnlyTheFourRatesInBlocksOf256)
{
    struct Case {
        double rate;
        int block;
        bool accepted;
    };
    // Rate and block size must both match exactly: 48000.5 is refused rather than rounded, and 512
    // is refused even at a valid rate. The latency reads 256 after a refusal too.
    for (const Case& c : {Case{44100, 256, true}, Case{48000, 256, true}, Case{88200, 256, true},
                          Case{96000, 256, true}, Case{48000, 512, false}, Case{32000, 256, false},
                          Case{48000.5, 256, false}}) {
        OrbitRenderer renderer;
        EXPECT_EQ(renderer.configure(c.rate, c.block), c.accepted) << c.rate << " " << c.block;
        EXPECT_EQ(renderer.latencyFrames(), 256);
    }
}

TEST(OrbitRenderer, RendersAnImpulseAsTheTurnedEncodingExactlyOneBlockLater)
{
    // A left impulse encodes as W 0.5, Y 0.25, X 0.433. Turned to azimuth phi (already on
    // the first block: no sweep from straight ahead), X' = X cos phi + Y sin phi and
    // Y' = Y cos phi - X sin phi; each ear hears the responses weighted so, the right ear
    // with the antisymmetric Y inverted.
    const auto hrirs = HrirSet::load(1, 48000);
    ASSERT_TRUE(hrirs);
    for (float azimuthDeg : {0.0f, 90.0f, -30.0f}) {
        auto renderer = configured(resting(azimuthDeg));
        Stereo input(2 * 1024, 0.0f);
        input[0] = 1.0f;
        const Stereo output = render(*renderer, input);

        const double phi = azimuthDeg * std::numbers::pi / 180.0;
        // At 90 degrees the turn gives X' = 0.25 and Y' = -0.433, so the antisymmetric part is
        // subtracted from the left ear and added to the right.
        const double w = 0.5, y = 0.25, x = 0.8660254037844386 * 0.5;
        const double turnedX = x * std::cos(phi) + y * std::sin(phi);
        const double turnedY = y * std::cos(phi) - x * std::sin(phi);
        for (int n = 0; n < 256; ++n)
            ASSERT_EQ(output[static_cast<std::size_t>(2 * n)], 0.0f) << n;
        // Response channels 0, 1 and 3 belong to W, Y and X. The input holds 1024 frames, so the
        // responses may be at most 768 frames long for the shifted index to stay inside the
        // output.
        for (int n = 0; n < hrirs->frames(); ++n) {
            const std::size_t k = static_cast<std::size_t>(n);
            const double symmetric = w * hrirs->channel(0)[k] + turnedX * hrirs->channel(3)[k];
            const double antisymmetric = turnedY * hrirs->channel(1)[k];
            ASSERT_NEAR(output[2 * (256 + k)], symmetric + antisymmetric, 1e-5) << azimuthDeg << " " << n;
            ASSERT_NEAR(output[2 * (256 + k) + 1], symmetric - antisymmetric, 1e-5) << azimuthDeg << " " << n;
        }
    }
}

TEST(OrbitRenderer, IsSilentForTheFirstBlockAfterConfigureAndAfterReset)
{
    auto renderer = configured(OrbitParameters{});
    const Stereo input = noise(2048, 3);
    Stereo output = render(*renderer, input);
    // 512 samples are the 256 frames of latency. The energy check after it makes sure the renderer
    // is not simply silent throughout.
    EXPECT_EQ(Stereo(output.begin(), output.begin() + 512), Stereo(512, 0.0f));
    EXPECT_GT(energy(output, 0, 256), 0.0);

    // The first render leaves a tail and a partly used history behind. Without a full reset they
    // would sound in the block that must be silent.
    renderer->reset();
    output = render(*renderer, input);
    EXPECT_EQ(Stereo(output.begin(), output.begin() + 512), Stereo(512, 0.0f));
    EXPECT_GT(energy(output, 0, 256), 0.0);
}

TEST(OrbitRenderer, PutsAPositiveAzimuthOnTheListenersRight)
{
    struct Case {
        float azimuthDeg;
        bool rightLouder;
    };
    // A 3 dB difference in energy means one ear gets about twice the energy of the other, well
    // beyond chance in a second of noise.
    for (const Case& c : {Case{90.0f, true}, Case{-90.0f, false}, Case{45.0f, true}}) {
        auto renderer = configured(resting(c.azimuthDeg));
        const Stereo output = render(*renderer, noise(48000, 5));
        const double ratioDb = 10.0 * std::log10(energy(output, 1, 256) / energy(output, 0, 256));
        if (c.rightLouder)
            EXPECT_GT(ratioDb, 3.0) << c.azimuthDeg;
        else
            EXPECT_LT(ratioDb, -3.0) << c.azimuthDeg;
    }
}

TEST(OrbitRenderer, StartsAtTheAzimuthAndGlidesToANewOneWithATenthOfASecondConstant)
{
    auto renderer = configured(resting(90.0f));
    // A single frame is enough, since the first azimuth is taken at once instead of being glided
    // to from zero.
    render(*renderer, Stereo(2, 0.0f));
    EXPECT_DOUBLE_EQ(renderer->phase(), std::numbers::pi / 2);

    renderer->setParameters(resting(0.0f));
    // 4800 frames are one time constant, so the phase falls from 1.571 to about 0.578. The further
    // second is ten more constants and leaves about 0.00003, within the last tolerance.
    render(*renderer, Stereo(2 * 4800, 0.0f));
    EXPECT_NEAR(renderer->phase(), std::numbers::pi / 2 * std::exp(-1.0), 1e-3);
    render(*renderer, Stereo(2 * 48000, 0.0f));
    EXPECT_NEAR(renderer->phase(), 0.0, 1e-4);
}

// The ears of a field without side component differ only by rounding (far below -120 dB).
TEST(OrbitRenderer, GivesAMonoSignalNoSideComponentAndMirrorsSwappedChannels)
{
    constexpr float rounding = 1e-6f;
    Stereo mono = noise(2048, 9);
    for (std::size_t i = 0; i < mono.size(); i += 2)
        mono[i + 1] = mono[i];
    auto centred = configured(resting(0.0f));
    const Stereo out = render(*centred, mono);
    for (std::size_t i = 0; i < out.size(); i += 2)
        ASSERT_NEAR(out[i], out[i + 1], rounding) << i;

    // Swapping left and right only flips the sign of the side component. With the source straight
    // ahead, that must swap the ears.
    const Stereo input = noise(2048, 11);
    Stereo swapped = input;
    for (std::size_t i = 0; i < swapped.size(); i += 2)
        std::swap(swapped[i], swapped[i + 1]);
    auto a = configured(resting(0.0f));
    auto b = configured(resting(0.0f));
    const Stereo outA = render(*a, input);
    const Stereo outB = render(*b, swapped);
    for (std::size_t i = 0; i < outA.size(); i += 2) {
        ASSERT_NEAR(outA[i], outB[i + 1], rounding) << i;
        ASSERT_NEAR(outA[i + 1], outB[i], rounding) << i;
    }
}

TEST(OrbitRenderer, LimitsTheGainOfTheNearestRadius)
{
    OrbitParameters near = resting(30.0f);
    near.radius = 0.1f;
    auto a = configured(resting(30.0f));
    auto b = configured(near);
    EXPECT_EQ(b->parameters().radius, 0.5f);
    const Stereo input = noise(1024, 13);
    const Stereo outA = render(*a, input);
    const Stereo outB = render(*b, input);
    // The factor 1.99526 is 6 dB, slightly less than the 2 that an inverse distance law gives at
    // radius 0.5. The loop starts after the silent block, and its odd step visits both ears.
    for (std::size_t i = 512; i < outA.size(); i += 37)
        EXPECT_NEAR(outB[i], 1.99526231496888 * outA[i], 1e-5) << i;
}

TEST(OrbitRenderer, ClampsItsParameters)
{
    OrbitRenderer renderer;
    // The azimuth wraps instead of clamping: 270 becomes -90 and -190 becomes 170. Values that are
    // not finite fall back to 1 for the radius and 0 for the others, so an infinite rpm stops the
    // orbit rather than giving the maximum of 24.
    renderer.setParameters({-3.0f, NAN, 120.0f, 270.0f, false});
    EXPECT_EQ(renderer.parameters(), (OrbitParameters{0.0f, 1.0f, 90.0f, -90.0f, false}));
    renderer.setParameters({INFINITY, 9.0f, NAN, NAN, true});
    EXPECT_EQ(renderer.parameters(), (OrbitParameters{0.0f, 5.0f, 0.0f, 0.0f, true}));
    renderer.setParameters({30.0f, 0.2f, -100.0f, -190.0f, true});
    EXPECT_EQ(renderer.parameters(), (OrbitParameters{24.0f, 0.5f, -90.0f, 170.0f, true}));
}

TEST(OrbitRenderer, AllocatesNothingWhileRenderingOrResetting)
{
    if (!AllocationGuard::available())
        GTEST_SKIP() << "the sanitizer runtime owns the allocator";
    OrbitParameters moving;
    moving.rpm = 24.0f;
    moving.elevationDeg = 30.0f;
    auto renderer = configured(moving, 96000.0);
    Stereo signal = noise(4096, 17);
    // Created after the renderer and the signal, so that their own allocations are not counted.
    AllocationGuard guard;
    for (std::size_t i = 0; i < signal.size(); i += 2)
        renderer->process(&signal[i], &signal[i], 1);
    renderer->reset();
    renderer->setParameters(resting(45.0f));
    // One call of 2048 frames spans eight blocks, where the loop above passed single frames. It
    // also runs right after a reset and a parameter change.
    renderer->process(signal.data(), signal.data(), 2048);
    EXPECT_EQ(guard.allocations(), 0);
}
