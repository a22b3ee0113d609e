#include "Views/Library/LibraryResults.h"

#include "Data/TextHelpers.h"

namespace sivaro {

namespace {

bool contains(const QString& text, const QString& query)
{
    return foldForSearch(text).contains(query);
}

}  // namespace

LibraryResults LibraryResults::matching(const LibraryResults& library, const QString& query)
{
    LibraryResults found;
    for (const Track& track : library.tracks) {
        if (contains(track.title, query) || contains(track.artist, query) || contains(track.album, query))
            found.tracks.append(track);
    }
    for (const Album& album : library.albums) {
        if (contains(album.title, query) || contains(album.artist, query))
            found.albums.append(album);
    }
    for (const Artist& artist : library.artists) {
        if (contains(artist.name, query))
            found.artists.append(artist);
    }
    return found;
}

}  // namespace sivaro
