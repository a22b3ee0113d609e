// Cost of the signal chain per 256-frame block at every working rate and in every mode, set
// beside two references measured in the same run: the real-time budget of a block (their
// ratio is the real-time factor) and a plain cascade of six biquads per channel, the work of
// a bare equalizer.
#include "biquad.h"
#include "denormal_guard.h"
#include "engine.h"
#include "spatial/constants.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

using sivaro::dsp::Biquad;
using sivaro::dsp::DenormalGuard;
using sivaro::dsp::Engine;
using sivaro::dsp::kBlockFrames;
using sivaro::dsp::Mode;

namespace {

// Used both to register the benchmarks and to look up their results, so the two stay in step.
constexpr std::array<int, 4> kRates { 44100, 48000, 88200, 96000 };

// What is measured beside the references.
enum class Scenario { off, offWithReverb, orbit, surroundWithReverb, surroundGliding };

// The text becomes part of the benchmark's name, and printSummary() finds results by that name,
// one of them through a literal string. Change a label here and that literal must follow.
const char* scenarioName(Scenario scenario)
{
    switch (scenario) {
    case Scenario::off:
        return "off";
    case Scenario::offWithReverb:
        return "off+reverb";
    case Scenario::orbit:
        return "orbit";
    case Scenario::surroundWithReverb:
        return "surround+reverb";
    case Scenario::surroundGliding:
        return "surround gliding";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

// Interleaved stereo, hence two samples per frame. The fixed seed gives every run of a build the
// same input.
std::vector<float> noiseBlock(unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> uniform(-0.5f, 0.5f);
    std::vector<float> block(2 * kBlockFrames);
    for (float& x : block)
        x = uniform(random);
    return block;
}

constexpr std::array<Scenario, 5> kScenarios { Scenario::off, Scenario::offWithReverb, Scenario::orbit,
    Scenario::surroundWithReverb, Scenario::surroundGliding };

void BM_BiquadCascade(benchmark::State& state)
{
    const double rate = static_cast<double>(state.range(0));
    std::array<Biquad, 6> sections;
    const double frequencies[] = { 60, 230, 910, 3600, 14000, 100 };
    // The third argument steps from 3.0 to 8.0, so the six sections all get different
    // coefficients.
    for (std::size_t i = 0; i < sections.size(); ++i)
        sections[i].setCoefficients(Biquad::peaking(rate, frequencies[i], 3.0 + static_cast<double>(i), 1.0));
    const std::vector<float> input = noiseBlock(1);
    std::vector<float> block(input.size());
    const DenormalGuard guard;
    for (auto _ : state) {
        // The cascade works in place, so each pass starts from fresh input; otherwise it would
        // filter its own output again and again. The engine benchmark times the same copy, which
        // keeps the two comparable.
        std::copy(input.begin(), input.end(), block.begin());
        for (int n = 0; n < kBlockFrames; ++n) {
            for (int c = 0; c < 2; ++c) {
                // Channel c of frame n sits at 2 * n + c: the right sample of frame 3 is at index
                // 7.
                float x = block[static_cast<std::size_t>(2 * n + c)];
                for (Biquad& section : sections)
                    x = section.process(x, c);
                block[static_cast<std::size_t>(2 * n + c)] = x;
            }
        }
        // Together these make the compiler treat the block as read, so the filtering cannot be
        // optimized away.
        benchmark::DoNotOptimize(block.data());
        benchmark::ClobberMemory();
    }
}

void BM_EngineProcess(benchmark::State& state)
{
    const double rate = static_cast<double>(state.range(0));
    // The second argument is the Scenario's integer value as passed by registerBenchmarks().
    const auto scenario = static_cast<Scenario>(state.range(1));
    Engine engine;
    const bool off = scenario == Scenario::off || scenario == Scenario::offWithReverb;
    // Both surround scenarios share one mode; they differ only in the listener moves inside the
    // timed loop.
    engine.setMode(off ? Mode::off : scenario == Scenario::orbit ? Mode::orbit : Mode::surround);
    if (scenario == Scenario::offWithReverb)
        engine.setReverbPreset(sivaro::dsp::ReverbPreset::hall);
    engine.setEqGainDb(1, 3.0f);
    engine.setEqGainDb(3, -2.0f);
    engine.setBassDb(4.0f);
    engine.setSurroundRoom(2);
    // A failed configure ends the benchmark without a timing, so the summary leaves its row out.
    if (!engine.configure(rate, 1024)) {
        state.SkipWithError("configure failed");
        return;
    }
    const std::vector<float> input = noiseBlock(2);
    std::vector<float> block(input.size());
    // Fill the renderers' and the reverb's histories before timing.
    for (int i = 0; i < 200; ++i) {
        std::copy(input.begin(), input.end(), block.begin());
        engine.process(block.data(), kBlockFrames);
    }
    // Advances only in the gliding scenario, where every eighth block moves the listener to the
    // other side: -0.6 at block 8, 0.6 at block 16. Eight blocks of 256 frames last 46.4 ms at
    // 44100 and less at the higher rates, so the next move comes before a 50 ms glide has ended.
    int blocks = 0;
    for (auto _ : state) {
        // A listener moving back and forth keeps the 50 ms position glides running.
        if (scenario == Scenario::surroundGliding && ++blocks % 8 == 0)
            engine.setSurroundListener((blocks / 8) % 2 == 0 ? 0.6f : -0.6f, 0.3f);
        std::copy(input.begin(), input.end(), block.begin());
        engine.process(block.data(), kBlockFrames);
        benchmark::DoNotOptimize(block.data());
        benchmark::ClobberMemory();
    }
}

// A seek or a track change clears the chain on the render thread, inside one callback.
void BM_EngineReset(benchmark::State& state)
{
    const double rate = static_cast<double>(state.range(0));
    Engine engine;
    engine.setMode(Mode::surround);
    if (!engine.configure(rate, 1024)) {
        state.SkipWithError("configure failed");
        return;
    }
    std::vector<float> block = noiseBlock(3);
    // Processes a block first, so that the engine has been in use before the resets are timed.
    engine.process(block.data(), kBlockFrames);
    for (auto _ : state)
        engine.reset();
}

void registerBenchmarks()
{
    // The library appends the arguments to the name, giving "BiquadCascade/48000" or
    // "EngineProcess/orbit/48000/2". printSummary() rebuilds exactly these strings, so a change to
    // the names or to the argument order must be made in both places.
    for (int rate : kRates) {
        benchmark::RegisterBenchmark("BiquadCascade", BM_BiquadCascade)->Arg(rate)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("EngineReset", BM_EngineReset)->Arg(rate)->Unit(benchmark::kMicrosecond);
        for (Scenario scenario : kScenarios) {
            benchmark::RegisterBenchmark(
                (std::string("EngineProcess/") + scenarioName(scenario)).c_str(), BM_EngineProcess)
                ->Args({ rate, static_cast<int64_t>(scenario) })
                ->Unit(benchmark::kMicrosecond);
        }
    }
}

// Keeps the seconds per iteration of every run, keyed by its name, for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // The base class still prints the usual console table.
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Takes single runs and leaves out aggregates such as mean or median. The accumulated
            // time covers all iterations, so 0.002 s over 1000 iterations is stored as 2 us; with
            // repetitions the last one stays.
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                m_seconds[run.benchmark_name()] = run.real_accumulated_time / static_cast<double>(run.iterations);
        }
    }

    double seconds(const std::string& name) const
    {
        const auto found = m_seconds.find(name);
        // A name that never ran gives 0.0, which printSummary() takes as "no result".
        return found == m_seconds.end() ? 0.0 : found->second;
    }

private:
    std::map<std::string, double> m_seconds;
};

void printSummary(const SummaryReporter& reporter)
{
    std::printf("\nSivaro: Engine::process per %d-frame block (one core)\n", kBlockFrames);
    std::printf("%-7s %-17s %10s %10s %9s %10s %10s\n", "rate", "mode", "us/block", "budget us", "RT factor",
        "cascade us", "x cascade");
    for (int rate : kRates) {
        const std::string rateArg = std::to_string(rate);
        const double cascade = reporter.seconds("BiquadCascade/" + rateArg);
        // The time a block lasts when played, in seconds: 256 frames at 48000 are 5333.3 us.
        const double budget = kBlockFrames / static_cast<double>(rate);
        for (Scenario scenario : kScenarios) {
            const double engine = reporter.seconds(std::string("EngineProcess/") + scenarioName(scenario) + "/"
                + rateArg + "/" + std::to_string(static_cast<int>(scenario)));
            // A command-line filter can leave out either benchmark; without both, the row's ratios
            // would be meaningless or divide by zero.
            if (engine <= 0.0 || cascade <= 0.0)
                continue;
            // Times are kept in seconds and printed in microseconds. With a budget of 5333.3 us,
            // an engine time of 50 us gives an RT factor of 106.7.
            std::printf("%-7d %-17s %10.2f %10.1f %9.1f %10.2f %10.2f\n", rate, scenarioName(scenario), engine * 1e6,
                budget * 1e6, budget / engine, cascade * 1e6, engine / cascade);
        }
    }
    constexpr int kCallbackFrames = 1024;
    std::printf("\n%-7s %10s %16s %10s\n", "rate", "reset us", "1024-frame cb us", "share");
    for (int rate : kRates) {
        const double reset = reporter.seconds("EngineReset/" + std::to_string(rate));
        // A reset happens inside one callback, so it is set against the callback's length: 1024
        // frames at 48000 last 21.3 ms.
        const double callback = kCallbackFrames / static_cast<double>(rate);
        if (reset > 0.0)
            std::printf("%-7d %10.2f %16.1f %10.4f\n", rate, reset * 1e6, callback * 1e6, reset / callback);
    }
    // The final 3 is the integer value of Scenario::surroundWithReverb. Reordering the enum or
    // changing the label makes this lookup return 0.0, and the line below silently disappears.
    const double surround48k = reporter.seconds("EngineProcess/surround+reverb/48000/3");
    if (surround48k > 0.0) {
        std::printf("surround+reverb at 48 kHz: %.2f us against the 100 us target (%.2f of it)\n", surround48k * 1e6,
            surround48k * 1e6 / 100.0);
    }
}

} // namespace

int main(int argc, char** argv)
{
    registerBenchmarks();
    benchmark::Initialize(&argc, argv);
    // Initialize() has already removed the flags it knows, so whatever is left is a mistyped or
    // foreign argument and ends the program before anything is measured.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    SummaryReporter reporter;
    // Passing the reporter replaces the default console one and collects the timings that
    // printSummary() reads afterwards.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printSummary(reporter);
    benchmark::Shutdown();
    return 0;
}
