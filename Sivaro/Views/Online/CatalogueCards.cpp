/*
 * Translates catalogue tracks, collections and artists into the card and row values that the
 * online views paint, and fills grids and strips with them. The functions keep no state. Widgets
 * they build belong to the parent passed in, as usual in Qt.
 */
#include "Views/Online/CatalogueCards.h"

#include "Data/L10n.h"
#include "Online/Streams.h"
#include "Views/Online/AdaptiveGrid.h"
#include "Views/Online/CardStrip.h"
#include "Views/Online/CatalogueRules.h"
#include "Views/Online/OnlineSpatialMode.h"

namespace sivaro {

namespace {
constexpr int kTrackCard = 152;
constexpr int kCollectionCard = 156;
constexpr int kArtistCard = 112;
// The narrowest column is 8 wider than the size given to collection cards, 156.
constexpr int kGridMin = 164;
constexpr int kGridMax = 210;
constexpr int kGridSpacing = 14;
constexpr int kStripSpacing = 12;
}  // namespace

OnlineMediaCard CatalogueCards::track(const CloudTrack& track)
{
    OnlineMediaCard card;
    card.cover = {track.coverUrl, track.title + track.artist.name, QStringLiteral("music.note")};
    card.title = track.title;
    card.subtitle = track.artist.name;
    card.size = kTrackCard;
    card.isAi = track.isAi;
    return card;
}

OnlineMediaCard CatalogueCards::collection(const CloudCollection& collection)
{
    OnlineMediaCard card;
    card.cover = {collection.coverUrl, collection.title, QStringLiteral("square.stack")};
    card.title = collection.title;
    card.subtitle = CatalogueRules::collectionSubtitle(collection);
    card.size = kCollectionCard;
    // A collection carries no mark of its own here; it is derived from its tracks.
    card.isAi = CatalogueRules::hasAi(collection.tracks);
    card.suggestedMode = onlineSpatialMode(collection.suggestedMode);
    return card;
}

OnlineMediaCard CatalogueCards::artist(const CloudArtistRef& artist)
{
    OnlineMediaCard card;
    // Artist references come without an image, so the placeholder is what shows, seeded by the
    // name.
    card.cover = {std::nullopt, artist.name, QStringLiteral("person.fill")};
    card.title = artist.name;
    card.subtitle = artist.isAi ? L("online_artist_ai_subtitle") : L("online_artist_subtitle");
    card.size = kArtistCard;
    card.circular = true;
    card.isAi = artist.isAi;
    return card;
}

OnlineTrackRow CatalogueCards::row(const CloudTrack& track, std::optional<int> index, const CloudCollection* collection)
{
    OnlineTrackRow row;
    row.title = track.title;
    row.subtitle = track.artist.name;
    row.coverUrl = track.coverUrl;
    // The same seed as on the track's card, so a track without a cover gets matching placeholder
    // colours in both places.
    row.seed = track.title + track.artist.name;
    // Within a collection, a track's own cover still wins and the collection's only fills a gap.
    // The seed changes regardless, so a track with neither cover gets its placeholder from the
    // collection's title and its own.
    if (collection) {
        if (!row.coverUrl)
            row.coverUrl = collection->coverUrl;
        row.seed = collection->title + track.title;
    }
    row.durationMs = track.durationMs;
    row.index = index;
    row.isAi = track.isAi;
    // The path is built from the track's id alone, so it is the same inside and outside a
    // collection.
    row.path = Streams::cloudPath(track.id);
    return row;
}

AdaptiveGrid* CatalogueCards::collectionGrid(const QList<CloudCollection>& collections, QWidget* parent)
{
    QList<OnlineMediaCard> cards;
    // Cards keep the order of the collections, so the index from the grid's itemClicked also
    // indexes the list passed in.
    for (const CloudCollection& c : collections)
        cards.append(collection(c));
    auto* grid = new AdaptiveGrid(kGridMin, kGridMax, kGridSpacing, parent);
    grid->setCards(std::move(cards));
    return grid;
}

CardStrip* CatalogueCards::strip(QList<OnlineMediaCard> cards, QWidget* parent)
{
    auto* strip = new CardStrip(kStripSpacing, parent);
    strip->setCards(std::move(cards));
    return strip;
}

}  // namespace sivaro
