/*
 * Tests the records for tracks, albums and artists, and the conversion between dates and seconds
 * since 2001. For Track it follows the path string into a URL, the JSON form out to bytes and
 * back, and the split between identity, equality and hash. Album and Artist are checked for how
 * their identity is formed.
 */
#include "Data/Album.h"
#include "Data/Artist.h"
#include "Data/ReferenceDate.h"
#include "Data/Track.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

namespace sivaro {
namespace {

// The values are chosen to be easily damaged: accented text, a date with a fraction of a second,
// and a URL containing an escaped space and a query.
Track sampleTrack()
{
    return Track{
        .path = QStringLiteral("/music/Đen/Bài này chill phết.flac"),
        .title = QString::fromUtf8("Bài này chill phết"),
        .artist = QString::fromUtf8("Đen"),
        .album = QStringLiteral("Single"),
        .durationMs = 274123,
        .dateAdded = 756432123.456789,
        .artworkKey = QStringLiteral("3f2a9c.jpg"),
        .artworkURL = QUrl(QStringLiteral("https://cdn.example/covers/a%20b.jpg?size=600")),
    };
}

// Text that is not valid JSON yields an empty object, so Track::fromJson then sees its required
// fields as missing.
QJsonObject parse(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

TEST(Track, UrlKeepsWebAndInternalAddressesAndTakesEverythingElseAsAPath)
{
    // Web and internal schemes are kept as URLs. Other schemes, and an http text that is no valid
    // URL because its host contains a space, are treated as file paths, so toLocalFile() must
    // return the very same string.
    const struct {
        const char* path;
        const char* url;  // nullptr: the file URL of the path itself
    } cases[] = {
        {"/music/My Album/01 a b.mp3", nullptr},
        {"", nullptr},
        {"relative/song.mp3", nullptr},
        {"https://radio.example/live.mp3", "https://radio.example/live.mp3"},
        // Schemes are case-insensitive; QUrl keeps them in lower case.
        {"HTTPS://radio.example/Live.mp3", "https://radio.example/Live.mp3"},
        {"http://127.0.0.1:8000/stream", "http://127.0.0.1:8000/stream"},
        {"sivaro://track/hello%20world", "sivaro://track/hello%20world"},
        {"sivaro-server://acc-1/song%2F7", "sivaro-server://acc-1/song%2F7"},
        {"ftp://files.example/a.mp3", nullptr},
        {"file:///x", nullptr},
        {"http://a b/c", nullptr},
    };
    for (const auto& c : cases) {
        const QString path = QString::fromUtf8(c.path);
        const Track track{.path = path, .title = {}, .artist = {}, .album = {}, .durationMs = 0, .dateAdded = 0,
            .artworkKey = {}, .artworkURL = {}};
        const QUrl url = track.url();
        if (c.url) {
            // FullyEncoded keeps escapes such as %20 visible; the default form would decode some
            // of them and hide a change.
            EXPECT_EQ(url.toString(QUrl::FullyEncoded), QString::fromUtf8(c.url)) << c.path;
        } else {
            // An empty path gives an empty URL, which has no file scheme, so isLocalFile() is
            // false for it.
            EXPECT_TRUE(url.isLocalFile() || path.isEmpty()) << c.path;
            EXPECT_EQ(url.toLocalFile(), path) << c.path;
        }
    }
}

TEST(Track, JsonRoundTripsEveryFieldExactly)
{
    const Track track = sampleTrack();
    // Goes through real bytes and not just a QJsonObject, so that writing the date as decimal text
    // and reading it back is part of the round trip.
    const QByteArray stored = QJsonDocument(track.toJson()).toJson(QJsonDocument::Compact);
    const std::optional<Track> read = Track::fromJson(QJsonDocument::fromJson(stored).object());
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, track);
    EXPECT_EQ(read->dateAdded, track.dateAdded);
}

TEST(Track, JsonLeavesOutAbsentOptionalsAndReadsNullAsAbsent)
{
    Track track = sampleTrack();
    track.artworkKey.reset();
    track.artworkURL.reset();
    const QJsonObject object = track.toJson();
    EXPECT_FALSE(object.contains(QStringLiteral("artworkKey")));
    EXPECT_FALSE(object.contains(QStringLiteral("artworkURL")));

    // Null counts as absent for the two artwork fields, an unknown key is ignored, and a date
    // before 2001 is simply negative.
    const auto read = Track::fromJson(
        parse(R"({"path":"/a","title":"t","artist":"a","album":"b","durationMs":1,"dateAdded":-3.5,)"
              R"("artworkKey":null,"artworkURL":null,"extra":[1]})"));
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->artworkKey);
    EXPECT_FALSE(read->artworkURL);
    EXPECT_EQ(read->dateAdded, -3.5);
}

TEST(Track, StrictJsonRefusesMissingAndMistypedFields)
{
    // One fault per line: first missing fields, then wrong types. A duration must be a whole
    // number, so 1.5 is refused. Null is refused for a required field, and an empty artworkURL is
    // an error, not an absent one. 1e400 is beyond the range of a double.
    const char* unreadable[] = {
        R"({"title":"t","artist":"a","album":"b","durationMs":1,"dateAdded":0})",
        R"({"path":"/a","title":"t","artist":"a","album":"b","dateAdded":0})",
        R"({"path":"/a","title":"t","artist":"a","album":"b","durationMs":1})",
        R"({"path":"/a","title":"t","artist":"a","album":"b","durationMs":"1","dateAdded":0})",
        R"({"path":"/a","title":"t","artist":"a","album":"b","durationMs":1.5,"dateAdded":0})",
        R"({"path":"/a","title":7,"artist":"a","album":"b","durationMs":1,"dateAdded":0})",
        R"({"path":"/a","title":"t","artist":"a","album":null,"durationMs":1,"dateAdded":0})",
        R"({"path":"/a","title":"t","artist":"a","album":"b","durationMs":1,"dateAdded":"2024-01-01"})",
        R"({"path":"/a","title":"t","artist":"a","album":"b","durationMs":1,"dateAdded":0,"artworkKey":5})",
        R"({"path":"/a","title":"t","artist":"a","album":"b","durationMs":1,"dateAdded":0,"artworkURL":"http://a b"})",
        R"({"path":"/a","title":"t","artist":"a","album":"b","durationMs":1,"dateAdded":0,"artworkURL":""})",
        R"({"path":"/a","title":"t","artist":"a","album":"b","durationMs":1,"dateAdded":1e400})",
    };
    for (const char* json : unreadable)
        EXPECT_FALSE(Track::fromJson(parse(json))) << json;
}

TEST(Track, IntegralDurationsReadExactlyEvenBeyondDoublePrecision)
{
    // 9007199254740993 is 2^53 + 1, which a double would round to 9007199254740992, so the
    // duration must be read as an integer.
    const auto read = Track::fromJson(parse(
        R"({"path":"/a","title":"t","artist":"a","album":"b","durationMs":9007199254740993,"dateAdded":0})"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->durationMs, 9007199254740993LL);
}

TEST(Track, NonFiniteDateIsNeverStored)
{
    Track track = sampleTrack();
    // JSON cannot express NaN, and fromJson requires a numeric date. toJson therefore has to write
    // some finite number, or the stored track could not be read again.
    track.dateAdded = std::numeric_limits<double>::quiet_NaN();
    const QByteArray stored = QJsonDocument(track.toJson()).toJson(QJsonDocument::Compact);
    EXPECT_TRUE(Track::fromJson(QJsonDocument::fromJson(stored).object()));
}

TEST(Track, IdentityIsThePathButEqualityCoversEveryField)
{
    const Track a = sampleTrack();
    Track renamed = a;
    renamed.title = QStringLiteral("Other");
    EXPECT_EQ(renamed.id(), a.id());
    EXPECT_NE(renamed, a);

    Track decomposedTitle = a;
    // Titles compare by canonical equivalence, so the decomposed spelling is the same track and
    // has to hash the same.
    decomposedTitle.title = a.title.normalized(QString::NormalizationForm_D);
    EXPECT_EQ(decomposedTitle, a);
    EXPECT_EQ(qHash(decomposedTitle), qHash(a));

    // Paths are file names: a differently normalised path is another file.
    Track decomposedPath = a;
    decomposedPath.path = a.path.normalized(QString::NormalizationForm_D);
    EXPECT_NE(decomposedPath, a);

    Track withoutCover = a;
    withoutCover.artworkKey.reset();
    EXPECT_NE(withoutCover, a);
}

TEST(Album, IdentityJoinsTitleAndArtistWithAControlCharacter)
{
    const Album ab{.title = QStringLiteral("A"), .artist = QStringLiteral("B"), .trackCount = 3, .artworkKey = {}};
    EXPECT_EQ(ab.id(), QStringLiteral("A") + QChar(1) + QStringLiteral("B"));
    EXPECT_EQ(ab.id().size(), 3);

    // Without the separator both ids would be "A"; with it one ends in the control character and
    // the other begins with it.
    const Album titledA{.title = QStringLiteral("A"), .artist = {}, .trackCount = 1, .artworkKey = {}};
    const Album byA{.title = {}, .artist = QStringLiteral("A"), .trackCount = 1, .artworkKey = {}};
    EXPECT_NE(titledA.id(), byA.id());
}

TEST(Artist, IdentityIsTheName)
{
    const Artist artist{.name = QStringLiteral("Mỹ Tâm"), .albumCount = 2, .trackCount = 20};
    EXPECT_EQ(artist.id(), QStringLiteral("Mỹ Tâm"));
    Artist more = artist;
    more.trackCount = 21;
    EXPECT_NE(more, artist);
}

TEST(ReferenceDate, CountsSecondsFrom2001)
{
    EXPECT_EQ(ReferenceDate::fromDateTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC)), 0.0);
    EXPECT_EQ(ReferenceDate::fromDateTime(QDateTime(QDate(2000, 12, 31), QTime(23, 59, 59), Qt::UTC)), -1.0);
    // 86400.5 is one full day plus half a second, so the fraction has to survive as 500
    // milliseconds.
    EXPECT_EQ(ReferenceDate::toDateTime(86400.5), QDateTime(QDate(2001, 1, 2), QTime(0, 0, 0, 500), Qt::UTC));
    // 700000000 seconds is about 22 years after the start of 2001, so this check relies on the
    // machine's clock being set.
    EXPECT_GT(ReferenceDate::now(), 700000000.0);
}

}  // namespace
}  // namespace sivaro
