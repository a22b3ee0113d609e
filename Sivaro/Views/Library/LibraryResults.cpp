/*
 * Hands a search to the library's folded form, which does the actual matching.
 */
#include "Views/Library/LibraryResults.h"

#include "Views/Library/FoldedLibrary.h"

namespace sivaro {

LibraryResults LibraryResults::matching(const LibraryResults& library, const QString& query)
{
    return FoldedLibrary::of(library)->matching(query);
}

}  // namespace sivaro
