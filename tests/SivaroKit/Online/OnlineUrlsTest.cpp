/*
 * Checks the text helpers with which online addresses and dates are read and built: strict parsing
 * into a URL or a time, looking at scheme and host as written, and percent-encoding for paths and
 * queries. The parsers are driven by tables that pair an input with its outcome, where refusal
 * means an empty optional. The functions keep no state, so the cases do not depend on their order.
 */
#include "Online/OnlineUrls.h"
#include "Online/Rfc3339.h"

#include <gtest/gtest.h>

using namespace sivaro;

TEST(OnlineUrls, ParseUrlAcceptsOnlyAbsoluteValidAddresses)
{
    struct Case {
        const char* text;
        bool accepted;
    };
    // Spaces, a broken percent escape, an open bracket and a missing host are refused here and not
    // repaired, as a lenient QUrl parse might do.
    const Case cases[] = {
        {"https://example.com/a.mp3", true},
        {"http://127.0.0.1:8080", true},
        {"javascript:alert(1)", true},  // absolute; callers check schemes they hand on
        {"a.mp3", false},
        {"", false},
        {"not a url", false},
        {"http://a b", false},
        {"https://x/a b", false},
        {"http://[::1", false},
        {"https://x/%zz", false},
        {"https:///nohost", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseUrl(QString::fromUtf8(c.text)).has_value(), c.accepted) << c.text;
}

TEST(OnlineUrls, RawSchemeAndHostKeepTheCaseAsWritten)
{
    EXPECT_TRUE(hasRawScheme(u"https://x", u"https"));
    EXPECT_FALSE(hasRawScheme(u"HTTPS://x", u"https"));
    // The scheme has to end where the given name ends; a shared beginning is not enough.
    EXPECT_FALSE(hasRawScheme(u"httpsx://x", u"https"));
    // User info, port, path, query and fragment are all cut off, and the capitals that QUrl would
    // lower survive.
    EXPECT_EQ(rawHost(u"http://user:pw@LocalHost:3000/a?b#c"), u"LocalHost");
    EXPECT_EQ(rawHost(u"http://localhost"), u"localhost");
    EXPECT_EQ(rawHost(u"http://[::1]:80/"), u"[::1]");
    EXPECT_EQ(rawHost(u"file:///etc/passwd"), u"");
}

TEST(OnlineUrls, PathSegmentsStayOneSegmentAndRouteChangersAreRefused)
{
    // A slash becomes %2F, so an id cannot split into two segments. The é is encoded as its two
    // UTF-8 bytes, C3 and A9.
    EXPECT_EQ(encodePathSegment(QStringLiteral("a/b c?#+é")), QByteArray("a%2Fb%20c%3F%23%2B%C3%A9"));
    EXPECT_EQ(encodePathSegment(QString()), std::nullopt);
    // A dot segment would be resolved away and two dots would climb a level, changing the route;
    // three dots are an ordinary name.
    EXPECT_EQ(encodePathSegment(QStringLiteral(".")), std::nullopt);
    EXPECT_EQ(encodePathSegment(QStringLiteral("..")), std::nullopt);
    EXPECT_EQ(encodePathSegment(QStringLiteral("...")), QByteArray("..."));

    const QUrl base(QStringLiteral("http://127.0.0.1:9/base/"));
    // Takes segments that are already encoded, so %2F must not be encoded again. The slash ending
    // the base is not doubled.
    const QUrl url = appendPathSegments(base, {"v1", *encodePathSegment(QStringLiteral("a/b"))});
    EXPECT_EQ(url.toEncoded(), QByteArray("http://127.0.0.1:9/base/v1/a%2Fb"));
}

TEST(OnlineUrls, QueryValuesEncodePlusAndReservedCharacters)
{
    // Many servers read a bare plus in a query as a space, so it has to be sent as %2B.
    EXPECT_EQ(encodeQueryValue(QStringLiteral("c++")), QByteArray("c%2B%2B"));
    EXPECT_EQ(encodeQueryValue(QStringLiteral("a b&c=d")), QByteArray("a%20b%26c%3Dd"));
}

TEST(Rfc3339, AcceptsOnlyFullDateTimesWithAZone)
{
    struct Case {
        const char* text;
        const char* utc;  // nullptr: refused
    };
    // The edges come in pairs: nine fraction digits pass and ten do not, 29 February exists in
    // 2024 but not in 2025 or 1900. Leap seconds and offsets without a colon are refused.
    const Case cases[] = {
        {"2025-01-31T12:00:00Z", "2025-01-31T12:00:00.000Z"},
        {"2025-01-31t12:00:00z", "2025-01-31T12:00:00.000Z"},
        {"2025-01-31T12:00:00.250Z", "2025-01-31T12:00:00.250Z"},
        {"2025-01-31T12:00:00.123456789Z", "2025-01-31T12:00:00.123Z"},
        {"2025-01-31T12:00:00+07:00", "2025-01-31T05:00:00.000Z"},
        {"2025-01-31T23:30:00-01:00", "2025-02-01T00:30:00.000Z"},
        {"2024-02-29T00:00:00Z", "2024-02-29T00:00:00.000Z"},
        {"2025-02-29T00:00:00Z", nullptr},
        {"1900-02-29T00:00:00Z", nullptr},
        {"2025-13-01T00:00:00Z", nullptr},
        {"2025-00-01T00:00:00Z", nullptr},
        {"2025-04-31T00:00:00Z", nullptr},
        {"2025-01-31T24:00:00Z", nullptr},
        {"2025-01-31T12:60:00Z", nullptr},
        {"2025-12-31T23:59:60Z", nullptr},
        {"2025-01-31T12:00:00.1234567890Z", nullptr},
        {"2025-01-31T12:00:00.Z", nullptr},
        {"2025-01-31", nullptr},
        {"2025-01-31T12:00:00", nullptr},
        {"2025-01-31 12:00:00Z", nullptr},
        {"2025-01-31T12:00:00+24:00", nullptr},
        {"2025-01-31T12:00:00+0700", nullptr},
        {"1738324800", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        const auto parsed = parseRfc3339(QString::fromLatin1(c.text));
        if (!c.utc) {
            EXPECT_FALSE(parsed) << c.text;
            continue;
        }
        ASSERT_TRUE(parsed) << c.text;
        // Compared in UTC with milliseconds: 12:00 at +07:00 must read 05:00, and .123456789 is
        // cut to .123.
        EXPECT_EQ(parsed->toUTC().toString(Qt::ISODateWithMs), QString::fromLatin1(c.utc).chopped(1) + u'Z') << c.text;
    }
}
