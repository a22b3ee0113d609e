/*
 * Pins how the cloud record types read JSON and write it back. Text passes through
 * OnlineHTTP::parseJson, the helpers turn the result into a QJsonValue, and the type under test
 * builds a record from it. The tables cover three outcomes: a field that falls back to its
 * default, a list that comes back empty, and a reply that yields no record at all. The last test
 * goes the other way, writing records out and comparing what is read back. The tests share no
 * state, so their order does not matter.
 */
#include "Online/CloudModels.h"
#include "Online/OnlineHTTP.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace sivaro;

namespace {

// Text that fails to parse becomes Undefined, so a reader can be handed the result without a
// separate error path. An array root is passed on as an array, which lets a test offer a reader
// the wrong kind of root.
QJsonValue parsed(const QByteArray& text)
{
    const auto document = OnlineHTTP::parseJson(text);
    if (!document)
        return QJsonValue(QJsonValue::Undefined);
    return document.value().isObject() ? QJsonValue(document.value().object()) : QJsonValue(document.value().array());
}

CloudTrack track(const QByteArray& text)
{
    // A refused track is recorded as a failure with its JSON, then replaced by a default one, so
    // the remaining rows of a table still run.
    const auto value = CloudTrack::fromJson(parsed(text));
    EXPECT_TRUE(value) << text.constData();
    return value.value_or(CloudTrack{});
}

}  // namespace

TEST(CloudModels, TrackFieldsThatCannotBeReadTakeTheirDefaults)
{
    struct Case {
        const char* json;
        qint64 durationMs;
        bool hasCover;
        const char* artistName;
    };
    // Numbers must be whole to count: 215.0 gives 215, while 215.5 gives 0 and is not rounded. The
    // largest qint64 is kept to the last digit, and one more gives 0 instead of wrapping or
    // clamping. Of two equal keys the later wins.
    const Case cases[] = {
        {R"({})", 0, false, ""},
        {R"({"durationMs":"215000"})", 0, false, ""},
        {R"({"durationMs":215.5})", 0, false, ""},
        {R"({"durationMs":215.0})", 215, false, ""},
        {R"({"durationMs":9223372036854775807})", 9223372036854775807LL, false, ""},
        {R"({"durationMs":9223372036854775808})", 0, false, ""},
        {R"({"durationMs":1,"durationMs":2})", 2, false, ""},
        {R"({"coverUrl":"https://c/x.jpg"})", 0, true, ""},
        {R"({"coverUrl":"https://c/x y.jpg"})", 0, false, ""},
        {R"({"coverUrl":""})", 0, false, ""},
        {R"({"coverUrl":"a.mp3"})", 0, false, ""},
        {R"({"coverUrl":5})", 0, false, ""},
        {R"({"artist":"x"})", 0, false, ""},
        {R"({"artist":null,"title":7})", 0, false, ""},
        {R"({"artist":{"name":"N","isAi":"yes"}})", 0, false, "N"},
    };
    for (const Case& c : cases) {
        const CloudTrack t = track(c.json);
        EXPECT_EQ(t.durationMs, c.durationMs) << c.json;
        EXPECT_EQ(t.coverUrl.has_value(), c.hasCover) << c.json;
        EXPECT_EQ(t.artist.name, QString::fromUtf8(c.artistName)) << c.json;
        EXPECT_FALSE(t.artist.isAi) << c.json;
        EXPECT_TRUE(t.title.isEmpty()) << c.json;
    }
}

TEST(CloudModels, OneNonObjectElementEmptiesTheWholeList)
{
    struct Case {
        const char* json;
        qsizetype tracks;
    };
    // The expected size is 0 when one element is a number or null, even though its neighbour is
    // readable. An empty object is still an object, so it counts and the list keeps both entries.
    const Case cases[] = {
        {R"({"tracks":[{"id":"a"},7]})", 0},
        {R"({"tracks":[{"id":"a"},null]})", 0},
        {R"({"tracks":[{"id":"a"},{}]})", 2},
        {R"({"tracks":{"id":"a"}})", 0},
        {R"({"tracks":null})", 0},
    };
    for (const Case& c : cases) {
        const auto collection = CloudCollection::fromJson(parsed(c.json));
        ASSERT_TRUE(collection) << c.json;
        EXPECT_EQ(collection->tracks.size(), c.tracks) << c.json;
    }
    const auto two = CloudCollection::fromJson(parsed(R"({"tracks":[{"id":"a"},{}]})"));
    EXPECT_EQ(two->tracks[1], CloudTrack{});
}

TEST(CloudModels, HomeListsAreReadOneByOne)
{
    // A null list, an absent one (moods) and an unknown key must leave the other lists readable.
    // The empty coverUrl likewise costs the collection its cover and not its slug.
    const auto home = CloudHome::fromJson(parsed(R"({"newReleases":null,
        "featuredCollections":[{"slug":"s","coverUrl":""}],
        "modeSuggestions":[{"mode":"orbit8D","collections":[{}]}],
        "unknown":1})"));
    ASSERT_TRUE(home);
    EXPECT_TRUE(home->newReleases.isEmpty());
    EXPECT_TRUE(home->moods.isEmpty());
    ASSERT_EQ(home->featuredCollections.size(), 1);
    EXPECT_EQ(home->featuredCollections[0].slug, u"s");
    EXPECT_FALSE(home->featuredCollections[0].coverUrl);
    ASSERT_EQ(home->modeSuggestions.size(), 1);
    EXPECT_EQ(home->modeSuggestions[0].collections.size(), 1);

    const auto mood = CloudMoodRow::fromJson(parsed(R"({"mood":"x","tracks":7})"));
    ASSERT_TRUE(mood);
    EXPECT_EQ(mood->mood, u"x");
    EXPECT_TRUE(mood->tracks.isEmpty());
}

TEST(CloudModels, HostileRepliesFailWithoutCrashing)
{
    // 100,000 nested arrays, balanced so that depth is the sole thing wrong with the text; a
    // reader that recursed without a limit could exhaust the stack.
    const QByteArray deep = QByteArray(100'000, '[') + QByteArray(100'000, ']');
    const QByteArray cases[] = {
        "[]", "null", "\"text\"", "{\"tracks\":[", "{\"a\":1e400}", "{\"a\":\"\xff\xfe\"}", deep,
    };
    for (const QByteArray& body : cases) {
        const auto document = OnlineHTTP::parseJson(body);
        // Either stage may refuse the body. The second runs only when the first succeeded, so a
        // root such as [] that parses must be turned down by CloudSearch.
        const bool readable = document && CloudSearch::fromJson(parsed(body)).has_value();
        EXPECT_FALSE(readable) << body.left(20).constData();
    }
}

TEST(CloudModels, RecordsDifferWhenAnyFieldDiffersAndSurviveTheirWriter)
{
    CloudTrack a = track(R"({"id":"1","slug":"s","title":"T","artist":{"id":"a","name":"A"},
        "durationMs":1000,"coverUrl":"https://c/1.jpg","isAi":false})");
    CloudTrack b = a;
    b.isAi = true;
    EXPECT_NE(a, b);
    // Unequal records may share a hash in general; this pair is expected to differ, which shows
    // that isAi feeds the hash.
    EXPECT_NE(qHash(a), qHash(b));

    // The nullopt is the description. The writer must leave its key out, as the contains() check
    // below confirms, and reading must turn the missing key back into nullopt for the round trip
    // to compare equal.
    CloudCollection collection{QStringLiteral("c"), QStringLiteral("slug"), QStringLiteral("Playlist"),
                               QStringLiteral("Title"), std::nullopt, QUrl(QStringLiteral("https://c/2.jpg")),
                               QStringLiteral("virtual71"), 2, {a, b}};
    const CloudSearch search{{a}, {collection}, {a.artist}};
    EXPECT_FALSE(search.toJson().value(QStringLiteral("collections")).toArray()[0].toObject().contains(
        QStringLiteral("description")));
    EXPECT_EQ(CloudSearch::fromJson(search.toJson()), search);
    const CloudHome home{{a}, {collection}, {{QStringLiteral("calm"), {b}}}, {{QStringLiteral("off"), {collection}}}};
    EXPECT_EQ(CloudHome::fromJson(home.toJson()), home);
    EXPECT_EQ(qHash(*CloudHome::fromJson(home.toJson())), qHash(home));
}
