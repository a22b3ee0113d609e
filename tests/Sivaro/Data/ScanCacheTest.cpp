/*
 * Checks the JSON form of the scan cache: what is encoded must decode to the same records, and one
 * bad record makes the whole decode fail. The tests work on bytes in memory and touch no files.
 */
#include "Data/ScanCache.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cstring>

using sivaro::ScanCache;
using sivaro::Track;

namespace {

Track song(const QString& path)
{
    return Track { .path = path, .title = "T", .artist = "A", .album = "B", .durationMs = 31000,
        .dateAdded = 788918400.123456789, .artworkKey = QStringLiteral("af63dc4c8601ec8c-1.jpg"), .artworkURL = std::nullopt };
}

// Compares the stored bits, which is stricter than ==, since 0.0 and -0.0 count as equal there.
// Copying with memcpy reads them without breaking the aliasing rules.
quint64 bits(double value)
{
    quint64 out;
    std::memcpy(&out, &value, sizeof out);
    return out;
}

}  // namespace

TEST(ScanCache, RecordsRoundTripWithNanosecondTimesBitForBit)
{
    ScanCache::Entries entries;
    // Doubles near 1.8 billion lie about 0.24 microseconds apart. The JSON must carry enough
    // digits, up to 17, to give back the same one, or an unchanged file would look modified.
    entries.insert("/m/a.mp3", { .size = 123456, .mtime = 1798675169.3265576, .track = song("/m/a.mp3") });
    // A record without a track marks a file known to be no song; that must survive the round trip
    // and not be mistaken for a missing record.
    entries.insert("/m/short.wav", { .size = 9, .mtime = 1798675169.000000001, .track = std::nullopt });
    entries.insert("/m/unknown.ogg", { .size = 0, .mtime = 0, .track = song("/m/unknown.ogg") });
    const std::optional<ScanCache::Entries> back = ScanCache::decode(ScanCache::encode(entries));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, entries);
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        EXPECT_EQ(bits(back->value(it.key()).mtime), bits(it->mtime));
}

TEST(ScanCache, OneMalformedRecordSpoilsTheWholeFile)
{
    // Goes into each case beside the record under test, so a failed decode shows that one bad
    // neighbour is enough.
    const QByteArray good = R"("/m/good.mp3":{"size":1,"mtime":2.5})";
    const QByteArray track = R"({"path":"/m/x.mp3","title":"T","artist":"A","album":"B","durationMs":31000,"dateAdded":1})";
    struct Case {
        const char* name;
        QByteArray record;
        bool readable;
    };
    // What counts is the value, not its notation: 10.0 is a whole size and is accepted, while 10.5
    // is refused.
    const Case cases[] = {
        { "well formed", R"("/m/x.mp3":{"size":10,"mtime":1.25,"track":)" + track + "}", true },
        { "track null is no song", R"("/m/x.mp3":{"size":10,"mtime":1.25,"track":null})", true },
        { "whole size written with a fraction", R"("/m/x.mp3":{"size":10.0,"mtime":1})", true },
        { "fractional size", R"("/m/x.mp3":{"size":10.5,"mtime":1})", false },
        { "size as text", R"("/m/x.mp3":{"size":"10","mtime":1})", false },
        { "missing mtime", R"("/m/x.mp3":{"size":10})", false },
        { "record not an object", R"("/m/x.mp3":[10,1])", false },
        { "track without durationMs", R"("/m/x.mp3":{"size":10,"mtime":1,"track":{"path":"/m/x.mp3","title":"T","artist":"A","album":"B","dateAdded":1}})", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<ScanCache::Entries> decoded = ScanCache::decode("{" + good + "," + c.record + "}");
        EXPECT_EQ(decoded.has_value(), c.readable);
        // A failed EXPECT does not end the test, so the value is read only if there is one.
        if (decoded) {
            EXPECT_EQ(decoded->size(), 2);
        }
    }
    for (const QByteArray& bad : { QByteArray("[]"), QByteArray("{\"a\":"), QByteArray("") })
        EXPECT_FALSE(ScanCache::decode(bad).has_value());
}
