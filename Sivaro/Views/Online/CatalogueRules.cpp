/*
 * Turns catalogue records into the titles, counts and yes-or-no answers that the pages show. The
 * functions keep no state and do not depend on each other, so they can be called in any order.
 * Missing values lead to a fallback text or count, not to an error.
 */
#include "Views/Online/CatalogueRules.h"

#include "Data/L10n.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace sivaro {

QString CatalogueRules::moodTitle(const QString& mood)
{
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, mood);
    const qsizetype first = graphemes.toNextBoundary();
    // An empty mood has no next boundary, gives -1 and comes back as it is.
    if (first <= 0)
        return mood;
    // One grapheme can take several QChars: for "e" followed by a combining accent first is 2, and
    // both go through toUpper together.
    return mood.first(first).toUpper() + mood.sliced(first);
}

QString CatalogueRules::modeRowTitle(std::optional<SpatialMode> mode)
{
    if (mode == SpatialMode::orbit8D)
        return L("online_section_mode_orbit");
    if (mode == SpatialMode::virtual71)
        return L("online_section_mode_virtual");
    // An empty optional equals neither mode above, so it ends here too.
    return L("online_section_mode_generic");
}

QString CatalogueRules::collectionSubtitle(const CloudCollection& collection)
{
    if (collection.trackCount >= 1)
        return LP("count_songs", collection.trackCount, collection.trackCount);
    return collection.description.value_or(QString());
}

bool CatalogueRules::hasAi(const QList<CloudTrack>& tracks)
{
    return std::any_of(tracks.begin(), tracks.end(), [](const CloudTrack& track) { return track.isAi; });
}

QString CatalogueRules::kindLabel(const QString& kind)
{
    return kind.compare(QLatin1String("Playlist"), Qt::CaseInsensitive) == 0 ? L("online_kind_playlist")
                                                                             : L("online_kind_album");
}

qint64 CatalogueRules::songCount(const CloudCollection& collection)
{
    // With 10 tracks listed and a trackCount of 12 the result is 10; with none listed it is 12.
    return collection.tracks.isEmpty() ? collection.trackCount : collection.tracks.size();
}

bool CatalogueRules::showsDescription(const CloudCollection& collection)
{
    return collection.description && !collection.description->trimmed().isEmpty();
}

}  // namespace sivaro
