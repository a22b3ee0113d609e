/*
 * Checks the text and visibility rules of the catalogue pages on plain records, without opening a
 * widget. Two local helpers build the tracks and collections, the rule functions turn them into
 * strings, counts and flags, and those are compared with tables of expected values. The last test
 * runs one search result through each filter, then changes it to see that the answer follows the
 * data. Localised texts are looked up here too, not spelled out, so rewording a string does not
 * break a test.
 */
#include "Data/L10n.h"
#include "Views/Online/CatalogueRules.h"
#include "Views/Online/CatalogueSearchFilter.h"

#include <gtest/gtest.h>

using namespace sivaro;
using Filter = CatalogueSearchFilter;

namespace {

CloudTrack track(int n, bool ai = false)
{
    CloudTrack t;
    t.id = QStringLiteral("t%1").arg(n);
    t.title = QStringLiteral("Track %1").arg(n);
    t.isAi = ai;
    return t;
}

// The stated count and the list of tracks are set independently, so a test can make them disagree,
// as with 12 stated and two held.
CloudCollection collection(qint64 trackCount, std::optional<QString> description, QList<CloudTrack> tracks = {})
{
    CloudCollection c;
    c.title = QStringLiteral("C");
    c.trackCount = trackCount;
    c.description = std::move(description);
    c.tracks = std::move(tracks);
    return c;
}

}  // namespace

TEST(CatalogueRules, MoodTitlesCapitaliseTheFirstCharacterAsAReaderCountsIt)
{
    // Upper-casing can lengthen the text: the single letter ß becomes SS, so "ßig" of three
    // letters gives "SSig" of four. An empty mood stays empty.
    const QList<std::pair<QString, QString>> cases {
        {QStringLiteral("focus"), QStringLiteral("Focus")},
        {QStringLiteral("Focus"), QStringLiteral("Focus")},
        {QStringLiteral("été"), QStringLiteral("Été")},
        // e with a combining acute stays one character with its mark.
        {QStringLiteral("e\u0301t\u00e9"), QStringLiteral("E\u0301t\u00e9")},
        {QStringLiteral("ßig"), QStringLiteral("SSig")},
        {QString(), QString()},
    };
    for (const auto& [mood, title] : cases)
        EXPECT_EQ(CatalogueRules::moodTitle(mood), title) << mood.toStdString();
}

TEST(CatalogueRules, CardSubtitlesPreferTheSongCountThenTheDescription)
{
    EXPECT_EQ(CatalogueRules::collectionSubtitle(collection(12, QStringLiteral("Late night"))), LP("count_songs", 12, 12));
    EXPECT_EQ(CatalogueRules::collectionSubtitle(collection(0, QStringLiteral("Late night"))), QStringLiteral("Late night"));
    EXPECT_EQ(CatalogueRules::collectionSubtitle(collection(0, std::nullopt)), QString());
}

TEST(CatalogueRules, KindSongCountAndDescriptionOfACollection)
{
    for (const char* playlist : {"Playlist", "playlist", "PLAYLIST"})
        EXPECT_EQ(CatalogueRules::kindLabel(QString::fromLatin1(playlist)), L("online_kind_playlist"));
    // Anything that is not a playlist falls back to the album label, an empty kind included.
    for (const char* album : {"Album", "Mix", ""})
        EXPECT_EQ(CatalogueRules::kindLabel(QString::fromLatin1(album)), L("online_kind_album"));

    // Tracks that are held win over the stated number, so two tracks with 12 stated count as 2.
    // Only an empty list falls back to the 12.
    EXPECT_EQ(CatalogueRules::songCount(collection(12, {}, {track(1), track(2)})), 2);
    EXPECT_EQ(CatalogueRules::songCount(collection(12, {})), 12);

    // A description of nothing but white space counts as none, and U+3000, the ideographic space,
    // is white space as well.
    const QList<std::pair<std::optional<QString>, bool>> descriptions {
        {std::nullopt, false}, {QStringLiteral(" \n\t\u3000"), false}, {QStringLiteral("  spaced  "), true}};
    for (const auto& [description, shown] : descriptions)
        EXPECT_EQ(CatalogueRules::showsDescription(collection(0, description)), shown);

    EXPECT_FALSE(CatalogueRules::hasAi({track(1), track(2)}));
    EXPECT_TRUE(CatalogueRules::hasAi({track(1), track(2, true)}));
}

// Ten tracks, three collections and two artists under each filter.
TEST(CatalogueSearchFilters, EachFilterShowsItsGroupsAndTheAllChipCountsEverything)
{
    CloudSearch search;
    for (int n = 0; n < 10; ++n)
        search.tracks.append(track(n));
    search.collections = {collection(1, {}), collection(2, {}), collection(3, {})};
    search.artists = {CloudArtistRef {QStringLiteral("a"), {}, QStringLiteral("A"), false},
        CloudArtistRef {QStringLiteral("b"), {}, QStringLiteral("B"), true}};

    using Shown = CatalogueSearchFilters::Shown;
    // Under the all filter the ten tracks are cut to 6, while the tracks filter shows all 10.
    const QList<std::pair<Filter, Shown>> table {
        {Filter::all, {6, true, true}},
        {Filter::tracks, {10, false, false}},
        {Filter::collections, {0, true, false}},
        {Filter::artists, {0, false, true}},
    };
    for (const auto& [filter, shown] : table)
        EXPECT_EQ(CatalogueSearchFilters::shown(search, filter), shown) << int(filter);

    // 10 tracks, 3 collections and 2 artists make the 15; the tracks chip below carries no number.
    EXPECT_EQ(CatalogueSearchFilters::chipTitle(Filter::all, search), L("online_search_filter_all") + QStringLiteral(" (15)"));
    EXPECT_EQ(CatalogueSearchFilters::chipTitle(Filter::tracks, search), L("online_search_filter_tracks"));

    // Tracks and artists remain, so only the collections filter runs dry.
    search.collections.clear();
    EXPECT_TRUE(CatalogueSearchFilters::shown(search, Filter::collections).nothing());
    EXPECT_FALSE(CatalogueSearchFilters::shown(search, Filter::all).nothing());
}
