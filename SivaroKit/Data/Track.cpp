/*
 * Gives a track its playable address, its JSON form, and its equality and hash. Optional artwork
 * fields are left out of the JSON when unset, and the reader accepts their absence but refuses an
 * unusable cover address. Equality and hash treat the path exactly and the display texts by
 * canonical equivalence, so the two must be changed together.
 */
#include "Data/Track.h"

#include "Data/JsonFields.h"
#include "Data/TextHelpers.h"
#include "Data/UrlText.h"

#include <QHashFunctions>

namespace sivaro {

namespace {

bool opensAsAddress(const QString& scheme)
{
    static const QStringList schemes = {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("sivaro"),
        QStringLiteral("sivaro-server"), QStringLiteral("ipod-library")};
    return schemes.contains(scheme.toLower());
}

}  // namespace

QUrl Track::url() const
{
    // Parsing alone does not settle it: "/music/a.mp3" is a valid URL without a scheme, so the
    // scheme must also be on the list.
    if (const std::optional<QUrl> parsed = parseStrictUrl(path); parsed && opensAsAddress(parsed->scheme()))
        return *parsed;
    // Takes the path as literal text, so a "#", "?" or "%" in a file name stays part of the name.
    return QUrl::fromLocalFile(path);
}

QJsonObject Track::toJson() const
{
    QJsonObject object{
        {QStringLiteral("path"), path},
        {QStringLiteral("title"), title},
        {QStringLiteral("artist"), artist},
        {QStringLiteral("album"), album},
        {QStringLiteral("durationMs"), durationMs},
        {QStringLiteral("dateAdded"), JsonFields::storable(dateAdded, 0)},
    };
    if (artworkKey)
        object.insert(QStringLiteral("artworkKey"), *artworkKey);
    // The fully encoded form keeps reserved characters escaped, so that the strict parse in
    // fromJson can read the address back.
    if (artworkURL)
        object.insert(QStringLiteral("artworkURL"), artworkURL->toString(QUrl::FullyEncoded));
    return object;
}

std::optional<Track> Track::fromJson(const QJsonObject& object)
{
    JsonFields fields(object);
    Track track{
        .path = fields.string(QStringLiteral("path")),
        .title = fields.string(QStringLiteral("title")),
        .artist = fields.string(QStringLiteral("artist")),
        .album = fields.string(QStringLiteral("album")),
        .durationMs = fields.integer(QStringLiteral("durationMs")),
        .dateAdded = fields.number(QStringLiteral("dateAdded")),
        .artworkKey = fields.optionalString(QStringLiteral("artworkKey")),
        .artworkURL = std::nullopt,
    };
    // No text means no cover, which is fine; text that does not parse refuses the whole track.
    if (const std::optional<QString> coverText = fields.optionalString(QStringLiteral("artworkURL"))) {
        track.artworkURL = parseStrictUrl(*coverText);
        if (!track.artworkURL)
            return std::nullopt;
    }
    if (!fields.ok())
        return std::nullopt;
    return track;
}

bool operator==(const Track& a, const Track& b)
{
    return a.path == b.path && sameDisplayText(a.title, b.title) && sameDisplayText(a.artist, b.artist)
        && sameDisplayText(a.album, b.album) && a.durationMs == b.durationMs && a.dateAdded == b.dateAdded
        && a.artworkKey == b.artworkKey && a.artworkURL == b.artworkURL;
}

size_t qHash(const Track& track, size_t seed)
{
    // Equal tracks must hash alike, so the three display texts go in by their normalised hash. A
    // missing artworkKey hashes like an empty one; the two are unequal, which costs only a
    // collision.
    return qHashMulti(seed, track.path, displayTextHash(track.title), displayTextHash(track.artist),
        displayTextHash(track.album), track.durationMs, track.dateAdded, track.artworkKey.value_or(QString()),
        track.artworkURL.value_or(QUrl()));
}

}  // namespace sivaro
