/*
 * Builds tracks, collections, artists and a search result whose fields all derive from a short id,
 * slug or name, so a test can tell from any text which record it came from. The larger builders
 * are made from the smaller ones.
 */
#pragma once

#include "Online/CloudModels.h"

#include <QString>

// Catalogue records for the page tests, numbered so their order shows in call logs.
namespace CatalogueTestData {

// The id "n0" gives the title "Title n0" and the artist "Artist n0" with the id "a-n0". The length
// of 61000 ms is 1:01.
inline sivaro::CloudTrack cloudTrack(const QString& id, bool ai = false)
{
    sivaro::CloudTrack t;
    t.id = id;
    t.slug = id;
    t.title = QStringLiteral("Title ") + id;
    t.artist = {QStringLiteral("a-") + id, QStringLiteral("a-") + id, QStringLiteral("Artist ") + id, false};
    t.durationMs = 61000;
    t.isAi = ai;
    return t;
}

// The prefix "l" with a count of 2 gives l0 and l1; a count of 0 gives an empty list.
inline QList<sivaro::CloudTrack> cloudTracks(const QString& prefix, int count)
{
    QList<sivaro::CloudTrack> list;
    for (int n = 0; n < count; ++n)
        list.append(cloudTrack(prefix + QString::number(n)));
    return list;
}

inline sivaro::CloudCollection cloudCollection(const QString& slug, QList<sivaro::CloudTrack> tracks = {},
    std::optional<QString> mode = std::nullopt)
{
    sivaro::CloudCollection c;
    c.id = slug;
    c.slug = slug;
    c.kind = QStringLiteral("Album");
    c.title = QStringLiteral("Collection ") + slug;
    // The count must be read before the next line moves the list away.
    c.trackCount = tracks.size();
    c.tracks = std::move(tracks);
    c.suggestedMode = std::move(mode);
    return c;
}

inline sivaro::CloudArtistRef cloudArtist(const QString& name, bool ai = false)
{
    return {name, name, name, ai};
}

// Ten tracks, three collections and two artists, the second of them made by AI.
inline sivaro::CloudSearch tenThreeTwo()
{
    sivaro::CloudSearch search;
    search.tracks = cloudTracks(QStringLiteral("s"), 10);
    search.collections = {cloudCollection(QStringLiteral("c0")), cloudCollection(QStringLiteral("c1")),
        cloudCollection(QStringLiteral("c2"))};
    search.artists = {cloudArtist(QStringLiteral("Lan")), cloudArtist(QStringLiteral("Echo"), true)};
    return search;
}

}  // namespace CatalogueTestData
