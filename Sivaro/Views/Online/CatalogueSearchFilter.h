#pragma once

#include "Online/CloudModels.h"

#include <QString>

#include <array>

namespace sivaro {

// The filter chips of the catalogue search: which result groups show, and how many track rows.
enum class CatalogueSearchFilter { all, tracks, collections, artists };

namespace CatalogueSearchFilters {

inline constexpr std::array<CatalogueSearchFilter, 4> kAll {CatalogueSearchFilter::all,
    CatalogueSearchFilter::tracks, CatalogueSearchFilter::collections, CatalogueSearchFilter::artists};
// Under `all` the tracks group shows only its head; the header still counts every match.
inline constexpr qsizetype kTracksUnderAll = 6;

// What a search shows under a filter; a group shows only when it has entries.
struct Shown {
    qsizetype trackRows = 0;
    bool collections = false;
    bool artists = false;

    [[nodiscard]] bool nothing() const { return trackRows == 0 && !collections && !artists; }
    friend bool operator==(const Shown&, const Shown&) = default;
};

Shown shown(const CloudSearch& search, CatalogueSearchFilter filter);
qsizetype total(const CloudSearch& search);
bool isEmpty(const CloudSearch& search);
// The chip's title; the `all` chip carries the total in ASCII digits.
QString chipTitle(CatalogueSearchFilter filter, const CloudSearch& search);

}  // namespace CatalogueSearchFilters

}  // namespace sivaro
