/*
 * Pins the Subsonic side of the client: how requests are signed and addressed, and how replies are
 * read. Each address gets a fresh salt and a token made from password and salt, followed by the
 * call's own parameters. Replies go through body, which returns the inner object or throws a
 * ServerProblem, while song, album and cover read single objects and fall back to zero or nothing
 * when a value is unusable.
 */
#include "Online/SubsonicAuth.h"
#include "Online/SubsonicRequests.h"

#include "ServerTestSupport.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace sivaro;
using Kind = ServerProblem::Kind;

namespace {

QJsonObject object(const char* json)
{
    return QJsonDocument::fromJson(json).object();
}

SubsonicRequests::Session session()
{
    // The base URL has a path of its own and the user name contains a plus, so the tests below
    // also cover joining paths and encoding the query.
    ServerAccount account{QStringLiteral("A1"), ServerType::subsonic, QStringLiteral("Home"),
                          QUrl(QStringLiteral("https://nas.example/music")), QStringLiteral("dj+one")};
    return {account, QStringLiteral("sesame"), false};
}

QStringList keysOf(const QUrl& url)
{
    QStringList keys;
    // Keeps the order of the query, since the tests compare the order of the keys as well as their
    // presence.
    for (const auto& [key, value] : QUrlQuery(url).queryItems())
        keys.append(key);
    return keys;
}

}  // namespace

TEST(SubsonicAuth, TheTokenIsTheHexMd5OfPasswordAndSalt)
{
    // The password comes first and the salt follows with nothing between, so the hash is taken
    // over "sesamec19b2d". Swapping the two would change the token.
    EXPECT_EQ(SubsonicAuth::token(QStringLiteral("sesame"), QStringLiteral("c19b2d")),
              QStringLiteral("26719a1196d2a940705a59634eb18eab"));
}

TEST(SubsonicAuth, SaltsAreSixteenLowerCaseHexDigitsAndNeverRepeat)
{
    const QRegularExpression form(QStringLiteral("^[0-9a-f]{16}$"));
    QString previous;
    for (int i = 0; i < 50; ++i) {
        const QString salt = SubsonicAuth::salt();
        EXPECT_TRUE(form.match(salt).hasMatch()) << salt.toStdString();
        // Compares neighbours only, which is enough to catch a salt that is fixed or made once and
        // kept.
        EXPECT_NE(salt, previous);
        previous = salt;
    }
}

TEST(SubsonicAuth, TwoAddressesInARowCarryNewSaltsAndTokensAndTheAuthenticationFirst)
{
    const auto first = SubsonicRequests::address(session(), QStringLiteral("ping"), {}).value();
    const auto second =
        SubsonicRequests::address(session(), QStringLiteral("getAlbum"), {{QStringLiteral("id"), QStringLiteral("a+b")}})
            .value();
    EXPECT_EQ(keysOf(second), (QStringList{"u", "t", "s", "v", "c", "f", "id"}));
    // The base path /music stays in front of /rest, and the method name gets the suffix .view.
    EXPECT_EQ(second.path(QUrl::FullyEncoded), QStringLiteral("/music/rest/getAlbum.view"));
    // A plus has to be sent as %2B, because form decoding turns a bare plus into a space and
    // dj+one would arrive as "dj one".
    EXPECT_TRUE(second.query(QUrl::FullyEncoded).startsWith(QStringLiteral("u=dj%2Bone&t=")));
    EXPECT_TRUE(second.query(QUrl::FullyEncoded).endsWith(QStringLiteral("&v=1.16.1&c=Sivaro&f=json&id=a%2Bb")));
    const QUrlQuery a(first), b(second);
    EXPECT_NE(a.queryItemValue(QStringLiteral("s")), b.queryItemValue(QStringLiteral("s")));
    EXPECT_NE(a.queryItemValue(QStringLiteral("t")), b.queryItemValue(QStringLiteral("t")));
    // The token is computed again from the salt in the same address, which proves that the two
    // belong together.
    EXPECT_EQ(b.queryItemValue(QStringLiteral("t")),
              SubsonicAuth::token(QStringLiteral("sesame"), b.queryItemValue(QStringLiteral("s"))));
}

TEST(SubsonicRequests, TheEnvelopeGivesItsInnerObjectOrTheServersProblem)
{
    struct Case {
        const char* reply;
        std::optional<ServerProblem> expected;  // nothing: the inner object is returned
    };
    // Codes 40 and 41 both mean bad credentials, and 41.0 counts as a whole number. Other numbers
    // are passed on as text, such as "70". A missing code or one given as a string becomes "0",
    // and so does any status other than the exact "ok". Without an envelope object the peer is not
    // taken for a server at all.
    const Case cases[] = {
        {R"({"subsonic-response":{"status":"ok","version":"1.16.1"}})", std::nullopt},
        {R"({"subsonic-response":{"status":"failed","error":{"code":70}}})", ServerProblem::api("70")},
        {R"({"subsonic-response":{"status":"failed"}})", ServerProblem::api("0")},
        {R"({"subsonic-response":{"status":"failed","error":{"code":"40"}}})", ServerProblem::api("0")},
        {R"({"subsonic-response":{"status":"failed","error":{"code":40}}})", problem(Kind::badCredentials)},
        {R"({"subsonic-response":{"status":"failed","error":{"code":41.0}}})", problem(Kind::badCredentials)},
        {R"({"subsonic-response":{"status":"OK"}})", ServerProblem::api("0")},
        {R"({"subsonic-response":"ok"})", problem(Kind::notAServer)},
        {R"({})", problem(Kind::notAServer)},
    };
    for (const Case& c : cases) {
        // Stays empty when body returns, so the single comparison at the end covers both a wrong
        // problem and a missing or unexpected one.
        std::optional<ServerProblem> thrown;
        try {
            EXPECT_EQ(SubsonicRequests::body(object(c.reply)).value("status").toString(), QStringLiteral("ok"));
        } catch (const ServerProblem& p) {
            thrown = p;
        }
        EXPECT_EQ(thrown, c.expected) << c.reply;
    }
}

TEST(SubsonicRequests, ReadersTakeWholeNumbersOnlyAndTheNameBeforeTheTitle)
{
    struct Case {
        const char* song;
        qint64 durationMs;
    };
    // Seconds become milliseconds, 215 giving 215000. A fraction, a string or a missing value
    // gives 0. The largest 64-bit value is 9223372036854775807, so 9223372036854776 times 1000
    // would pass it by 193 and gives 0 as well.
    const Case cases[] = {
        {R"({"duration":215})", 215000},
        {R"({"duration":215.5})", 0},
        {R"({"duration":"215"})", 0},
        {R"({})", 0},
        {R"({"duration":9223372036854776})", 0},  // its milliseconds do not fit 64 bits
        {R"({"duration":9223372036854})", 9223372036854000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SubsonicRequests::song(session(), object(c.song)).durationMs, c.durationMs) << c.song;

    // An empty name counts as missing, so the title takes its place. The year 1999.5 is dropped,
    // not rounded to a whole year.
    const ServerAlbum titled = SubsonicRequests::album(session(), object(R"({"name":"","title":"Dawn","year":1999.5})"));
    EXPECT_EQ(titled.title, QStringLiteral("Dawn"));
    EXPECT_EQ(titled.year, std::nullopt);
    EXPECT_EQ(SubsonicRequests::album(session(), object(R"({"name":"Dusk","title":"Dawn"})")).title,
              QStringLiteral("Dusk"));
}

TEST(SubsonicRequests, OnlyObjectsWithCoverArtHaveACoverOfSize512AfterTheAuthentication)
{
    // A missing cover id and an empty one both mean no cover, so no address is built that the
    // server couldn't answer.
    EXPECT_EQ(SubsonicRequests::cover(session(), object(R"({"id":"1"})")), std::nullopt);
    EXPECT_EQ(SubsonicRequests::cover(session(), object(R"({"coverArt":""})")), std::nullopt);
    const QUrl cover = SubsonicRequests::cover(session(), object(R"({"coverArt":"al 5"})")).value();
    EXPECT_EQ(cover.path(), QStringLiteral("/music/rest/getCoverArt.view"));
    EXPECT_EQ(keysOf(cover), (QStringList{"u", "t", "s", "v", "c", "f", "id", "size"}));
    // The space in the cover id is sent as %20, and the fixed size closes the query.
    EXPECT_TRUE(cover.query(QUrl::FullyEncoded).endsWith(QStringLiteral("&id=al%205&size=512")));
}
