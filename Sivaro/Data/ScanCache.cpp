/*
 * Converts the scan cache between a hash keyed by file path and one JSON object with a member per
 * path. load and save add the file access around decode and encode, which work on bytes alone.
 * Decoding is all or nothing, so a caller gets either every record or none.
 */
#include "Data/ScanCache.h"

#include "Data/JsonFields.h"
#include "Online/OnlineFiles.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace sivaro {

ScanCache::Entries ScanCache::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A rejected file looks the same as a missing one: no records, so the next scan reads every
    // song again.
    return decode(file.readAll()).value_or(Entries());
}

bool ScanCache::save(const Entries& entries, const QString& path) { return OnlineFiles::writeFile(path, encode(entries)); }

std::optional<ScanCache::Entries> ScanCache::decode(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject root = document.object();
    Entries entries;
    entries.reserve(root.size());
    for (auto it = root.constBegin(); it != root.constEnd(); ++it) {
        if (!it->isObject())
            return std::nullopt;
        JsonFields fields(it->toObject());
        Cached cached { .size = fields.integer(QStringLiteral("size")), .mtime = fields.number(QStringLiteral("mtime")),
            .track = std::nullopt };
        // A record without a track is valid and means the file held no song; a track that is
        // present but malformed rejects everything.
        if (const std::optional<QJsonObject> track = fields.optionalObject(QStringLiteral("track"))) {
            cached.track = Track::fromJson(*track);
            if (!cached.track)
                return std::nullopt;
        }
        // Checked after all fields were asked for, so one test covers size, mtime and track.
        if (!fields.ok())
            return std::nullopt;
        entries.insert(it.key(), std::move(cached));
    }
    return entries;
}

QByteArray ScanCache::encode(const Entries& entries)
{
    QJsonObject root;
    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it) {
        // The track member is left out, not written as null, when there is no song.
        QJsonObject record { { QStringLiteral("size"), it->size }, { QStringLiteral("mtime"), it->mtime } };
        if (it->track)
            record.insert(QStringLiteral("track"), it->track->toJson());
        root.insert(it.key(), record);
    }
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

}  // namespace sivaro
