/*
 * Compares and hashes artists over the same three fields; a field added to one function belongs in
 * the other too.
 */
#include "Data/Artist.h"

#include "Data/TextHelpers.h"

#include <QHashFunctions>

namespace sivaro {

bool operator==(const Artist& a, const Artist& b)
{
    return sameDisplayText(a.name, b.name) && a.albumCount == b.albumCount && a.trackCount == b.trackCount;
}

size_t qHash(const Artist& artist, size_t seed)
{
    return qHashMulti(seed, displayTextHash(artist.name), artist.albumCount, artist.trackCount);
}

}  // namespace sivaro
