// What the now-playing view costs per frame: one spectrum analysis (30 a second), and the paint of
// the ring (up to 60 a second) and of the bars, each beside a bare fill of the same pixels, the
// least any repaint of that area costs.

#include "Audio/PlayerPlayback.h"
#include "Audio/SpectrumAnalyzer.h"
#include "Platform/OfflineOutput.h"
#include "Views/Components/Theme.h"
#include "Views/Player/OrbitArtwork.h"
#include "Views/Player/SpectrumView.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Side of the square ring widget. The ring paints and ringFill share it, so a paint and its fill
// cover the same pixels.
constexpr int kCover = 270;

// Gives the player in barsPaint the same answers on every machine: 48 kHz, headphones connected.
class StillRoute final : public sivaro::AudioOutputRoute {
public:
    std::optional<double> sampleRate() const override { return 48000; }
    bool headphonesConnected() const override { return true; }
};

// Three sines whose amplitudes add up to 0.8, so no sample leaves the range -1 to 1. At sample 48,
// t is 1 ms and the 1000 Hz tone has finished exactly one cycle.
std::vector<float> musicLikeBlock()
{
    std::vector<float> block(sivaro::SpectrumAnalyzer::n);
    for (std::size_t j = 0; j < block.size(); ++j) {
        const double t = double(j) / 48000.0;
        block[j] = float(0.4 * std::sin(2 * std::numbers::pi * 110 * t) + 0.3 * std::sin(2 * std::numbers::pi * 1000 * t)
            + 0.1 * std::sin(2 * std::numbers::pi * 7000 * t));
    }
    return block;
}

void analyze(benchmark::State& state)
{
    const auto block = musicLikeBlock();
    // Built once before the loop, so its set-up is not timed and each pass reuses the same
    // analyzer.
    sivaro::SpectrumAnalyzer analyzer(SpectrumView::kBands);
    for (auto _ : state)
        benchmark::DoNotOptimize(analyzer.analyze(block, 48000, SpectrumView::kDecay).data());
}
BENCHMARK(analyze)->Unit(benchmark::kMicrosecond);

// The reference for the analysis: reading the same block once, as any use of it must.
void sumBlock(benchmark::State& state)
{
    const auto block = musicLikeBlock();
    for (auto _ : state) {
        float sum = 0;
        for (float sample : block)
            sum += std::abs(sample);
        // Without this the compiler could see that sum is unused and drop the whole loop.
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(sumBlock)->Unit(benchmark::kMicrosecond);

// A turning frame at 60 Hz, with the dot where its glow meets the cover's shadow.
constexpr double kFrameFrom = 135.0;
// One turn in 14 seconds at 60 frames a second is 360 / 14 / 60, about 0.43 degrees, so the frame
// runs from 135 to about 135.43.
constexpr double kFrameTo = kFrameFrom + 360.0 / 14 / 60;

// Times painting the given region of a widget into an image that is allocated once, outside the
// loop.
void paintWidget(benchmark::State& state, QWidget& widget, const QRegion& region)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // The offset puts the region at its own place in the image; without it the region would
        // land at the origin. Passing DrawChildren alone leaves the window background out of the
        // measured work.
        widget.render(&image, region.boundingRect().topLeft(), region, QWidget::DrawChildren);
        benchmark::DoNotOptimize(image.constBits());
    }
}

// Only the size of the area matters here, not its position. The painter is opened and closed
// inside the loop, so that cost counts as part of the fill.
void fillOnly(benchmark::State& state, QRect area)
{
    QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&image);
        p.fillRect(image.rect(), SC::background());
        benchmark::DoNotOptimize(image.constBits());
    }
}

// Used by both ringFrame and ringFrameFill, which keeps their ratio about one and the same
// rectangle.
QRect ringFrameArea()
{
    return OrbitArtwork::frameBounds(QSizeF(kCover, kCover), kFrameFrom, kFrameTo);
}

void ringFrame(benchmark::State& state)
{
    OrbitArtwork orbit;
    orbit.resize(kCover, kCover);
    paintWidget(state, orbit, ringFrameArea());
}
BENCHMARK(ringFrame)->Unit(benchmark::kMicrosecond);

void ringFrameFill(benchmark::State& state)
{
    fillOnly(state, ringFrameArea());
}
BENCHMARK(ringFrameFill)->Unit(benchmark::kMicrosecond);

// The whole ring with its cover, as drawn when the view appears or changes size.
void ringPaint(benchmark::State& state)
{
    OrbitArtwork orbit;
    orbit.resize(kCover, kCover);
    paintWidget(state, orbit, orbit.rect());
}
BENCHMARK(ringPaint)->Unit(benchmark::kMicrosecond);

void ringFill(benchmark::State& state)
{
    fillOnly(state, {0, 0, kCover, kCover});
}
BENCHMARK(ringFill)->Unit(benchmark::kMicrosecond);

void barsPaint(benchmark::State& state)
{
    // The view is handed the player, so the player is declared first and destroyed last.
    sivaro::PlayerPlayback player(std::make_unique<StillRoute>(), std::make_unique<sivaro::OfflineOutput>());
    SpectrumView bars(player);
    // The widget keeps the size it was constructed with, while barsFill uses kSize; the ratio
    // compares equal areas only while the two agree.
    paintWidget(state, bars, bars.rect());
}
BENCHMARK(barsPaint)->Unit(benchmark::kMicrosecond);

void barsFill(benchmark::State& state)
{
    fillOnly(state, QRect(QPoint(0, 0), SpectrumView::kSize));
}
BENCHMARK(barsFill)->Unit(benchmark::kMicrosecond);

// Keeps each benchmark's time per iteration so the ratios come from this very run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Aggregate rows such as means are skipped, and a repeated benchmark keeps its last time. The
    // base call still prints the usual table.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const auto& run : runs)
            if (run.run_type == Run::RT_Iteration)
                micros_[run.benchmark_name()] = run.GetAdjustedRealTime() * unitMicros(run.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }

    // Prints nothing when either benchmark did not run, for example because of a filter, or when
    // the reference time is zero. The target is only printed, not checked: 150 us against 50 us
    // gives ratio 3.0.
    void ratio(const std::string& ours, const std::string& reference, const char* target) const
    {
        const auto a = micros_.find(ours);
        const auto b = micros_.find(reference);
        if (a == micros_.end() || b == micros_.end() || b->second <= 0)
            return;
        std::printf("%s: %.1f us (target %s); %s: %.1f us; ratio %.1f\n", ours.c_str(), a->second, target,
            reference.c_str(), b->second, a->second / b->second);
    }

private:
    // Factor from the run's own unit to microseconds: 2 ms becomes 2 * 1e3 = 2000.
    static double unitMicros(benchmark::TimeUnit unit)
    {
        switch (unit) {
        case benchmark::kNanosecond: return 1e-3;
        case benchmark::kMicrosecond: return 1.0;
        case benchmark::kMillisecond: return 1e3;
        case benchmark::kSecond: return 1e6;
        }
        return 1.0;
    }

    std::map<std::string, double> micros_;
};

} // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication, which picks its platform plugin while being constructed.
    // Offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Theme::install(app);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    // The ratios below read the times the reporter collects during this call, so they have to
    // follow it.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.ratio("analyze", "sumBlock", "under 200 us");
    reporter.ratio("ringFrame", "ringFrameFill", "under 2000 us with the bars");
    reporter.ratio("barsPaint", "barsFill", "under 2000 us with the ring");
    reporter.ratio("ringPaint", "ringFill", "drawn once per show or resize");
    benchmark::Shutdown();
    return 0;
}
