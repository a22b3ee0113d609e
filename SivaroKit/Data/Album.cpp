/*
 * Builds an album's identity and compares and hashes albums over the same four fields, so a field
 * added to one operation belongs in the other.
 */
#include "Data/Album.h"

#include "Data/TextHelpers.h"

#include <QHashFunctions>

namespace sivaro {

QString Album::id() const
{
    return title + QChar(0x0001) + artist;
}

bool operator==(const Album& a, const Album& b)
{
    return sameDisplayText(a.title, b.title) && sameDisplayText(a.artist, b.artist) && a.trackCount == b.trackCount
        && a.artworkKey == b.artworkKey;
}

size_t qHash(const Album& album, size_t seed)
{
    // An absent cover and an empty key hash alike; operator== still tells them apart.
    return qHashMulti(seed, displayTextHash(album.title), displayTextHash(album.artist), album.trackCount,
        album.artworkKey.value_or(QString()));
}

}  // namespace sivaro
