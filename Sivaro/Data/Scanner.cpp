/*
 * Walks the folders, compares each audio file with the cache and reads only what is new or changed
 * on a thread pool of its own. scan drives it all: audioFiles supplies size and dates, readQueued
 * turns one file into a cache record on a pool thread, and the calling thread alone collects the
 * results and updates the cache. Reading one file goes from tags to artwork, trying the next
 * picture source only while no key was found.
 */
#include "Data/Scanner.h"

#include "Data/ArtworkStore.h"
#include "Data/FlacPicture.h"
#include "Data/TagReader.h"
#include "Online/OnlineFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <limits>

namespace sivaro {

namespace {

// Seconds from the start of 1970 to the start of 2001: 11323 days of 86400 seconds.
constexpr double kUnixSecondsAtReference = 978307200.0;

const QStringList& coverNames()
{
    // The order is the priority: coverArtwork takes the first one that yields a key.
    static const QStringList names { "cover.jpg", "folder.jpg", "cover.png", "folder.png", "Cover.jpg", "Folder.jpg" };
    return names;
}

QString lowerExtension(const QString& fileName)
{
    // "Song.FLAC" gives "flac". Without a dot the result is empty, which matches no known
    // extension.
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : fileName.mid(dot + 1).toLower();
}

// A double near today's value has steps of about 0.24 microseconds, so nanoseconds are rounded,
// but the same timestamp gives the same number each time.
double seconds(const struct statx_timestamp& time) { return double(time.tv_sec) + double(time.tv_nsec) * 1e-9; }

// Tags end at white space and at invisible control and format characters alike.
bool isTrimmed(QChar c)
{
    return c.isSpace() || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format;
}

QString trimmedTag(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isTrimmed(text[begin]))
        ++begin;
    while (end > begin && isTrimmed(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

// No record means the file could not be read; a record without a track means it was read and is no
// song.
struct ReadResult {
    QString path;
    std::optional<Scanner::Cached> record;
};

ReadResult readQueued(const Scanner::AudioFile& file)
{
    std::optional<Track> track = Scanner::readTrack(file.path, file.dateAdded);
    if (!track)
        return { file.path, std::nullopt };
    // 29999 ms drops the track but keeps the record; 30000 ms is a song.
    if (track->durationMs < Scanner::kShortestSongMs)
        track.reset();
    // Size and mtime are those of the walk, so a file changed since then will not match at the
    // next scan and is read again.
    return { file.path, Scanner::Cached { .size = file.size, .mtime = file.mtime, .track = std::move(track) } };
}

bool artworkMissing(const Track& track)
{
    return track.artworkKey && !QFileInfo::exists(OnlineFiles::artworkURL(*track.artworkKey).toLocalFile());
}

}  // namespace

const QSet<QString>& Scanner::extensions()
{
    static const QSet<QString> all { "mp3", "m4a", "m4b", "aac", "flac", "wav", "aif", "aiff", "caf", "alac", "mp2",
        "ac3", "opus", "ogg" };
    return all;
}

QString Scanner::supportDir()
{
    const QString folder = OnlineFiles::directory();
    QDir().mkpath(folder + QStringLiteral("/artwork"));
    return folder;
}

QString Scanner::cachePath() { return supportDir() + QStringLiteral("/library-v2.json"); }

QList<Scanner::AudioFile> Scanner::audioFiles(const QString& folder)
{
    QList<AudioFile> files;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!extensions().contains(lowerExtension(it.fileName())))
            continue;
        AudioFile file { .path = path };
        struct statx status { };
        const QByteArray encoded = QFile::encodeName(path);
        // Flags of 0 follow symbolic links, so type, size and times are the target's. If the call
        // fails the file is still listed with the default values.
        if (statx(AT_FDCWD, encoded.constData(), 0, STATX_TYPE | STATX_SIZE | STATX_MTIME | STATX_BTIME, &status) == 0) {
            if (!S_ISREG(status.stx_mode) && !S_ISDIR(status.stx_mode))
                continue;
            file.size = qint64(status.stx_size);
            file.mtime = seconds(status.stx_mtime);
            // The mask tells whether the file system supplied a birth time; if not, the
            // modification time stands in.
            const bool hasBirthTime = (status.stx_mask & STATX_BTIME) != 0;
            file.dateAdded = (hasBirthTime ? seconds(status.stx_btime) : file.mtime) - kUnixSecondsAtReference;
        }
        files.append(std::move(file));
    }
    return files;
}

QList<Track> Scanner::scan(const QStringList& roots, int readers)
{
    ScanCache::Entries cache = ScanCache::load(cachePath());
    QSet<QString> seen;
    QList<Track> result;
    QList<AudioFile> queue;
    for (const QString& root : roots) {
        for (AudioFile& file : audioFiles(root)) {
            // Roots may overlap: with "/music" and "/music/jazz" the same file turns up twice and
            // only the first counts.
            if (seen.contains(file.path))
                continue;
            seen.insert(file.path);
            const auto hit = cache.constFind(file.path);
            if (hit != cache.constEnd() && hit->size == file.size && hit->mtime == file.mtime) {
                if (!hit->track)
                    continue;
                // An unchanged song whose picture file has vanished is read again, which stores
                // the picture anew.
                if (!artworkMissing(*hit->track)) {
                    result.append(*hit->track);
                    continue;
                }
            }
            queue.append(std::move(file));
        }
    }

    // A separate pool, because this function waits for its readers and may itself occupy a thread
    // of the global pool.
    QThreadPool pool;
    pool.setMaxThreadCount(std::clamp(readers, 1, kMaxReaders));
    QList<QFuture<ReadResult>> reads;
    reads.reserve(queue.size());
    for (const AudioFile& file : queue)
        reads.append(QtConcurrent::run(&pool, readQueued, file));
    // Results are taken in queue order, not as they finish, so the order is repeatable and the
    // cache needs no lock.
    for (QFuture<ReadResult>& read : reads) {
        ReadResult done = read.result();
        if (!done.record) {
            // Forgetting the old record makes the next scan try this file again.
            cache.remove(done.path);
            continue;
        }
        if (done.record->track)
            result.append(*done.record->track);
        cache.insert(done.path, std::move(*done.record));
    }

    // The closing slash keeps "/music" from claiming "/music2/a.mp3".
    QStringList prefixes;
    for (const QString& root : roots)
        prefixes.append(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'));
    // Drops records of files that are gone from below the scanned roots; records elsewhere stay.
    cache.removeIf([&](const ScanCache::Entries::iterator& entry) {
        if (seen.contains(entry.key()))
            return false;
        return std::any_of(prefixes.begin(), prefixes.end(), [&](const QString& prefix) { return entry.key().startsWith(prefix); });
    });
    ScanCache::save(cache, cachePath());
    return result;
}

std::optional<Track> Scanner::readTrack(const QString& path, double dateAdded)
{
    // Only regular files (or links to them) are opened: a FIFO would block this reader for ever.
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    std::optional<Track> track = readTags(path, dateAdded);
    if (track && !track->artworkKey) {
        track->artworkKey = embeddedArtwork(path);
        if (!track->artworkKey)
            track->artworkKey = coverArtwork(path);
    }
    return track;
}

std::optional<Track> Scanner::readTags(const QString& path, double dateAdded)
{
    const std::optional<AudioTags> tags = TagReader::read(path);
    if (!tags || tags->durationMs <= 0)
        return std::nullopt;
    // An empty title falls back to the file name without its last extension: "01. Intro.mp3"
    // becomes "01. Intro". Artist and album may stay empty.
    const QString title = trimmedTag(tags->title);
    return Track {
        .path = path,
        .title = title.isEmpty() ? QFileInfo(path).completeBaseName() : title,
        .artist = trimmedTag(tags->artist),
        .album = trimmedTag(tags->album),
        .durationMs = tags->durationMs,
        .dateAdded = dateAdded,
        .artworkKey = tags->artwork.isEmpty() ? std::nullopt : ArtworkStore::store(tags->artwork),
        .artworkURL = std::nullopt,
    };
}

std::optional<QString> Scanner::embeddedArtwork(const QString& path)
{
    // The tag readers already took each container's own picture. A FLAC stream that only FFmpeg
    // could open still has its picture block, read here without any library.
    if (lowerExtension(path) != QLatin1String("flac"))
        return std::nullopt;
    const std::optional<QByteArray> picture = FlacPicture::read(path);
    return picture ? ArtworkStore::store(*picture) : std::nullopt;
}

std::optional<QString> Scanner::coverArtwork(const QString& path)
{
    const QString folder = QFileInfo(path).path();
    for (const QString& name : coverNames()) {
        QFile cover(folder + QLatin1Char('/') + name);
        // Checked before opening, so a pipe named like a cover cannot block the reader.
        if (!QFileInfo(cover).isFile() || !cover.open(QIODevice::ReadOnly))
            continue;
        // An image that yields no key does not end the search; the next name is tried.
        if (std::optional<QString> key = ArtworkStore::store(cover.readAll()))
            return key;
    }
    return std::nullopt;
}

}  // namespace sivaro
