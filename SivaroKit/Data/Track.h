#pragma once

#include <QJsonObject>
#include <QString>
#include <QUrl>

#include <cstddef>
#include <optional>

namespace sivaro {

// The one playable item: a local file, a catalogue track or media-server song (internal
// path), or a radio station (its stream address, duration 0). Stored in the library cache as
// JSON under the field names.
struct Track {
    // The address and the identity. Compared byte for byte: on Linux two names that differ only
    // in Unicode normalisation are two files.
    QString path;
    QString title;
    QString artist;
    QString album;
    // 0 marks an endless stream.
    qint64 durationMs = 0;
    // Seconds since 2001-01-01 00:00:00 UTC (see ReferenceDate), negative before.
    double dateAdded = 0;
    // File name of the cover in the shared artwork folder.
    std::optional<QString> artworkKey;
    // Remote cover of an online track.
    std::optional<QUrl> artworkURL;

    // Two tracks with the same path are the same track to every list, whatever else differs.
    [[nodiscard]] const QString& id() const { return path; }

    // What the decoder opens: web and internal addresses as they are, anything else (no
    // scheme, "file:", "ftp:", text that is no URL) as a file of the literal path.
    [[nodiscard]] QUrl url() const;

    [[nodiscard]] QJsonObject toJson() const;
    // Strict: a missing or mistyped field, or an "artworkURL" that is no URL, gives nothing.
    static std::optional<Track> fromJson(const QJsonObject& object);

    friend bool operator==(const Track& a, const Track& b);
};

size_t qHash(const Track& track, size_t seed = 0);

}  // namespace sivaro
