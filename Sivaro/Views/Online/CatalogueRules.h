#pragma once

#include "Data/SoundEnums.h"
#include "Online/CloudModels.h"

#include <QString>

#include <optional>

namespace sivaro {

// How the catalogue pages word and count what the catalogue sends: row titles, card subtitles,
// a collection's kind, song count and description.
namespace CatalogueRules {

// The mood with its first character (as a reader counts characters) in capitals, the rest as
// sent: "été" gives "Été", "straße" stays, "ßig" gives "SSig".
QString moodTitle(const QString& mood);
// The title of a row of collections suggested for a listening mode.
QString modeRowTitle(std::optional<SpatialMode> mode);
// A card's second line: the song count when there are songs, else the description as sent.
QString collectionSubtitle(const CloudCollection& collection);
bool hasAi(const QList<CloudTrack>& tracks);
// "Playlist" in any letter case is a playlist; every other kind, none included, an album.
QString kindLabel(const QString& kind);
// The tracks listed, or the count the catalogue gives when it lists none.
qint64 songCount(const CloudCollection& collection);
// A description that is blank after trimming is not shown.
bool showsDescription(const CloudCollection& collection);

}  // namespace CatalogueRules

}  // namespace sivaro
