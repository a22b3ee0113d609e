// One animation frame of the studio's two canvases: the orbit radar (360 square) and the surround
// stage (460 wide), each advanced and painted as the timer does, at device pixel ratios 1 and 2.
// The figure that matters is the share of a 60 Hz frame (16.7 ms) it takes.
#include "Views/Components/MotionPreference.h"
#include "Views/Components/Theme.h"
#include "Views/Spatial/OrbitRadarCard.h"
#include "Views/Spatial/SurroundStageCard.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr double kFrameBudgetUs = 1e6 / 60;

struct Canvases {
    MotionPreference motion;
    SpatialAngleState angle;
    double now = 0;
    std::unique_ptr<OrbitRadarCard> radar;
    std::unique_ptr<SurroundStageCard> stage;

    Canvases()
    {
        motion.setOverride(false);
        radar = std::make_unique<OrbitRadarCard>(&angle, motion, [this] { return now; }, [](const auto&) { });
        sivaro::OrbitSettings orbit;
        radar->setSettings(orbit);
        radar->resize(392, 460);
        radar->show();
        stage = std::make_unique<SurroundStageCard>(motion, [this] { return now; }, [](const auto&) { });
        sivaro::Surround71Settings surround;
        surround.stageRotation = true;
        surround.listenerX = 0.3;
        stage->setSettings(surround, orbit);
        stage->resize(492, 560);
        stage->show();
        QApplication::processEvents();
    }
};

// Made in main after the application and gone before it.
std::unique_ptr<Canvases> shared;

Canvases& canvases() { return *shared; }

void frame(benchmark::State& state, QWidget* canvas, const std::function<void()>& advance)
{
    const qreal ratio = qreal(state.range(0));
    QImage image(canvas->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    for (auto _ : state) {
        canvases().now += 1.0 / 60;
        advance();
        image.fill(Qt::transparent);
        QPainter painter(&image);
        canvas->render(&painter, {}, {}, QWidget::DrawWindowBackground);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void radarFrame(benchmark::State& state)
{
    Canvases& c = canvases();
    frame(state, c.radar->radar(), [&c] { c.radar->advance(); });
}
BENCHMARK(radarFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void stageFrame(benchmark::State& state)
{
    Canvases& c = canvases();
    frame(state, c.stage->stage(), [&c] { c.stage->advance(); });
}
BENCHMARK(stageFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// Keeps each benchmark's time per iteration to print it against the frame budget. Run with
// repetitions, the median of the repeats stands for it, which a busy machine disturbs least.
class BudgetReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // A benchmark's aggregates come after its repeats.
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration || (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median"))
                times_[run.run_name.str()] = run.GetAdjustedRealTime();
    }

    void summary() const
    {
        for (const auto& [name, us] : times_) {
            const char* target = name.rfind("radar", 0) == 0 ? "1000" : "2000";
            std::printf("%s: %.0f us per frame (target at ratio 1: under %s us); 60 Hz frame %.0f us; share %.3f\n",
                name.c_str(), us, target, kFrameBudgetUs, us / kFrameBudgetUs);
        }
    }

private:
    std::map<std::string, double> times_;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Theme::install(app);
    shared = std::make_unique<Canvases>();
    benchmark::Initialize(&argc, argv);
    BudgetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.summary();
    benchmark::Shutdown();
    shared.reset();
    return 0;
}
