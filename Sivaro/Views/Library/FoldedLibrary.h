#pragma once

#include "Views/Library/LibraryResults.h"

#include <QList>
#include <QString>

#include <memory>

namespace sivaro {

// The searchable texts of one library, folded once. Folding accented names costs far more
// than the substring tests, so the texts of a library that has not changed since the last
// search are kept and only the query is folded again. Any thread.
class FoldedLibrary {
public:
    // The folded texts of this library, made now or kept from an earlier call with the same
    // lists (the same shared data).
    static std::shared_ptr<const FoldedLibrary> of(const LibraryResults& library);

    explicit FoldedLibrary(const LibraryResults& library);

    [[nodiscard]] LibraryResults matching(const QString& foldedQuery) const;

private:
    LibraryResults library_;
    // Per track: title, artist, album; per album: title, artist; per artist: name.
    QList<QString> tracks_;
    QList<QString> albums_;
    QList<QString> artists_;
};

}  // namespace sivaro
