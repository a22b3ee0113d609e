/*
 * Builds two JSON documents of invented catalogue records in memory and measures how fast they
 * become CloudHome and CloudSearch, beside QJsonDocument::fromJson alone on the same bytes. Small
 * builders nest into larger ones, passing one running number by reference so that tracks in a
 * document stay distinct. The finished bytes are kept in function-local statics, which the
 * benchmarks and the closing summary share. main runs the registered benchmarks first, then takes
 * its own medians and prints throughput, with Python's parser alongside when it gives a figure.
 */
#include "Online/CloudModels.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryFile>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace sivaro;

namespace {

// Goes through CloudTrack::toJson, so the keys are the ones the model itself writes. The values
// follow from n: track 1000 gets id trk_00001000, artist 3 (1000 % 997) and 181,000 in the numeric
// field, with both flags false.
QJsonObject track(int n)
{
    return CloudTrack{QStringLiteral("trk_%1").arg(n, 8, 10, QLatin1Char('0')),
                      QStringLiteral("track-%1-song-title").arg(n),
                      QStringLiteral("Song Title Number %1").arg(n),
                      {QStringLiteral("art_%1").arg(n % 997), QStringLiteral("artist-%1").arg(n % 997),
                       QStringLiteral("Artist Name %1").arg(n % 997), n % 7 == 0},
                      180'000 + n % 60'000,
                      QUrl(QStringLiteral("https://cdn.sivaro.app/covers/%1.jpg").arg(n)),
                      n % 11 == 0}
        .toJson();
}

// Advances the caller's counter by count, so the next list carries on where this one stopped.
QJsonArray tracks(int& next, int count)
{
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(track(next++));
    return list;
}

// Takes its own number from next before its tracks use it up: called with next at 200 and 100
// tracks, it makes col_200 holding tracks 200 to 299 and leaves next at 300. With no tracks the
// counter does not move.
QJsonObject collection(int& next, int trackCount)
{
    QJsonObject object = CloudCollection{QStringLiteral("col_%1").arg(next), QStringLiteral("collection-%1").arg(next),
                                         QStringLiteral("Album"), QStringLiteral("Collection %1").arg(next),
                                         QStringLiteral("A description of the collection"),
                                         QUrl(QStringLiteral("https://cdn.sivaro.app/c/%1.jpg").arg(next)),
                                         QStringLiteral("orbit8D"), trackCount, {}}
                             .toJson();
    // The track list is added to the model's own JSON here, and its length equals the trackCount
    // given above.
    object.insert(QStringLiteral("tracks"), tracks(next, trackCount));
    return object;
}

// About 5 MB: 20,000 tracks across the four rows of the home.
QByteArray homeBytes()
{
    // Each row holds 5000 tracks: 50 collections of 100, 10 moods of 500, 5 modes of 10
    // collections of 100, and 5000 new releases. The sum has to stay equal to kHomeTracks.
    int next = 0;
    QJsonArray featured, moods, modes;
    for (int i = 0; i < 50; ++i)
        featured.append(collection(next, 100));
    for (int i = 0; i < 10; ++i)
        moods.append(QJsonObject{{QStringLiteral("mood"), QStringLiteral("mood %1").arg(i)},
                                 {QStringLiteral("tracks"), tracks(next, 500)}});
    for (int i = 0; i < 5; ++i) {
        QJsonArray collections;
        for (int j = 0; j < 10; ++j)
            collections.append(collection(next, 100));
        modes.append(QJsonObject{{QStringLiteral("mode"), QStringLiteral("virtual71")},
                                 {QStringLiteral("collections"), collections}});
    }
    // The other three rows are already built, so the new releases get the numbers 15,000 to
    // 19,999.
    const QJsonObject home{{QStringLiteral("newReleases"), tracks(next, 5000)},
                           {QStringLiteral("featuredCollections"), featured},
                           {QStringLiteral("moods"), moods},
                           {QStringLiteral("modeSuggestions"), modes}};
    return QJsonDocument(home).toJson(QJsonDocument::Compact);
}

QByteArray searchBytes()
{
    int next = 0;
    QJsonArray collections, artists;
    for (int i = 0; i < 20; ++i)
        collections.append(collection(next, 0));
    for (int i = 0; i < 50; ++i)
        artists.append(QJsonObject{{QStringLiteral("id"), QStringLiteral("art_%1").arg(i)},
                                   {QStringLiteral("name"), QStringLiteral("Artist %1").arg(i)}});
    return QJsonDocument(QJsonObject{{QStringLiteral("tracks"), tracks(next, 200)},
                                     {QStringLiteral("collections"), collections},
                                     {QStringLiteral("artists"), artists}})
        .toJson(QJsonDocument::Compact);
}

// Built on the first call and kept until the program ends; later calls return the same array
// without copying it.
const QByteArray& home()
{
    static const QByteArray bytes = homeBytes();
    return bytes;
}

const QByteArray& search()
{
    static const QByteArray bytes = searchBytes();
    return bytes;
}

// Counts tracks only, not the collections around them. Both constants are kept by hand, so a
// change to the builders must be repeated here or the records/s figures go wrong.
constexpr int kHomeTracks = 20'000;
constexpr int kSearchRecords = 200 + 20 + 50;

// Parses and converts, so its time includes the whole parse-only floor; the difference between the
// two is the cost of the conversion.
template <typename Record>
bool read(const QByteArray& bytes)
{
    return Record::fromJson(QJsonDocument::fromJson(bytes).object()).has_value();
}

// Call after the loop, when the iteration count is final. The records are those of one iteration,
// and the counter flag multiplies them by the iterations before dividing by time: 10 passes over
// 20,000 records in 0.5 s give 400,000 records/s.
void report(benchmark::State& state, const QByteArray& bytes, int records)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes.size());
    state.counters["records/s"] = benchmark::Counter(double(records), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ParseOnly_Home(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(home()));
    report(state, home(), kHomeTracks);
}

void BM_ReadCloudHome(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(read<CloudHome>(home()));
    report(state, home(), kHomeTracks);
}

void BM_ParseOnly_Search(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(search()));
    report(state, search(), kSearchRecords);
}

void BM_ReadCloudSearch(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(read<CloudSearch>(search()));
    report(state, search(), kSearchRecords);
}

BENCHMARK(BM_ParseOnly_Home)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadCloudHome)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseOnly_Search)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadCloudSearch)->Unit(benchmark::kMicrosecond);

// Median seconds of one call over a few runs, for the summary.
template <typename F>
double medianSeconds(F call, int runs)
{
    // Needs at least one run, since the middle element is read without a check. Seven runs pick
    // index 3 and 51 pick index 25; an even count would pick the upper of the two middle times.
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        call();
        times.push_back(double(timer.nsecsElapsed()) / 1e9);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Python's json.load on the same bytes, as seconds per parse; negative when python3 is absent.
double pythonSeconds(const QByteArray& bytes)
{
    // The file is removed when this object is destroyed, which happens after pclose has waited for
    // the script to finish reading.
    QTemporaryFile file;
    if (!file.open())
        return -1;
    file.write(bytes);
    // Pushes buffered bytes out, so that the other process sees the complete document.
    file.flush();
    // The script times seven loads and prints the fourth smallest, their median. Its clock starts
    // after the interpreter is up and the file is open, but json.load still includes reading the
    // file.
    const QByteArray command = "python3 -c 'import json,sys,time\n"
                               "ts=[]\n"
                               "for _ in range(7):\n"
                               "  f=open(sys.argv[1],\"rb\"); t=time.perf_counter(); json.load(f); ts.append(time.perf_counter()-t)\n"
                               "ts.sort(); print(ts[3])' "
                               + file.fileName().toLocal8Bit();
    FILE* pipe = popen(command.constData(), "r");
    if (!pipe)
        return -1;
    double seconds = -1;
    // When python3 cannot run, nothing numeric arrives on the pipe and the result stays -1, which
    // makes summary leave out the Python column.
    if (std::fscanf(pipe, "%lf", &seconds) != 1)
        seconds = -1;
    pclose(pipe);
    return seconds;
}

// A megabyte here is 1e6 bytes. For 5 MB read in 0.05 s with a floor of 0.04 s it prints 100 MB/s,
// 125 MB/s and a ratio of 1.25.
void summary(const char* name, const QByteArray& bytes, int records, double readSeconds, double floorSeconds)
{
    const double megabytes = double(bytes.size()) / 1e6;
    const double python = pythonSeconds(bytes);
    std::printf("%-12s %6.2f MB  read %8.1f MB/s %10.0f records/s | parse-only floor %8.1f MB/s | ratio read/floor "
                "time %.2f",
                name, megabytes, megabytes / readSeconds, records / readSeconds, megabytes / floorSeconds,
                readSeconds / floorSeconds);
    if (python > 0)
        std::printf(" | python3 json.load %8.1f MB/s (read/python time %.2f)", megabytes / python, readSeconds / python);
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\nCatalogue readers against QJsonDocument::fromJson alone (the floor), same bytes, same run:\n");
    // These timings do not go through the benchmark library, so its filter and repetition flags
    // have no effect on them.
    summary("CloudHome", home(), kHomeTracks, medianSeconds([] { read<CloudHome>(home()); }, 7),
            medianSeconds([] { QJsonDocument::fromJson(home()); }, 7));
    summary("CloudSearch", search(), kSearchRecords, medianSeconds([] { read<CloudSearch>(search()); }, 51),
            medianSeconds([] { QJsonDocument::fromJson(search()); }, 51));
    return 0;
}
