// Decoding speed of the file decoder per format, at the file's own rate and resampled, in
// times real time on one core, beside the ffmpeg command-line tool doing the same conversion
// (decode, stereo float, SoX resampler) in the same run.

#include "Audio/AudioFile.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {

constexpr int kSeconds = 30;

// The extension names the fixture and labels the results, the codec is the encoder ffmpeg is told
// to use, and sourceRate is the output rate of the native run.
struct Format {
    const char* extension;
    const char* codec;
    int sourceRate;
};

constexpr Format kFormats[] = {
    {"flac", "flac", 44100},
    {"mp3", "libmp3lame", 44100},
    {"m4a", "aac", 44100},
    {"opus", "libopus", 48000},
};

// Made on first use and deleted with its fixtures when the static is destroyed at exit.
QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

// Single quotes make the shell take spaces and other special characters in a path literally.
std::string quoted(const QString& text)
{
    return "'" + text.toStdString() + "'";
}

// Music-like material: two tones and a little noise, so that no codec has an easy time.
QString fixture(const Format& format)
{
    const QString path = folder().filePath(QStringLiteral("bench.") + format.extension);
    // Each format is encoded once; its native and resampled runs share the file.
    if (!QFile::exists(path)) {
        const std::string command = "ffmpeg -hide_banner -loglevel error -y -f lavfi -i "
                                    "'aevalsrc=0.3*sin(2*PI*220*t)+0.2*sin(2*PI*3300*t)+0.05*(random(0)-0.5)|"
                                    "0.3*sin(2*PI*330*t)+0.2*sin(2*PI*2100*t)+0.05*(random(1)-0.5):s=44100:d="
            + std::to_string(kSeconds) + "' -c:a " + format.codec + " " + quoted(path);
        // An empty path tells decode() to skip the benchmark instead of timing a missing file.
        if (std::system(command.c_str()) != 0)
            return {};
    }
    return path;
}

// The ffmpeg tool reads the fixture this many times over, so that its start-up weighs little.
constexpr int kReferenceLoops = 20;

// CPU seconds the ffmpeg tool needs for the same conversion, measured on its own process.
double ffmpegCpuSeconds(const QString& path, int rate)
{
    // -stream_loop counts the extra passes, so 19 here gives 20 passes in total.
    const std::string command = "ffmpeg -hide_banner -loglevel error -threads 1 -stream_loop "
        + std::to_string(kReferenceLoops - 1) + " -i " + quoted(path)
        + " -af aresample=resampler=soxr -ac 2 -ar " + std::to_string(rate) + " -f f32le -y /dev/null";
    struct rusage before {};
    struct rusage after {};
    // RUSAGE_CHILDREN adds up every child waited for so far, the fixture encoders included, so
    // only the difference belongs to this command.
    getrusage(RUSAGE_CHILDREN, &before);
    if (std::system(command.c_str()) != 0)
        return 0;
    getrusage(RUSAGE_CHILDREN, &after);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(after.ru_utime) - seconds(before.ru_utime) + seconds(after.ru_stime) - seconds(before.ru_stime);
}

// Both figures are seconds of audio per CPU second; 0 means there was no measurement.
struct Figures {
    double ours = 0;
    double reference = 0;
};

// Keyed by the printed label. The library may call a benchmark function several times while it
// settles the iteration count, and the last call's figures replace the earlier ones.
std::map<std::string, Figures>& summary()
{
    static std::map<std::string, Figures> table;
    return table;
}

// CPU time of all threads of this process, so time spent waiting does not count and helper threads
// would.
double processCpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
}

void decode(benchmark::State& state, const Format& format, bool resample)
{
    const QString path = fixture(format);
    if (path.isEmpty()) {
        state.SkipWithError("the fixture could not be made");
        return;
    }
    // Resampling always changes the rate: 44100 becomes 48000, and the 48000 of opus becomes
    // 44100.
    const int rate = resample ? (format.sourceRate == 44100 ? 48000 : 44100) : format.sourceRate;
    int64_t frames = 0;
    double cpu = 0;
    sivaro::StereoBuffer chunk;
    for (auto _ : state) {
        const double start = processCpuSeconds();
        // Opened anew in each pass, so the cost of opening is part of the figure, as start-up is
        // for the ffmpeg tool.
        auto file = sivaro::AudioFile::open(path, rate, [] { return false; });
        while (file && file->read(chunk))
            frames += chunk.frames();
        benchmark::DoNotOptimize(chunk.left.data());
        cpu += processCpuSeconds() - start;
    }
    // Frames over rate is seconds of audio: ten passes of 30 s decoded in 1.5 CPU seconds give
    // 200.
    const double ours = cpu > 0 ? static_cast<double>(frames) / rate / cpu : 0;
    const double reference = ffmpegCpuSeconds(path, rate);
    // The tool converts 30 * 20 = 600 s of audio, so 2 CPU seconds give 300.
    const double theirs = reference > 0 ? kSeconds * kReferenceLoops / reference : 0;
    state.counters["x_realtime"] = ours;
    state.counters["ffmpeg_x_realtime"] = theirs;
    state.counters["ratio"] = theirs > 0 ? ours / theirs : 0;
    summary()[std::string(format.extension) + (resample ? " resampled" : " native") + " to "
        + std::to_string(rate)] = {ours, theirs};
}

void registerAll()
{
    for (const Format& format : kFormats) {
        for (const bool resample : {false, true}) {
            const std::string name = std::string("decode/") + format.extension + (resample ? "/resampled" : "/native");
            // The reference to `format` stays valid because kFormats has static storage;
            // `resample` is a loop variable and must be copied.
            benchmark::RegisterBenchmark(name.c_str(), [&format, resample](benchmark::State& state) {
                decode(state, format, resample);
            })->Unit(benchmark::kMillisecond);
        }
    }
}

void printSummary()
{
    std::printf("\nDecoding in times real time on one core (ffmpeg tool, same conversion, same run):\n");
    // Only benchmarks that ran to the end have a row; filtered or skipped ones are absent.
    for (const auto& [name, figures] : summary())
        std::printf("  %-26s %8.0fx   ffmpeg %8.0fx   ratio %.2f\n", name.c_str(), figures.ours, figures.reference,
            figures.reference > 0 ? figures.ours / figures.reference : 0.0);
}

}  // namespace

int main(int argc, char** argv)
{
    // Registration has to come before the run, and the summary after it, since decode() fills the
    // table.
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    printSummary();
    benchmark::Shutdown();
    return 0;
}
