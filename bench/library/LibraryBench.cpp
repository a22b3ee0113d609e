// The library scan over 10,000 generated tagged files: cold scans with 1, 4 and 8 readers, the
// warm rescan of an unchanged library, loading the cache file, and arranging 50,000 tracks into
// albums and artists. Every figure is set beside a plain sequential TagLib loop that reads the
// same files' tags and lengths in this same run: the least any tag scan must pay.

#include "Data/LibraryStore.h"
#include "Data/ScanCache.h"
#include "Data/Scanner.h"
#include "Online/OnlineFiles.h"

#include "AudioFixtures.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <taglib/attachedpictureframe.h>
#include <taglib/fileref.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// With the two constants below this makes 1,000 albums and 334 artists, the last of whom has a
// single album.
constexpr int kFiles = 10000;
constexpr int kTracksPerAlbum = 10;
constexpr int kAlbumsPerArtist = 3;
// Two MP3 albums in five carry their own 1000-pixel cover: a tenth of all files, each cover
// shared by the ten tracks of its album.
constexpr int kArtAlbumsOfFive = 2;

// Used both as file extensions and, through the album number modulo the list's size, as the choice
// of format. Changing its length also changes which albums get covers.
const QStringList kFormats { "mp3", "flac", "m4a", "opus" };

// main fills these two before any benchmark runs.
QString libraryRoot;
QStringList libraryFiles;
// Written by taglibLoop and read by report. It stays 0 when the reference was filtered out, and
// the ratio is then reported as 0.
double referenceSeconds = 0;

// The picture depends on the album number alone, so the ten tracks of an album embed identical
// bytes. Hues step by 37 degrees: album 4 gets 148, album 20 gets 740 % 360 = 20.
QByteArray coverJpeg(int album)
{
    QImage image(1000, 1000, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((album * 37) % 360, 200, 220));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return jpeg;
}

void embedCover(const QString& path, const QByteArray& jpeg)
{
    TagLib::MPEG::File file(QFile::encodeName(path).constData());
    auto* frame = new TagLib::ID3v2::AttachedPictureFrame;
    frame->setMimeType("image/jpeg");
    frame->setType(TagLib::ID3v2::AttachedPictureFrame::FrontCover);
    frame->setPicture(TagLib::ByteVector(jpeg.constData(), static_cast<unsigned>(jpeg.size())));
    // The argument creates the ID3v2 tag if there is none, so the result can be used directly. The
    // tag takes ownership of the frame, which must not be deleted here.
    file.ID3v2Tag(true)->addFrame(frame);
    file.save();
}

// One 31-second file per format made by ffmpeg, then copied and retagged with TagLib: far
// quicker than encoding ten thousand files.
bool generateLibrary(const QString& root)
{
    QHash<QString, QString> templates;
    for (const QString& format : kFormats) {
        AudioFixtures::Options options;
        options.sampleRate = 8000;
        options.frames = 31 * 8000;
        options.title = QStringLiteral("template");
        const QString path = root + QStringLiteral("/.templates/t.") + format;
        if (!AudioFixtures::makeAudio(path, options))
            return false;
        templates.insert(format, path);
    }
    for (int i = 0; i < kFiles; ++i) {
        // Track 1234 falls in album 123 by artist 41. 123 % 4 = 3 selects opus, and the file
        // becomes "Artist 41/Album 123/05 Track.opus". The format is chosen per album, so an album
        // never mixes formats.
        const int album = i / kTracksPerAlbum;
        const int artist = album / kAlbumsPerArtist;
        const QString format = kFormats[album % kFormats.size()];
        const QString folder = QStringLiteral("%1/Artist %2/Album %3").arg(root).arg(artist).arg(album);
        const QString path = QStringLiteral("%1/%2 Track.%3").arg(folder).arg(i % kTracksPerAlbum + 1, 2, 10, QLatin1Char('0')).arg(format);
        QDir().mkpath(folder);
        // QFile::copy does not overwrite, so an existing target fails too; the root has to be a
        // fresh directory.
        if (!QFile::copy(templates.value(format), path))
            return false;
        {
            // The block ends the FileRef's life, and so closes the file, before embedCover opens
            // the same path again. Audio properties are not read, as only the tags are rewritten.
            TagLib::FileRef ref(QFile::encodeName(path).constData(), false);
            ref.tag()->setTitle(TagLib::String(QStringLiteral("Song %1").arg(i).toStdString(), TagLib::String::UTF8));
            ref.tag()->setArtist(TagLib::String(QStringLiteral("Artist %1").arg(artist).toStdString(), TagLib::String::UTF8));
            ref.tag()->setAlbum(TagLib::String(QStringLiteral("Album %1").arg(album).toStdString(), TagLib::String::UTF8));
            ref.save();
        }
        // album / 4 numbers the MP3 albums in turn: album 4 is number 1 and gets a cover, album 8
        // is number 2 and does not, album 20 is number 5 and does again.
        if (format == QLatin1String("mp3") && (album / kFormats.size()) % 5 < kArtAlbumsOfFive)
            embedCover(path, coverJpeg(album));
    }
    return true;
}

// The length of this list is what each scan result is checked against.
QStringList listFiles(const QString& root)
{
    QStringList files;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    return files;
}

// Removes the scan cache and the stored artwork, so the next scan has to do both jobs again. The
// paths are the program's own, which is why main redirects XDG_DATA_HOME before anything runs.
void forgetScans()
{
    QFile::remove(sivaro::Scanner::cachePath());
    QDir(sivaro::OnlineFiles::directory() + QStringLiteral("/artwork")).removeRecursively();
}

// The reference: what reading every file's tags and length costs with nothing else done.
void taglibLoop(benchmark::State& state)
{
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        qint64 totalMs = 0;
        for (const QString& path : libraryFiles) {
            const TagLib::FileRef ref(QFile::encodeName(path).constData(), true, TagLib::AudioProperties::Average);
            if (!ref.isNull() && ref.audioProperties()) {
                // Using the title's size keeps the tag read from being optimised away.
                benchmark::DoNotOptimize(ref.tag()->title().size());
                totalMs += ref.audioProperties()->lengthInMilliseconds();
            }
        }
        benchmark::DoNotOptimize(totalMs);
        // Each iteration replaces the value, so later ratios are taken against the last pass over
        // the files.
        referenceSeconds = double(timer.nsecsElapsed()) * 1e-9;
        state.SetIterationTime(referenceSeconds);
    }
    state.counters["files_per_s"] = double(libraryFiles.size()) / referenceSeconds;
}

// Turns one measured pass into the counters: 3 seconds against a reference of 2 give a ratio of
// 1.5. Counters are overwritten by each iteration and show the last one, while the iteration times
// add up.
void report(benchmark::State& state, double seconds, qsizetype files)
{
    state.SetIterationTime(seconds);
    state.counters["files_per_s"] = double(files) / seconds;
    state.counters["time_vs_taglib_loop"] = referenceSeconds > 0 ? seconds / referenceSeconds : 0;
}

void coldScan(benchmark::State& state)
{
    const int readers = int(state.range(0));
    for (auto _ : state) {
        // Done before the timer starts, so the deletion is not counted. Cold refers to the
        // program's own cache; the system's file cache is left as it is.
        forgetScans();
        QElapsedTimer timer;
        timer.start();
        const QList<sivaro::Track> tracks = sivaro::Scanner::scan({ libraryRoot }, readers);
        const double seconds = double(timer.nsecsElapsed()) * 1e-9;
        // A scan that loses files would look fast, so a wrong count turns the run into an error.
        if (tracks.size() != libraryFiles.size())
            state.SkipWithError("the scan did not find every file");
        report(state, seconds, libraryFiles.size());
    }
}

void warmRescan(benchmark::State& state)
{
    // An untimed scan fills the cache first, so this benchmark also works when the cold scans were
    // filtered out.
    sivaro::Scanner::scan({ libraryRoot });
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const QList<sivaro::Track> tracks = sivaro::Scanner::scan({ libraryRoot });
        const double seconds = double(timer.nsecsElapsed()) * 1e-9;
        if (tracks.size() != libraryFiles.size())
            state.SkipWithError("the warm scan did not find every file");
        report(state, seconds, libraryFiles.size());
    }
}

void cacheLoad(benchmark::State& state)
{
    // Makes sure the cache file exists and covers the whole library before it is loaded; one entry
    // per file is expected below.
    sivaro::Scanner::scan({ libraryRoot });
    const QString path = sivaro::Scanner::cachePath();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const sivaro::ScanCache::Entries entries = sivaro::ScanCache::load(path);
        const double seconds = double(timer.nsecsElapsed()) * 1e-9;
        if (entries.size() != libraryFiles.size())
            state.SkipWithError("the cache did not load whole");
        report(state, seconds, entries.size());
    }
}

// 50,000 synthetic tracks in 5,000 albums by 1,500 artists, in scan order (not sorted).
QList<sivaro::Track> syntheticTracks()
{
    QList<sivaro::Track> tracks;
    // The index is 64 bits wide because i * 104729 passes five billion for the last tracks.
    for (qint64 i = 0; i < 50000; ++i) {
        // 7919 and 5000 share no factor, so any 5,000 consecutive tracks visit every album once,
        // in scattered order: 0, 2919, 838 and so on. Over 50,000 tracks each album gets exactly
        // ten.
        const qint64 album = (i * 7919) % 5000;
        tracks.append(sivaro::Track { .path = QStringLiteral("/music/%1/%2.flac").arg(album).arg(i),
            .title = QStringLiteral("Song %1").arg(i), .artist = QStringLiteral("Artíst %1").arg(album % 1500),
            .album = QStringLiteral("Album %1").arg(album), .durationMs = 200000,
            .dateAdded = double((i * 104729) % 100000), .artworkKey = std::nullopt, .artworkURL = std::nullopt });
    }
    return tracks;
}

void arrange50k(benchmark::State& state)
{
    const QList<sivaro::Track> tracks = syntheticTracks();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const sivaro::LibraryStore::Contents contents = sivaro::LibraryStore::arrange(tracks);
        // Taken before the result goes out of scope, so freeing the arranged library is not
        // counted.
        const double seconds = double(timer.nsecsElapsed()) * 1e-9;
        benchmark::DoNotOptimize(contents.albums.size());
        // Both numbers follow from the modulos in syntheticTracks and have to change with them.
        if (contents.albums.size() != 5000 || contents.artists.size() != 1500)
            state.SkipWithError("wrong grouping");
        report(state, seconds, tracks.size());
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Lives until main returns, so the files outlast all the benchmarks and are deleted
    // afterwards.
    QTemporaryDir scratch;
    qputenv("XDG_DATA_HOME", QFile::encodeName(scratch.filePath(QStringLiteral("data"))));
    libraryRoot = scratch.filePath(QStringLiteral("Music"));
    std::printf("Sivaro: generating %d tagged files...\n", kFiles);
    std::fflush(stdout);
    if (!generateLibrary(libraryRoot)) {
        std::fprintf(stderr, "Sivaro: could not generate the library (is ffmpeg installed?)\n");
        return 1;
    }
    // The templates are tagged audio files too. They go before the listing, so neither the
    // expected count nor a scan can include them.
    QDir(libraryRoot + QStringLiteral("/.templates")).removeRecursively();
    libraryFiles = listFiles(libraryRoot);

    // Benchmarks run in the order they are registered, and this one has to come first to set
    // referenceSeconds. With manual time only the seconds passed to SetIterationTime count, which
    // leaves out the preparation inside the loops.
    benchmark::RegisterBenchmark("taglib_loop_reference", taglibLoop)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
    for (const int readers : { 1, 4, 8 })
        benchmark::RegisterBenchmark("cold_scan/readers", coldScan)->Arg(readers)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("warm_rescan", warmRescan)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("cache_load", cacheLoad)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("arrange_50k_tracks", arrange50k)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
