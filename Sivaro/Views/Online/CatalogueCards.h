#pragma once

#include "Online/CloudModels.h"
#include "Views/Online/OnlineMediaCard.h"
#include "Views/Online/OnlineTrackRow.h"

#include <optional>

class QWidget;

namespace sivaro {

class AdaptiveGrid;
class CardStrip;

// The cards and rows of the catalogue pages, made from the catalogue's records: the same
// track or collection looks the same on the home, in the results and on a collection page.
namespace CatalogueCards {

// A 152-wide card of a track, seeded by its title and artist.
OnlineMediaCard track(const CloudTrack& track);
// A 156-wide card of a collection, with its song count or description and its badges.
OnlineMediaCard collection(const CloudCollection& collection);
// A round 112-wide card of an artist.
OnlineMediaCard artist(const CloudArtistRef& artist);
// A row of a found or listed track. On a collection page the row carries its position, falls
// back to the collection's cover and is seeded by the collection's title.
OnlineTrackRow row(const CloudTrack& track, std::optional<int> index = std::nullopt,
    const CloudCollection* collection = nullptr);

// The adaptive grid of collection cards of the home's featured part and the search results.
AdaptiveGrid* collectionGrid(const QList<CloudCollection>& collections, QWidget* parent);
// A sideways strip of cards, as the home's rows and the found artists show them.
CardStrip* strip(QList<OnlineMediaCard> cards, QWidget* parent);

}  // namespace CatalogueCards

}  // namespace sivaro
