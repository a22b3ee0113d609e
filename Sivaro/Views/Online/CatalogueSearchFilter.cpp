/*
 * Works out from a search's lists what each filter shows and how its chip reads. A group without
 * entries stays hidden even under its own filter, so Shown::nothing() can be true while total() is
 * above 0. The total ignores the filter and serves both isEmpty and the `all` chip.
 */
#include "Views/Online/CatalogueSearchFilter.h"

#include "Data/L10n.h"

#include <algorithm>

namespace sivaro {

CatalogueSearchFilters::Shown CatalogueSearchFilters::shown(const CloudSearch& search, CatalogueSearchFilter filter)
{
    const qsizetype tracks = search.tracks.size();
    switch (filter) {
    case CatalogueSearchFilter::all:
        // 8 tracks give 6 rows, 4 give 4, and none gives 0, which hides the group.
        return {std::min(tracks, kTracksUnderAll), !search.collections.isEmpty(), !search.artists.isEmpty()};
    case CatalogueSearchFilter::tracks:
        return {tracks, false, false};
    case CatalogueSearchFilter::collections:
        return {0, !search.collections.isEmpty(), false};
    case CatalogueSearchFilter::artists:
        return {0, false, !search.artists.isEmpty()};
    }
    // Reached only by a value outside the four filters, for which nothing shows.
    return {};
}

qsizetype CatalogueSearchFilters::total(const CloudSearch& search)
{
    return search.tracks.size() + search.collections.size() + search.artists.size();
}

bool CatalogueSearchFilters::isEmpty(const CloudSearch& search)
{
    return total(search) == 0;
}

QString CatalogueSearchFilters::chipTitle(CatalogueSearchFilter filter, const CloudSearch& search)
{
    switch (filter) {
    case CatalogueSearchFilter::all:
        // 3 tracks, 2 collections and 1 artist end the title with "(6)".
        return L("online_search_filter_all") + QStringLiteral(" (") + QString::number(total(search))
            + QLatin1Char(')');
    case CatalogueSearchFilter::tracks:
        return L("online_search_filter_tracks");
    case CatalogueSearchFilter::collections:
        return L("online_search_filter_collections");
    case CatalogueSearchFilter::artists:
        return L("online_search_filter_artists");
    }
    return {};
}

}  // namespace sivaro
