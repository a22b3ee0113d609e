/*
 * Searches a library by substring over texts folded in advance. of() returns the kept instance
 * when it is given the same lists and otherwise builds a new one, folding every text in parallel;
 * matching() then scans those texts and copies out the items that match. An instance does not
 * change once built, so threads can share it.
 */
#include "Views/Library/FoldedLibrary.h"

#include "Data/TextHelpers.h"

#include <QMutex>
#include <QtConcurrent/QtConcurrentMap>

#include <array>
#include <numeric>

namespace sivaro {

namespace {

constexpr qsizetype kChunk = 4096;

// Folds texts(i) into slots [i * width, i * width + width) for every element, in parallel chunks.
template <typename Texts>
QList<QString> foldAll(qsizetype count, int width, const Texts& texts)
{
    // Sized in full before the workers start and shared with nobody, so writing to an element
    // neither reallocates nor detaches. Each worker writes only its own chunk's slots, which is
    // why no lock is needed.
    QList<QString> folded(count * width);
    // Rounds up: 10000 elements make 3 chunks, the last ending at 10000, and an empty list makes
    // none.
    QList<qsizetype> starts((count + kChunk - 1) / kChunk);
    std::iota(starts.begin(), starts.end(), 0);
    QtConcurrent::blockingMap(starts, [&](qsizetype chunk) {
        const qsizetype end = std::min(count, (chunk + 1) * kChunk);
        for (qsizetype i = chunk * kChunk; i < end; ++i) {
            // Called from several threads at once, so texts may only read.
            const auto parts = texts(i);
            for (int k = 0; k < width; ++k)
                folded[i * width + k] = foldForSearch(parts[std::size_t(k)]);
        }
    });
    return folded;
}

bool sameLists(const LibraryResults& a, const LibraryResults& b)
{
    // Compares addresses and sizes, not contents, so the check is quick however large the library
    // is. The kept instance holds its own reference to the lists, so their memory cannot be reused
    // for other data while it is compared.
    return a.tracks.constData() == b.tracks.constData() && a.tracks.size() == b.tracks.size()
        && a.albums.constData() == b.albums.constData() && a.albums.size() == b.albums.size()
        && a.artists.constData() == b.artists.constData() && a.artists.size() == b.artists.size();
}

}  // namespace

std::shared_ptr<const FoldedLibrary> FoldedLibrary::of(const LibraryResults& library)
{
    static QMutex lock;
    static std::shared_ptr<const FoldedLibrary> kept;
    {
        const QMutexLocker locked(&lock);
        if (kept && sameLists(kept->library_, library))
            return kept;
    }
    // Folding happens outside the lock so that a long fold does not hold up other callers. Two
    // threads may fold the same library at once; the later one is kept, and both results remain
    // valid for their callers.
    auto made = std::make_shared<const FoldedLibrary>(library);
    const QMutexLocker locked(&lock);
    kept = made;
    return made;
}

FoldedLibrary::FoldedLibrary(const LibraryResults& library)
    : library_(library)
{
    tracks_ = foldAll(library.tracks.size(), 3, [&](qsizetype i) {
        const Track& t = library.tracks[i];
        return std::array<QString, 3>{t.title, t.artist, t.album};
    });
    albums_ = foldAll(library.albums.size(), 2, [&](qsizetype i) {
        const Album& a = library.albums[i];
        return std::array<QString, 2>{a.title, a.artist};
    });
    artists_ = foldAll(library.artists.size(), 1, [&](qsizetype i) { return std::array<QString, 1>{library.artists[i].name}; });
}

// The query must already have been through foldForSearch, because it is compared as it stands.
// Matches keep the library's order.
LibraryResults FoldedLibrary::matching(const QString& foldedQuery) const
{
    LibraryResults found;
    for (qsizetype i = 0; i < library_.tracks.size(); ++i) {
        // The stride of 3 must equal the width given to foldAll: track 2 has its title, artist and
        // album in slots 6, 7 and 8.
        if (tracks_[3 * i].contains(foldedQuery) || tracks_[3 * i + 1].contains(foldedQuery)
            || tracks_[3 * i + 2].contains(foldedQuery))
            found.tracks.append(library_.tracks[i]);
    }
    for (qsizetype i = 0; i < library_.albums.size(); ++i) {
        if (albums_[2 * i].contains(foldedQuery) || albums_[2 * i + 1].contains(foldedQuery))
            found.albums.append(library_.albums[i]);
    }
    for (qsizetype i = 0; i < library_.artists.size(); ++i) {
        if (artists_[i].contains(foldedQuery))
            found.artists.append(library_.artists[i]);
    }
    return found;
}

}  // namespace sivaro
