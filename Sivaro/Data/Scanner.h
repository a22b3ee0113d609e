#pragma once

#include "Data/ScanCache.h"
#include "Data/Track.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace sivaro {

// Turns the library's folders into its songs: walks them for audio files, takes unchanged files
// from the cache file, reads new and changed ones with a bounded number of readers, rewrites the
// cache and returns the songs. Every failure is silent: what cannot be read is left out and
// tried again next time. All operations are static and may run on any thread.
class Scanner {
public:
    using Cached = ScanCache::Cached;

    static constexpr int kMaxReaders = 8;
    // Shorter files are remembered as no song, so they are not opened again.
    static constexpr qint64 kShortestSongMs = 30000;
    // The date recorded for a file whose dates cannot be read: year 1, as seconds since 2001.
    static constexpr double kDistantPast = -63114076800.0;

    // One file found by the walk, with what one stat call told about it.
    struct AudioFile {
        QString path;
        qint64 size = 0;
        double mtime = 0;
        // Seconds since 2001 to record as the track's date added.
        double dateAdded = kDistantPast;
    };

    // mp3 m4a m4b aac flac wav aif aiff caf alac mp2 ac3 opus ogg
    static const QSet<QString>& extensions();
    // The product's data folder; its "artwork" folder is created too.
    static QString supportDir();
    static QString cachePath();

    // Every file under the folder with one of the extensions, hidden entries and their contents
    // left out, symbolic links to folders not followed. Only regular files and folders are
    // listed: opening a FIFO or device named like a song would block a reader for ever.
    static QList<AudioFile> audioFiles(const QString& folder);

    // The songs under the roots: cached ones in walk order, then fresh reads in queue order.
    // `readers` (at most 8) bound how many files are open at once.
    static QList<Track> scan(const QStringList& roots, int readers = kMaxReaders);

    // One regular file as a track: tags, then art from the tags, from a FLAC picture block, or
    // from a cover image beside the file. Nothing when it cannot be read as audio.
    static std::optional<Track> readTrack(const QString& path, double dateAdded);
    static std::optional<Track> readTags(const QString& path, double dateAdded);
    static std::optional<QString> embeddedArtwork(const QString& path);

private:
    static std::optional<QString> coverArtwork(const QString& path);
};

}  // namespace sivaro
