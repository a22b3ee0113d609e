#include "AllocationGuard.h"
#include "spatial/constants.h"
#include "surround_renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

using namespace sivaro::dsp;
using sivaro::test::AllocationGuard;

namespace {

using Stereo = std::vector<float>;

enum Speaker { C, FL, FR, SL, SR, RL, RR, LFE };

Stereo noise(int frames, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> uniform(-0.5f, 0.5f);
    Stereo signal(static_cast<std::size_t>(2 * frames));
    for (float& sample : signal)
        sample = uniform(random);
    return signal;
}

Stereo render(SurroundRenderer& renderer, const Stereo& input)
{
    Stereo output(input.size());
    for (std::size_t i = 0; i < input.size(); i += 2)
        renderer.processFrame(input[i], input[i + 1], 0.0f, 0.0f, output[i], output[i + 1]);
    return output;
}

void run(SurroundRenderer& renderer, int frames)
{
    float l = 0.0f, r = 0.0f;
    for (int i = 0; i < frames; ++i)
        renderer.processFrame(0.0f, 0.0f, 0.0f, 0.0f, l, r);
}

std::unique_ptr<SurroundRenderer> configured(double rate = 48000.0)
{
    auto renderer = std::make_unique<SurroundRenderer>();
    EXPECT_TRUE(renderer->configure(rate));
    return renderer;
}

double energy(const Stereo& signal, int channel, std::size_t fromFrame)
{
    double sum = 0.0;
    for (std::size_t i = 2 * fromFrame + static_cast<std::size_t>(channel); i < signal.size(); i += 2)
        sum += static_cast<double>(signal[i]) * signal[i];
    return sum;
}

SurroundParameters listenerAt(float x, float y)
{
    SurroundParameters p;
    p.listenerX = x;
    p.listenerY = y;
    return p;
}

}  // namespace

TEST(SurroundRenderer, PassesTheInputThroughUntilConfigured)
{
    SurroundRenderer renderer;
    float l = 0.0f, r = 0.0f;
    renderer.processFrame(0.3f, -0.2f, 0.0f, 0.0f, l, r);
    EXPECT_EQ(l, 0.3f);
    EXPECT_EQ(r, -0.2f);
}

TEST(SurroundRenderer, ConfiguresOnlyTheFourRates)
{
    for (double rate : {44100.0, 48000.0, 88200.0, 96000.0})
        EXPECT_TRUE(SurroundRenderer().configure(rate)) << rate;
    for (double rate : {22050.0, 0.0, 48001.0, static_cast<double>(NAN)})
        EXPECT_FALSE(SurroundRenderer().configure(rate)) << rate;
}

TEST(SurroundRenderer, IsSilentForTheFirstBlockAfterConfigureAndAfterReset)
{
    auto renderer = configured();
    const Stereo input = noise(2048, 3);
    Stereo output = render(*renderer, input);
    EXPECT_EQ(Stereo(output.begin(), output.begin() + 512), Stereo(512, 0.0f));
    EXPECT_GT(energy(output, 0, 256), 0.0);

    renderer->reset();
    output = render(*renderer, input);
    EXPECT_EQ(Stereo(output.begin(), output.begin() + 512), Stereo(512, 0.0f));
    EXPECT_GT(energy(output, 0, 256), 0.0);
}

TEST(SurroundRenderer, AllocatesNothingWhileRenderingOrResetting)
{
    if (!AllocationGuard::available())
        GTEST_SKIP() << "the sanitizer runtime owns the allocator";
    auto renderer = configured(96000.0);
    const Stereo input = noise(4096, 5);
    Stereo output(input.size());
    SurroundParameters moving = listenerAt(0.5f, -0.5f);
    moving.rotate = true;
    moving.rotationRpm = 12.0f;
    moving.room = 2;
    AllocationGuard guard;
    renderer->setParameters(moving);
    for (std::size_t i = 0; i < input.size(); i += 2)
        renderer->processFrame(input[i], input[i + 1], 0.0f, 0.0f, output[i], output[i + 1]);
    renderer->reset();
    run(*renderer, 1000);
    EXPECT_EQ(guard.allocations(), 0);
}
