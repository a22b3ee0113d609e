#pragma once

#include "Data/Album.h"
#include "Data/Artist.h"
#include "Data/Track.h"

#include <QList>
#include <QString>

namespace sivaro {

// Songs, albums and artists in the library's own order: the whole library, or what a search
// matched of it.
struct LibraryResults {
    QList<Track> tracks;
    QList<Album> albums;
    QList<Artist> artists;

    [[nodiscard]] bool empty() const { return tracks.isEmpty() && albums.isEmpty() && artists.isEmpty(); }

    // What of `library` contains the already folded `query`: a track by title, else artist,
    // else album; an album by title or artist; an artist by name. Plain substrings of the folded
    // texts, order kept, no limit.
    static LibraryResults matching(const LibraryResults& library, const QString& query);
};

}  // namespace sivaro
