#include "Online/OnlineUrls.h"
#include "Online/RadioClient.h"

#include "LoopbackPeer.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>

#include <gtest/gtest.h>

#include <memory>
#include <set>

using namespace sivaro;
using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;

namespace {

const QByteArray kOneStation = R"([{"stationuuid":"S1","name":"One","url_resolved":"https://radio.example/one.mp3"}])";

// Loopback TLS mirrors that log, across all of them, which one was asked in which order.
class RadioMirrorsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestCertificates::trustAuthorityInThisProcess(); }

    void SetUp() override
    {
        for (int i = 0; i < 5; ++i) {
            m_mirrors.push_back(std::make_unique<LoopbackPeer>(TestCertificates::Leaf::trusted));
            answer(i, PeerReply::json(kOneStation));
        }
        m_list.route("GET", "/json/servers", PeerReply::withStatus(404));
    }

    // Every request to mirror `index` is logged and answered with `reply`.
    void answer(int index, PeerReply reply)
    {
        m_mirrors[index]->fallback([this, index, reply](const PeerRequest&) {
            const QMutexLocker lock(&m_mutex);
            m_order.append(index);
            return reply;
        });
    }

    QString name(int index) const { return u"localhost:"_s + QString::number(m_mirrors[index]->port()); }
    QUrl origin(int index) const { return QUrl(u"https://"_s + name(index)); }

    RadioClient client(QList<int> fallbacks)
    {
        QList<QUrl> urls;
        for (int index : fallbacks)
            urls.append(origin(index));
        return RadioClient(true, RadioDirectory{m_list.url("/json/servers"), u"localhost"_s, urls}, &m_random);
    }

    void listMirrors(const QStringList& names)
    {
        QJsonArray entries;
        for (const QString& host : names)
            entries.append(QJsonObject{{u"name"_s, host}});
        m_list.route("GET", "/json/servers", PeerReply::json(QJsonDocument(entries).toJson()));
    }

    QList<int> order() const
    {
        const QMutexLocker lock(&m_mutex);
        return m_order;
    }

    static OnlineResult<RadioClient::Stations> run(QCoro::Task<OnlineResult<RadioClient::Stations>> task)
    {
        return QCoro::waitFor(std::move(task));
    }

    QRandomGenerator m_random{42};
    LoopbackPeer m_list{TestCertificates::Leaf::trusted};
    std::vector<std::unique_ptr<LoopbackPeer>> m_mirrors;
    mutable QMutex m_mutex;
    QList<int> m_order;
};

}  // namespace

TEST_F(RadioMirrorsTest, AFailingMirrorIsLeftForTheNextAndTheAnsweringOneIsKept)
{
    answer(0, PeerReply::withStatus(500));
    RadioClient radio = client({0, 1});
    const auto first = run(radio.vietnam());
    ASSERT_TRUE(first);
    ASSERT_EQ(first.value().size(), 1);
    EXPECT_EQ(first.value().first().uuid, u"s1");
    ASSERT_TRUE(run(radio.vietnam()));
    EXPECT_EQ(order(), (QList<int>{0, 1, 1}));
    EXPECT_EQ(m_list.requests().size(), 1);
}

TEST_F(RadioMirrorsTest, FourFailuresGiveTheFourthErrorAndTheNextQueryTakesTheFifthCandidate)
{
    const int statuses[] = {500, 502, 503, 429};
    for (int i = 0; i < 4; ++i)
        answer(i, PeerReply::withStatus(statuses[i]));
    RadioClient radio = client({0, 1, 2, 3, 4});
    const auto failed = run(radio.vietnam());
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error(), OnlineHTTPError::status(429));
    ASSERT_TRUE(run(radio.vietnam()));
    EXPECT_EQ(order(), (QList<int>{0, 1, 2, 3, 4}));
}

TEST_F(RadioMirrorsTest, WhenEveryCandidateHasFailedTheMirrorListIsAskedAgain)
{
    for (int i = 0; i < 5; ++i)
        answer(i, PeerReply::withStatus(500));
    RadioClient radio = client({0, 1, 2, 3, 4});
    EXPECT_FALSE(run(radio.vietnam()));
    EXPECT_EQ(m_list.requests().size(), 1);
    EXPECT_FALSE(run(radio.vietnam()));
    EXPECT_EQ(m_list.requests().size(), 2);
    EXPECT_EQ(order(), (QList<int>{0, 1, 2, 3, 4, 0, 1, 2}));
}

TEST_F(RadioMirrorsTest, AnUnusableMirrorListGivesTheFallbacksInTheirOrder)
{
    for (int i = 0; i < 3; ++i)
        answer(i, PeerReply::withStatus(500));
    struct Case {
        const char* what;
        std::optional<PeerReply> reply;  // none: the list cannot be reached
    };
    const Case cases[] = {
        {"hosts outside the domain", PeerReply::json(R"([{"name":"evil.test"},{"name":"127.0.0.1"}])")},
        {"an HTML page", PeerReply::json("<html><body>portal</body></html>")},
        {"a list of numbers", PeerReply::json("[1]")},
        {"unreachable", std::nullopt},
    };
    for (const Case& c : cases) {
        m_order.clear();
        QUrl listUrl = m_list.url("/json/servers");
        if (c.reply)
            m_list.route("GET", "/json/servers", *c.reply);
        else
            listUrl.setPort(1);
        RadioClient radio(true, RadioDirectory{listUrl, u"localhost"_s, {origin(0), origin(1), origin(2)}}, &m_random);
        EXPECT_FALSE(run(radio.vietnam())) << c.what;
        EXPECT_EQ(order(), (QList<int>{0, 1, 2, 0})) << c.what;
    }
}

TEST_F(RadioMirrorsTest, ListedMirrorsInsideTheDomainAreTriedBeforeTheFallbacks)
{
    for (int i = 0; i < 5; ++i)
        answer(i, PeerReply::withStatus(500));
    listMirrors({name(0), u"elsewhere.test"_s, name(1), name(2)});
    RadioClient radio = client({3, 4});
    EXPECT_FALSE(run(radio.vietnam()));
    EXPECT_FALSE(run(radio.vietnam()));
    const QList<int> asked = order();
    ASSERT_GE(asked.size(), 5);
    EXPECT_EQ((std::set<int>{asked[0], asked[1], asked[2]}), (std::set<int>{0, 1, 2}));
    EXPECT_EQ(asked.mid(3, 2), (QList<int>{3, 4}));
}

TEST_F(RadioMirrorsTest, AReplyWithANonObjectElementFailsTheAttempt)
{
    answer(0, PeerReply::json(R"([{"stationuuid":"a","url":"https://radio.example/a"}, 1])"));
    RadioClient radio = client({0, 1});
    const auto stations = run(radio.vietnam());
    ASSERT_TRUE(stations);
    EXPECT_EQ(stations.value().first().uuid, u"s1");
    EXPECT_EQ(order(), (QList<int>{0, 1}));
}

TEST_F(RadioMirrorsTest, QueriesGoOutInTheirOrderWithOneEncodedNameAndTheUserAgent)
{
    QCoreApplication::setApplicationVersion(u"2.1"_s);
    RadioClient radio = client({0});
    ASSERT_TRUE(run(radio.search(u"hà nội rock"_s)));
    ASSERT_TRUE(run(radio.genre(RadioGenre::lofi)));
    const QList<PeerRequest> requests = m_mirrors[0]->requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].rawPath, "/json/stations/search");
    EXPECT_EQ(requests[0].rawQuery, "name=h%C3%A0%20n%E1%BB%99i%20rock&order=votes&reverse=true&hidebroken=true&limit=50");
    EXPECT_EQ(requests[0].queryValue(u"name"_s), u"hà nội rock"_s);
    EXPECT_EQ(requests[1].rawQuery, "tag=lofi&tagExact=true&order=votes&reverse=true&hidebroken=true&limit=30");
    EXPECT_EQ(requests[0].header("user-agent"), QByteArray("Sivaro/2.1"));
    QCoreApplication::setApplicationVersion({});
    EXPECT_EQ(RadioClient::headers(), (OnlineHTTP::Headers{{"User-Agent", "Sivaro/0"}}));
}

TEST_F(RadioMirrorsTest, AClickIsOneSegmentSilentOnAFailingMirrorAndKeepsTheMirror)
{
    m_mirrors[0]->fallback([](const PeerRequest& request) {
        return request.rawPath.startsWith("/json/url/") ? PeerReply::withStatus(503) : PeerReply::json(kOneStation);
    });
    RadioClient radio = client({0, 1});
    ASSERT_TRUE(run(radio.vietnam()));
    for (const QString& uuid : {u"a/b c"_s, u""_s, u"."_s, u".."_s})
        QCoro::waitFor(radio.click(uuid));
    ASSERT_TRUE(run(radio.vietnam()));
    const QList<PeerRequest> requests = m_mirrors[0]->requests();
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests[1].rawPath, "/json/url/a%2Fb%20c");
    EXPECT_TRUE(requests[1].header("user-agent").has_value());
    EXPECT_TRUE(m_mirrors[1]->requests().isEmpty());
}

TEST(RadioDirectory, ListedHostsMustEndWithTheDottedDomain)
{
    const RadioDirectory directory{QUrl(), u".dir.example"_s, {}};
    const std::pair<const char*, bool> cases[] = {
        {"de1.dir.example", true},        {"DE1.DIR.EXAMPLE", true},         {"dir.example.evil.test", false},
        {"x.dir.example@evil.test", false}, {"evil.test/.dir.example", false}, {"evildir.example", false},
    };
    for (const auto& [name, accepted] : cases) {
        const auto url = parseUrl(u"https://"_s + QString::fromLatin1(name));
        ASSERT_TRUE(url) << name;
        EXPECT_EQ(directory.acceptsHost(url->host()), accepted) << name;
    }
}

TEST(RadioStationRecord, OnlyPlainStreamsOverTheWebBecomeStations)
{
    struct Case {
        const char* record;
        bool allowCleartext;
        bool kept;
    };
    const Case cases[] = {
        {R"({"stationuuid":"a","url":"file:///etc/passwd"})", true, false},
        {R"({"stationuuid":"a","url":"ftp://radio.example/x"})", true, false},
        {R"({"stationuuid":"a","url":"rtsp://radio.example/x"})", true, false},
        {R"({"stationuuid":"a","url":"javascript:play"})", true, false},
        {R"({"stationuuid":"a","url":"radio.example/x"})", true, false},
        {R"({"stationuuid":"a","url":"HTTPS://Radio.Example/x"})", false, true},
        {R"({"stationuuid":"a","url":"https://radio.example/LIVE.M3U8"})", true, false},
        {R"({"stationuuid":"a","url":"https://radio.example/x","hls":1})", true, false},
        {R"({"stationuuid":"a","url":"https://radio.example/x","hls":2})", true, true},
        {R"({"stationuuid":"a","url":"http://radio.example/x"})", true, true},
        {R"({"stationuuid":"a","url":"http://radio.example/x"})", false, false},
        {R"({"stationuuid":"a","url_resolved":"","url":"https://radio.example/x"})", true, true},
        {R"({"stationuuid":"a","url_resolved":"","url":""})", true, false},
        {R"({"stationuuid":"","url":"https://radio.example/x"})", true, false},
    };
    for (const Case& c : cases) {
        const QJsonObject record = QJsonDocument::fromJson(c.record).object();
        EXPECT_EQ(RadioClient::station(record, c.allowCleartext).has_value(), c.kept) << c.record;
    }
}

TEST(RadioStationRecord, FieldsAreNormalised)
{
    const QJsonObject record = QJsonDocument::fromJson(R"({
        "stationuuid":"AB-12","name":"  Hà Nội FM\n","url":"https://radio.example/old",
        "url_resolved":"https://radio.example/live","favicon":"not a url","tags":"jazz, lofi,,news ",
        "country":"Vietnam","countrycode":"vn","codec":"mp3","bitrate":-5})")
                                   .object();
    const auto station = RadioClient::station(record, false);
    ASSERT_TRUE(station);
    EXPECT_EQ(station->uuid, u"ab-12");
    EXPECT_EQ(station->name, u"Hà Nội FM");
    EXPECT_EQ(station->streamUrl, QUrl(u"https://radio.example/live"_s));
    EXPECT_FALSE(station->faviconUrl);
    EXPECT_EQ(station->tags, (QList<QString>{u"jazz"_s, u"lofi"_s, u"news"_s}));
    EXPECT_EQ(station->country, u"Vietnam");
    EXPECT_EQ(station->countryCode, u"VN");
    EXPECT_EQ(station->codec, u"MP3");
    EXPECT_EQ(station->bitrate, 0);

    const auto unnamed = RadioClient::station(
        QJsonDocument::fromJson(R"({"stationuuid":"x","url":"https://radio.example/s"})").object(), false);
    ASSERT_TRUE(unnamed);
    EXPECT_EQ(unnamed->name, u"https://radio.example/s");
}
