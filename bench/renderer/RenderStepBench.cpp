// The render step of the player's renderer: one call of 1024 frames at 48 kHz, per mode.
// Beside each figure: the real-time budget of the block (how many times faster than real time
// the step runs, p99 included) and a plain copy of the same frames measured in the same run.
#include "Bridge/SVRenderer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr double kRate = 48000.0;
constexpr int kFrames = 1024;
constexpr int kCalls = 2000;

using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// Median time of copying one block's interleaved frames: the floor any render step pays.
double copySeconds()
{
    std::vector<float> from(kFrames * 2, 0.25f);
    std::vector<float> to(kFrames * 2);
    std::vector<double> times(kCalls);
    for (double& t : times) {
        const auto start = Clock::now();
        std::memcpy(to.data(), from.data(), to.size() * sizeof(float));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
        t = seconds(Clock::now() - start);
    }
    std::nth_element(times.begin(), times.begin() + kCalls / 2, times.end());
    return times[kCalls / 2];
}

enum class Setting { off, orbit, surround, surroundHall, bypass };

void configureFor(sivaro::SVRenderer& renderer, Setting setting)
{
    renderer.setMode(setting == Setting::orbit ? 1 : setting == Setting::off || setting == Setting::bypass ? 0 : 2);
    renderer.setSurround(0, 0, 0, 0, 0, setting == Setting::surroundHall ? 2 : 1);
    renderer.setBypass(setting == Setting::bypass);
    renderer.configure(kRate);
    renderer.setPaused(false);
}

void renderStep(benchmark::State& state)
{
    const auto setting = Setting(state.range(0));
    sivaro::SVRenderer renderer;
    configureFor(renderer, setting);

    std::vector<float> input(kFrames * 16);
    for (size_t i = 0; i < input.size(); ++i)
        input[i] = 0.4f * float(std::sin(double(i) * 0.031));
    std::vector<float> left(kFrames);
    std::vector<float> right(kFrames);
    std::vector<double> times;
    times.reserve(1 << 20);

    for (auto _ : state) {
        if (renderer.freeFrames() >= int64_t(input.size()))
            renderer.write(input.data(), input.data(), int64_t(input.size()));
        const auto start = Clock::now();
        renderer.render(left.data(), right.data(), kFrames);
        const auto elapsed = Clock::now() - start;
        benchmark::DoNotOptimize(left.data());
        state.SetIterationTime(seconds(elapsed));
        if (times.size() < times.capacity())
            times.push_back(seconds(elapsed));
    }

    std::sort(times.begin(), times.end());
    const double p50 = times[times.size() / 2];
    const double p99 = times[std::min(times.size() - 1, times.size() * 99 / 100)];
    const double budget = kFrames / kRate;
    const double copy = copySeconds();
    state.counters["p50_us"] = p50 * 1e6;
    state.counters["p99_us"] = p99 * 1e6;
    state.counters["realtime_x_p50"] = budget / p50;
    state.counters["realtime_x_p99"] = budget / p99;
    state.counters["copy_us"] = copy * 1e6;
    state.counters["p50_vs_copy"] = p50 / copy;
}

}  // namespace

// Argument: 0 off, 1 orbit, 2 surround, 3 surround with the hall room, 4 bypass.
BENCHMARK(renderStep)->DenseRange(0, 4)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);

BENCHMARK_MAIN();
