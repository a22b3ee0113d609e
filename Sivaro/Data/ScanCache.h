#pragma once

#include "Data/Track.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

namespace sivaro {

// The library cache file: for each file path read before, its size and modification time at
// that reading and the song found, or no song for a file too short to be one. Read strictly:
// one malformed record makes the whole file count as empty, and the next scan replaces it.
class ScanCache {
public:
    struct Cached {
        qint64 size = 0;
        // Seconds since 1970 with the nanoseconds as fraction; compared for exact equality, so
        // it must come back from JSON bit for bit.
        double mtime = 0;
        std::optional<Track> track;

        friend bool operator==(const Cached&, const Cached&) = default;
    };
    using Entries = QHash<QString, Cached>;

    // Empty when the file is missing, unreadable or not wholly well-formed.
    static Entries load(const QString& path);
    // Replaces the file atomically; on failure the old file stays as it was.
    static bool save(const Entries& entries, const QString& path);

    static std::optional<Entries> decode(const QByteArray& json);
    static QByteArray encode(const Entries& entries);
};

}  // namespace sivaro
