// The library screen over 50,000 generated tracks: the search from the end of its typing pause
// to the published result, building and showing the songs list, and the covers while
// scrolling. Each figure stands beside a plain Qt counterpart measured in this same run: a
// case-insensitive scan without folding, a list of plain strings, and decoding the cover file
// with no cache in front.

#include "RecordingPlayer.h"

#include "App/AppModel.h"
#include "Data/ArtworkCache.h"
#include "Online/OnlineFiles.h"
#include "Views/Components/Theme.h"
#include "Views/Library/LibraryListView.h"
#include "Views/Library/LibrarySearch.h"
#include "Views/Library/ThumbnailCache.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QListView>
#include <QScrollBar>
#include <QSet>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QThreadPool>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

// Ten tracks fall to each album, and 300 covers are shared among the 5,000 albums.
constexpr int kTracks = 50000;
constexpr int kAlbums = 5000;
constexpr int kArtists = 1500;
constexpr int kCovers = 300;

// Several entries carry Vietnamese diacritics, which is what separates a folding search from a
// plain case-insensitive one.
const QStringList kWords {QStringLiteral("Đà Nẵng"), QStringLiteral("Hội An"), QStringLiteral("Mưa"),
    QStringLiteral("Blue"), QStringLiteral("Night"), QStringLiteral("Sông Hương"), QStringLiteral("River"),
    QStringLiteral("Tình"), QStringLiteral("Morning"), QStringLiteral("Phố Cổ")};

sivaro::LibraryResults library;
// Built in main after the environment is set, and destroyed there while the application still
// exists.
std::unique_ptr<sivaro::AppModel> model;
// Each of these is written by its reference benchmark and read by the one compared with it; 0
// means the reference has not run.
double searchReferenceMs = 0;
double listReferenceMs = 0;
double decodeReferenceMs = 0;

// Used for the tracks, for the albums and for the files written by generateCovers, so all three
// agree on the names.
QString coverKey(int n) { return QStringLiteral("bench-cover-%1.jpg").arg(n); }

void generateLibrary()
{
    for (int i = 0; i < kTracks; ++i) {
        // Track 1234 becomes "Night 1234" by "Hội An Band 1234" on "Morning Vol. 1234", with cover
        // 34. Albums 1,500 apart get the same artist, as both the word and the number repeat after
        // that distance.
        const int album = i % kAlbums;
        sivaro::Track track;
        track.path = QStringLiteral("/music/%1/%2.flac").arg(album).arg(i);
        track.title = kWords[i % kWords.size()] + QLatin1Char(' ') + QString::number(i);
        track.artist = kWords[(album / 3) % kWords.size()] + QStringLiteral(" Band ") + QString::number(album % kArtists);
        track.album = kWords[(album * 7) % kWords.size()] + QStringLiteral(" Vol. ") + QString::number(album);
        track.durationMs = 180000 + i % 120000;
        track.artworkKey = coverKey(album % kCovers);
        library.tracks.append(track);
    }
    // The first 5,000 tracks belong to albums 0 to 4999 in turn, so track a supplies the names for
    // album a, and likewise for the artists below.
    for (int a = 0; a < kAlbums; ++a)
        library.albums.append({library.tracks[a].album, library.tracks[a].artist, kTracks / kAlbums,
            coverKey(a % kCovers)});
    for (int a = 0; a < kArtists; ++a)
        library.artists.append({library.tracks[a].artist, 3, 30});
}

bool generateCovers()
{
    for (int n = 0; n < kCovers; ++n) {
        QImage cover(600, 600, QImage::Format_RGB32);
        // 47 shares no factor with 360, so the 300 covers all get different hues.
        cover.fill(QColor::fromHsv((n * 47) % 360, 180, 210));
        if (!cover.save(sivaro::OnlineFiles::artworkURL(coverKey(n)).toLocalFile(), "JPEG", 88))
            return false;
    }
    return true;
}

// Iterations overwrite the counters, so the last one is shown. Without a reference the ratio is 0
// instead of a division by zero.
void ratio(benchmark::State& state, double ms, double referenceMs)
{
    state.counters["ms"] = ms;
    state.counters["reference_ms"] = referenceMs;
    state.counters["ratio"] = referenceMs > 0 ? ms / referenceMs : 0;
}

void searchReference(benchmark::State& state)
{
    const QString query = QStringLiteral("song huong");
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        qsizetype found = 0;
        // No generated text contains the unaccented query, so nothing matches. Each || therefore
        // runs to its end, and all fields are searched in full.
        for (const sivaro::Track& t : library.tracks)
            found += t.title.contains(query, Qt::CaseInsensitive) || t.artist.contains(query, Qt::CaseInsensitive)
                || t.album.contains(query, Qt::CaseInsensitive);
        for (const sivaro::Album& a : library.albums)
            found += a.title.contains(query, Qt::CaseInsensitive) || a.artist.contains(query, Qt::CaseInsensitive);
        for (const sivaro::Artist& a : library.artists)
            found += a.name.contains(query, Qt::CaseInsensitive);
        benchmark::DoNotOptimize(found);
        searchReferenceMs = double(timer.nsecsElapsed()) / 1e6;
        state.SetIterationTime(searchReferenceMs / 1e3);
    }
}

// From the moment the typing pause ends to the result on the main thread.
void searchLatency(benchmark::State& state)
{
    sivaro::LibrarySearch search([] { return library; });
    // As the screen does when the library is published: its texts are folded meanwhile.
    search.prepare();
    // Waits for the folding to finish, so that it neither counts as latency nor competes with the
    // search.
    QThreadPool::globalInstance()->waitForDone();
    for (auto _ : state) {
        QEventLoop loop;
        // Connected before the search starts, since the loop below ends only through this signal.
        QObject::connect(&search, &sivaro::LibrarySearch::resultsChanged, &loop, &QEventLoop::quit);
        QElapsedTimer timer;
        timer.start();
        // Argument 1 types the words without accents, which match only if the search folds "Sông
        // Hương"; argument 0 types them with accents and also has to match the start of the
        // number.
        search.start(state.range(0) ? QStringLiteral("Song Huong") : QStringLiteral("Đà Nẵng 1"));
        loop.exec();
        // The timer starts with the pause still ahead, so its fixed length is subtracted.
        const double ms = double(timer.nsecsElapsed()) / 1e6 - double(sivaro::LibrarySearch::kPause.count());
        if (!search.results() || search.results()->tracks.isEmpty())
            state.SkipWithError("no matches");
        state.SetIterationTime(ms / 1e3);
        ratio(state, ms, searchReferenceMs);
        // Printed beside the measured time for comparison; nothing here fails when it is exceeded.
        state.counters["target_ms"] = 50;
    }
}

double showAndPaint(QAbstractItemView& view)
{
    view.resize(900, 640);
    view.show();
    // Item views lay their rows out from the event loop, before their first frame.
    QCoreApplication::processEvents();
    // Grabbing forces a complete paint into a pixmap, so the first frame is included in the
    // caller's time.
    QPixmap frame = view.grab();
    benchmark::DoNotOptimize(frame.cacheKey());
    return 0;
}

void listReference(benchmark::State& state)
{
    // The strings are gathered outside the loop; only the model, the view and the first frame are
    // timed.
    QStringList titles;
    for (const sivaro::Track& t : library.tracks)
        titles.append(t.title);
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        QStringListModel strings(titles);
        QListView view;
        // Lets the view take one row's size for all of them instead of asking for 50,000.
        // songsList sets it as well, so the two layouts are comparable.
        view.setUniformItemSizes(true);
        view.setModel(&strings);
        showAndPaint(view);
        listReferenceMs = double(timer.nsecsElapsed()) / 1e6;
        state.SetIterationTime(listReferenceMs / 1e3);
    }
}

void songsList(benchmark::State& state)
{
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        sivaro::LibraryListView view(*model);
        view.setUniformItemSizes(true);
        view.rows().showTracks(library.tracks);
        showAndPaint(view);
        // Read before the view goes out of scope, so tearing it down is not counted here or in the
        // reference.
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        state.SetIterationTime(ms / 1e3);
        ratio(state, ms, listReferenceMs);
        state.counters["target_ms"] = 100;
    }
}

void decodeReference(benchmark::State& state)
{
    int n = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // Reads and decodes the file afresh each time. The index wraps around at kCovers, so any
        // number of iterations finds an existing file.
        const QImage image(sivaro::OnlineFiles::artworkURL(coverKey(n++ % kCovers)).toLocalFile());
        benchmark::DoNotOptimize(image.width());
        decodeReferenceMs = double(timer.nsecsElapsed()) / 1e6;
        state.SetIterationTime(decodeReferenceMs / 1e3);
    }
}

// A first look-up of a key: the file read and decoded once, then kept.
void artworkMiss(benchmark::State& state)
{
    int n = 0;
    double totalMs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // Each iteration asks for the next key without wrapping around. The benchmark is therefore
        // registered with exactly kCovers iterations; one more would ask for a cover that was
        // never written.
        const QImage image = sivaro::ArtworkCache::image(coverKey(n++));
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        if (image.isNull())
            state.SkipWithError("cover missing");
        totalMs += ms;
        state.SetIterationTime(ms / 1e3);
    }
    // After the loop n equals the number of look-ups, so this compares their average with the last
    // decode of the reference.
    ratio(state, totalMs / n, decodeReferenceMs);
    state.counters["target_ms"] = 2;
}

// Scrolls the songs list from top to bottom of the first 4,000 rows a page at a time and
// counts how often a cover had to be fetched and scaled per key seen.
void scrollCovers(benchmark::State& state)
{
    for (auto _ : state) {
        sivaro::LibraryListView view(*model);
        view.setUniformItemSizes(true);
        view.rows().showTracks(library.tracks.mid(0, 4000));
        view.resize(900, 640);
        view.show();
        QCoreApplication::processEvents();
        // The count keeps running across the whole program, so only the difference made by the
        // scroll is used. Covers fetched for the first screen, before this line, are left out.
        const int before = ThumbnailCache::scaled();
        QElapsedTimer timer;
        timer.start();
        int frames = 0;
        QSet<QString> keys;
        QScrollBar* bar = view.verticalScrollBar();
        for (int y = 0; y <= bar->maximum(); y += 320) {
            bar->setValue(y);
            // Lets the view handle the scroll and any waiting work before the frame is grabbed.
            QCoreApplication::processEvents();
            const QPixmap frame = view.viewport()->grab();
            benchmark::DoNotOptimize(frame.cacheKey());
            // indexAt gives row -1 where there is no item, hence the lower bound of 0. The upper
            // bound is the number of rows shown.
            const int first = view.indexAt(QPoint(100, 0)).row();
            for (int row = std::max(0, first); row < std::min(4000, first + 12); ++row)
                keys.insert(*library.tracks[row].artworkKey);
            ++frames;
        }
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        state.SetIterationTime(ms / 1e3);
        state.counters["frame_ms"] = ms / frames;
        // The first 4,000 rows repeat the 300 covers every 300 rows, so each cover comes by about
        // 13 times. A value near 1 means it was kept in between; 2 means it was fetched twice on
        // average.
        state.counters["fetches_per_key"] = double(ThumbnailCache::scaled() - before) / double(keys.size());
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin when the application object is constructed, so this has to come
    // first. Offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Theme::install(app);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir scratch;
    // Set before the covers are written and the model is built, so that data and settings land in
    // the scratch directory and not in the user's own.
    qputenv("XDG_DATA_HOME", QFile::encodeName(scratch.filePath(QStringLiteral("data"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(scratch.filePath(QStringLiteral("config"))));
    generateLibrary();
    if (!generateCovers()) {
        std::fprintf(stderr, "Sivaro: could not write the generated covers\n");
        return 1;
    }
    sivaro::AppModel::Wiring wiring;
    wiring.makePlayer = [] { return std::make_unique<RecordingPlayer>(); };
    wiring.quitOnSignals = false;
    model = std::make_unique<sivaro::AppModel>(std::move(wiring));

    // Run in the order of registration, so each reference stands ahead of the benchmark that
    // divides by it.
    benchmark::RegisterBenchmark("search_reference_plain_scan", searchReference)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("search_latency_after_pause", searchLatency)->Arg(0)->Arg(1)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("list_reference_plain_strings", listReference)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("songs_list_build_and_show", songsList)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("decode_reference_no_cache", decodeReference)->UseManualTime()->Iterations(50)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("artwork_miss", artworkMiss)->UseManualTime()->Iterations(kCovers)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("scroll_covers", scrollCovers)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The model is a namespace-scope object and would otherwise outlive main, being destroyed
    // after the application and the scratch directory are gone.
    model.reset();
    return 0;
}
