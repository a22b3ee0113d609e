/*
 * Pins how stations, accounts and songs are read from JSON, written back and compared. The station
 * and account checks start from a valid object, change one member and see whether fromJson still
 * yields a value. Where reading succeeds, toJson followed by fromJson has to give an equal value.
 */
#include "Online/OnlineHTTP.h"
#include "Online/ServerModels.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using namespace sivaro;

namespace {

QJsonObject object(const QByteArray& text)
{
    const auto document = OnlineHTTP::parseJson(text);
    // EXPECT rather than ASSERT, because a gtest ASSERT can only return from a void function.
    // After a failure the caller goes on with an empty object.
    EXPECT_TRUE(document && document.value().isObject()) << text.constData();
    return document ? document.value().object() : QJsonObject();
}

const QByteArray station = R"({"uuid":"u1","name":"Radio","streamUrl":"https://s/live","faviconUrl":"https://s/f.png",
    "country":"Vietnam","countryCode":"VN","codec":"MP3","bitrate":128,"tags":["pop","news"],"isHls":false})";

QJsonObject stationWith(const char* key, const QJsonValue& value)
{
    QJsonObject o = object(station);
    // Undefined stands for leaving the key out, while Null is inserted as a JSON null, so the two
    // can be tested apart.
    if (value.isUndefined())
        o.remove(QLatin1StringView(key));
    else
        o.insert(QLatin1StringView(key), value);
    return o;
}

}  // namespace

TEST(ServerModels, StationsAreReadStrictly)
{
    struct Case {
        const char* key;
        QJsonValue value;
        bool readable;
    };
    // Of the keys tried here, only the logo may be missing or null, yet a logo that is present
    // must be a proper URL. Numbers have to be whole (128.0 reads, 128.5 does not), nothing is
    // converted from strings or from 0 to false, one wrong tag refuses the whole station, and
    // unknown keys are ignored.
    const Case cases[] = {
        {"country", QJsonValue::Undefined, false},
        {"faviconUrl", QJsonValue::Undefined, true},
        {"faviconUrl", QJsonValue::Null, true},
        {"faviconUrl", QStringLiteral("not a url"), false},
        {"streamUrl", QStringLiteral("live.mp3"), false},
        {"bitrate", 128.5, false},
        {"bitrate", QStringLiteral("128"), false},
        {"bitrate", 128.0, true},
        {"tags", QJsonArray{QStringLiteral("pop"), 1}, false},
        {"tags", QJsonArray{}, true},
        {"isHls", 0, false},
        {"extra", 1, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RadioStation::fromJson(stationWith(c.key, c.value)).has_value(), c.readable) << c.key;
}

TEST(ServerModels, StationsSurviveAWriteAndReadRoundTrip)
{
    const RadioStation withLogo = *RadioStation::fromJson(object(station));
    RadioStation withoutLogo = *RadioStation::fromJson(stationWith("faviconUrl", QJsonValue::Null));
    EXPECT_FALSE(withoutLogo.faviconUrl);
    // A station without a logo is written with the key left out, not as a null.
    EXPECT_FALSE(withoutLogo.toJson().contains(QStringLiteral("faviconUrl")));
    for (const RadioStation& s : {withLogo, withoutLogo})
        EXPECT_EQ(RadioStation::fromJson(s.toJson()), s);

    // The id does not depend on the name, but equality does: a renamed station is still the same
    // station with different contents.
    withoutLogo.name = QStringLiteral("Other");
    EXPECT_EQ(withoutLogo.id(), withLogo.id());
    EXPECT_NE(withoutLogo, withLogo);
}

TEST(ServerModels, AccountsAreReadStrictlyAndDescribeOnlyTheirHost)
{
    const QByteArray account = R"({"id":"A1","type":"jellyfin","name":"Home","baseUrl":"HTTP://Media.local:8096/jf","username":"listener7"})";
    const auto read = ServerAccount::fromJson(object(account));
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->isCleartext());
    EXPECT_EQ(ServerAccount::fromJson(read->toJson()), read);
    EXPECT_EQ(read->description(), u"ServerAccount(id: A1, type: jellyfin, name: Home, baseUrl: media.local)");
    QString logged;
    QDebug(&logged) << *read;
    EXPECT_FALSE(logged.contains(u"listener7")) << logged.toStdString();
    EXPECT_FALSE(logged.contains(u"/jf"));

    QJsonObject bad = object(account);
    // Type names match by exact case, so "Jellyfin" is refused where "jellyfin" reads.
    bad.insert(QStringLiteral("type"), QStringLiteral("Jellyfin"));
    EXPECT_FALSE(ServerAccount::fromJson(bad));
    bad = object(account);
    bad.remove(QStringLiteral("username"));
    EXPECT_FALSE(ServerAccount::fromJson(bad));

    ServerAccount secure = *read;
    secure.baseUrl = QUrl(QStringLiteral("https://media.local"));
    EXPECT_FALSE(secure.isCleartext());
}

TEST(ServerModels, SongsDifferingOnlyInCoverAreNotEqual)
{
    ServerSong a{QStringLiteral("1"), QStringLiteral("t"), QStringLiteral("a"), QStringLiteral("b"), 1, std::nullopt};
    ServerSong b = a;
    b.coverUrl = QUrl(QStringLiteral("https://c/1"));
    EXPECT_NE(a, b);
    EXPECT_NE(qHash(a), qHash(b));
}
