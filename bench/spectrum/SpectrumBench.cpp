// Cost of one spectrum analysis (the now-playing view runs it 30 times a second), beside a
// direct DFT of the same block, the cost the in-place transform exists to avoid.

#include "Audio/SpectrumAnalyzer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <map>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kN = sivaro::SpectrumAnalyzer::n;

std::vector<float> musicLikeBlock()
{
    std::vector<float> block(kN);
    for (int j = 0; j < kN; ++j) {
        const double t = j / 48000.0;
        block[std::size_t(j)] = float(0.4 * std::sin(2 * std::numbers::pi * 110 * t)
            + 0.3 * std::sin(2 * std::numbers::pi * 1000 * t) + 0.1 * std::sin(2 * std::numbers::pi * 7000 * t));
    }
    return block;
}

void analyze(benchmark::State& state)
{
    const auto block = musicLikeBlock();
    sivaro::SpectrumAnalyzer analyzer(16);
    for (auto _ : state)
        benchmark::DoNotOptimize(analyzer.analyze(block, 48000, 0.85f).data());
}
BENCHMARK(analyze)->Unit(benchmark::kMicrosecond);

// A direct DFT of the positive-frequency bins the bands read, with a precomputed twiddle table
// so that it pays for multiplications only.
void naiveDft(benchmark::State& state)
{
    const auto block = musicLikeBlock();
    std::vector<std::complex<float>> twiddle(kN);
    for (int k = 0; k < kN; ++k)
        twiddle[std::size_t(k)] = std::polar(1.0f, float(-2 * std::numbers::pi * k / kN));
    std::vector<float> magnitude(kN / 2);
    for (auto _ : state) {
        for (int k = 0; k < kN / 2; ++k) {
            std::complex<float> sum;
            for (int j = 0; j < kN; ++j)
                sum += block[std::size_t(j)] * twiddle[std::size_t((k * j) % kN)];
            magnitude[std::size_t(k)] = std::abs(sum);
        }
        benchmark::DoNotOptimize(magnitude.data());
    }
}
BENCHMARK(naiveDft)->Unit(benchmark::kMicrosecond);

// Keeps each benchmark's time per iteration so the ratio comes from this very run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const auto& run : runs)
            if (run.run_type == Run::RT_Iteration)
                seconds_[run.benchmark_name()] = run.GetAdjustedRealTime() * unitSeconds(run.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }

    [[nodiscard]] double seconds(const std::string& name) const
    {
        const auto it = seconds_.find(name);
        return it == seconds_.end() ? 0.0 : it->second;
    }

private:
    static double unitSeconds(benchmark::TimeUnit unit)
    {
        switch (unit) {
        case benchmark::kNanosecond: return 1e-9;
        case benchmark::kMicrosecond: return 1e-6;
        case benchmark::kMillisecond: return 1e-3;
        case benchmark::kSecond: return 1.0;
        }
        return 1.0;
    }

    std::map<std::string, double> seconds_;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double ours = reporter.seconds("analyze");
    const double direct = reporter.seconds("naiveDft");
    if (ours > 0 && direct > 0) {
        std::printf("analyze: %.1f us per call (target under 200 us); direct DFT of the same block: %.1f us; "
                    "ratio analyze/DFT = %.4f (%.0fx faster)\n",
            ours * 1e6, direct * 1e6, ours / direct, direct / ours);
    }
    benchmark::Shutdown();
    return 0;
}
