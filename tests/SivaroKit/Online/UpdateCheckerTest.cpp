/*
 * Drives UpdateChecker against a local HTTP peer to see when it asks for the configuration, what
 * it keeps in update.json, and which level, message and store address it derives. The fixture
 * directs the requests to the peer through a setting, fixes the clock and collects what onChange
 * reports. A test stores a cache and sets the peer's reply before it makes the checker, because
 * the checker's first answers come from that file. Requests then come from an explicit check or,
 * in the tests with a short tick, from the timer.
 */
#include "Online/OnlineFiles.h"
#include "Online/OnlineHTTP.h"
#include "Online/UpdateChecker.h"

#include "Data/ReferenceDate.h"
#include "LoopbackPeer.h"
#include "ScratchUserFolders.h"

#include <QFile>
#include <QJsonDocument>
#include <QSettings>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace sivaro;
using namespace std::chrono_literals;

namespace {

// Ages in the tests are offsets from this moment, so results depend neither on the machine's date
// nor on its time zone.
const QDateTime kNow = QDateTime(QDate(2026, 6, 1), QTime(12, 0), QTimeZone::utc());

// Goes through AppConfig's own toJson(), so the reply has the layout the product itself writes.
// The message texts are given as Vietnamese, then English.
QByteArray config(qint64 minimum, qint64 latest, const char* storeUrl = "https://store/sivaro")
{
    return QJsonDocument(AppConfig{minimum, latest, {QStringLiteral("Cập nhật"), QStringLiteral("Update")},
                                   QString::fromLatin1(storeUrl)}
                             .toJson())
        .toJson(QJsonDocument::Compact);
}

// A checker against a loopback peer with a fixed clock, in scratch user folders.
class UpdateCheckerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The address is stored before a test makes its checker, and the peer already exists as a
        // member by then.
        QSettings().setValue(QStringLiteral("sivaroApiUrl"), m_peer.origin());
        m_saved = OnlineHTTP::limits();
        // Short limits let a stalled reply fail quickly. They are shared by the whole process, so
        // TearDown puts the saved ones back for other tests.
        OnlineHTTP::setLimits({500ms, 1500ms});
    }
    void TearDown() override { OnlineHTTP::setLimits(m_saved); }

    // The clock reads m_now on each call, while the build number is copied. The default tick of an
    // hour never comes due within a test, so only explicit checks send requests. onChange is set
    // after construction and, like the clock, refers to the fixture, so the checker must not
    // outlive it.
    std::unique_ptr<UpdateChecker> checker(QString build = QStringLiteral("120"), std::chrono::milliseconds tick = 1h)
    {
        UpdateChecker::Options options;
        options.clock = [this] { return m_now; };
        options.tick = tick;
        options.buildNumber = [build] { return build; };
        auto made = std::make_unique<UpdateChecker>(CloudClient{}, options);
        made->onChange = [this](const UpdateInfo& info) { m_reported.append(info); };
        return made;
    }

    static void storeCache(const UpdateCache& cache) { OnlineFiles::write(cache.toJson(), QStringLiteral("update.json")); }

    // Gives empty bytes if there is no file.
    static QByteArray fileBytes()
    {
        QFile file(OnlineFiles::directory() + QStringLiteral("/update.json"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Tests call this again within a loop and count on the newest reply being the one served.
    void serve(PeerReply reply) { m_peer.route("GET", "/v1/app-config", std::move(reply)); }

    ScratchUserFolders m_folders;
    LoopbackPeer m_peer;
    QDateTime m_now = kNow;
    QList<UpdateInfo> m_reported;
    OnlineHTTP::Limits m_saved;
};

}  // namespace

TEST_F(UpdateCheckerTest, AnUnforcedCheckAsksOnlyWhenDue)
{
    serve(PeerReply::json(config(0, 0)));
    struct Case {
        const char* name;
        std::optional<qint64> secondsSinceLastCheck;  // none: no file
        bool asks;
    };
    // The limit is 6 h = 21600 s. At 5 h 59 min, 21540 s have passed and no request is sent; at
    // exactly 21600 s one is. An age of -60 puts the last check a minute in the future, which must
    // count as due, or a clock set back could silence checks for a long time.
    const Case cases[] = {
        {"no file", std::nullopt, true},
        {"5 h 59 min", 5 * 3600 + 59 * 60, false},
        {"6 h", 6 * 3600, true},
        {"clock set back", -60, true},
    };
    for (const Case& c : cases) {
        // A checker of an earlier case may have written the file, so each case starts without it.
        QFile::remove(OnlineFiles::directory() + QStringLiteral("/update.json"));
        if (c.secondsSinceLastCheck)
            storeCache({AppConfig{}, ReferenceDate::fromDateTime(kNow) - double(*c.secondsSinceLastCheck)});
        // Clears the requests of earlier cases, so the count below belongs to this one alone.
        m_peer.clearLog();
        auto subject = checker();
        QCoro::waitFor(subject->check(false));
        EXPECT_EQ(m_peer.requests().size(), c.asks ? 1 : 0) << c.name;
    }
}

TEST_F(UpdateCheckerTest, TheLevelComparesTheBuildNumberWithTheConfiguration)
{
    struct Case {
        const char* build;
        qint64 minimum;
        qint64 latest;
        UpdateInfo::Level level;
    };
    // Build 120 is below the minimum 121, so the update is required. With 100 and 125 it is only
    // available, and at 120 it is already the latest. "+120" still reads as 120. Text, zero, a
    // negative number, or a value too large for 64 bits gives no level at all, even though a
    // minimum of 121 is set: an unreadable build must not lock the user out.
    const Case cases[] = {
        {"120", 121, 130, UpdateInfo::Level::required},  {"120", 100, 125, UpdateInfo::Level::available},
        {"120", 100, 120, UpdateInfo::Level::none},      {"+120", 121, 130, UpdateInfo::Level::required},
        {"1.2.3", 121, 130, UpdateInfo::Level::none},    {"0", 121, 130, UpdateInfo::Level::none},
        {"", 121, 130, UpdateInfo::Level::none},         {"-5", 121, 130, UpdateInfo::Level::none},
        {"99999999999999999999", 121, 130, UpdateInfo::Level::none},
    };
    for (const Case& c : cases) {
        serve(PeerReply::json(config(c.minimum, c.latest)));
        auto subject = checker(QString::fromLatin1(c.build));
        QCoro::waitFor(subject->check(true));
        const UpdateInfo info = subject->makeInfo();
        EXPECT_EQ(info.level, c.level) << c.build << " " << c.minimum << " " << c.latest;
        // The latest version is passed on even when the level is none.
        EXPECT_EQ(info.latestVersionCode, c.latest);
    }
}

TEST_F(UpdateCheckerTest, MessageAndStoreAddressFollowTheLanguageAndTheRawScheme)
{
    struct Case {
        // None means the setting is absent, and the English text is then preferred.
        std::optional<const char*> language;
        const char* vi;
        const char* en;
        const char* storeUrl;
        std::optional<QString> message;
        bool hasStore;
    };
    const Case cases[] = {
        {"vi", "Cập nhật", "Update", "https://store/x", QStringLiteral("Cập nhật"), true},
        {"vi", "", "Update", "http://store/x", QStringLiteral("Update"), false},
        {"en", "Cập nhật", "", "HTTPS://store/x", QStringLiteral("Cập nhật"), false},
        {std::nullopt, "Cập nhật", "Update", "javascript:alert(1)", QStringLiteral("Update"), false},
        {"en", "", "", "", std::nullopt, false},
    };
    for (const Case& c : cases) {
        // The setting outlasts a case, so it has to be removed explicitly when a case wants none.
        if (c.language)
            QSettings().setValue(QStringLiteral("language"), QString::fromLatin1(*c.language));
        else
            QSettings().remove(QStringLiteral("language"));
        const AppConfig value{0, 0, {QString::fromUtf8(c.vi), QString::fromUtf8(c.en)}, QString::fromLatin1(c.storeUrl)};
        serve(PeerReply::json(QJsonDocument(value.toJson()).toJson()));
        auto subject = checker();
        QCoro::waitFor(subject->check(true));
        const UpdateInfo info = subject->makeInfo();
        EXPECT_EQ(info.message, c.message) << c.storeUrl;
        EXPECT_EQ(info.storeUrl.has_value(), c.hasStore) << c.storeUrl;
    }
}

TEST_F(UpdateCheckerTest, OnlyAConfigurationOrA404ChangesWhatIsKnown)
{
    // Gates build 120, because the minimum is 121, and was checked two hours ago. A last check
    // equal to the fixed clock therefore shows that the time was moved forward.
    const UpdateCache required{AppConfig{121, 130, {}, {}}, ReferenceDate::fromDateTime(kNow) - 7200};
    PeerReply slow = PeerReply::stalled();
    struct Case {
        const char* name;
        PeerReply reply;
        std::optional<AppConfig> config;  // what is known afterwards
        bool throttleAdvanced;
    };
    // A 404 is an answer, namely that there is no configuration, so the known one is dropped. An
    // object counts even with wrong types: the string "9" becomes 0, while the number -3 is kept.
    // An error status, a stall, or JSON that isn't an object leaves everything as it was.
    const Case cases[] = {
        {"404", PeerReply::withStatus(404), std::nullopt, true},
        {"empty object", PeerReply::json("{}"), AppConfig{}, true},
        {"wrong types", PeerReply::json(R"({"minVersionCode":"9","latestVersionCode":-3,"message":5})"),
         AppConfig{0, -3, {}, {}}, true},
        {"500", PeerReply::withStatus(500), required.config, false},
        {"stall", slow, required.config, false},
        {"array", PeerReply::json("[]"), required.config, false},
        {"null", PeerReply::json("null"), required.config, false},
    };
    for (const Case& c : cases) {
        // Stored anew for each case, because an accepted reply overwrites it.
        storeCache(required);
        const QByteArray before = fileBytes();
        serve(c.reply);
        m_reported.clear();
        auto subject = checker();
        QCoro::waitFor(subject->check(true));
        EXPECT_EQ(subject->cache().config, c.config) << c.name;
        // Exact comparison works here because both sides come from the same fixed clock.
        EXPECT_EQ(subject->cache().lastCheck == ReferenceDate::fromDateTime(kNow), c.throttleAdvanced) << c.name;
        EXPECT_EQ(m_reported.size(), c.throttleAdvanced ? 1 : 0) << c.name;
        if (!c.throttleAdvanced) {
            // A failed check leaves the file's bytes unchanged and can't lift a required update.
            EXPECT_EQ(fileBytes(), before) << c.name;
            EXPECT_EQ(subject->makeInfo().level, UpdateInfo::Level::required) << c.name;
        }
    }
}

TEST_F(UpdateCheckerTest, AForcedCheckDuringARunningOneReturnsAtOnce)
{
    PeerReply slow = PeerReply::json(config(0, 0));
    // The delay keeps the first check running while the second is made.
    slow.delayBeforeHeaders = 150ms;
    serve(slow);
    auto subject = checker();
    auto first = subject->check(true);
    auto second = subject->check(true);
    // Both states are read before waitFor, which runs the event loop and would let the first check
    // finish.
    EXPECT_TRUE(second.isReady());
    EXPECT_FALSE(first.isReady());
    QCoro::waitFor(first);
    EXPECT_EQ(m_peer.requests().size(), 1);
}

TEST_F(UpdateCheckerTest, WhileRequiredEachTickAsksAgain)
{
    // The last check is the current moment, so by age alone nothing would be due for six hours.
    // Three requests at a tick of 30 ms show that a required update ignores that limit, and the
    // 500 replies keep it required.
    storeCache({AppConfig{121, 130, {}, {}}, ReferenceDate::fromDateTime(kNow)});
    serve(PeerReply::withStatus(500));
    auto subject = checker(QStringLiteral("120"), 30ms);
    EXPECT_TRUE(m_peer.waitForRequests(3, 3s));
    EXPECT_EQ(subject->makeInfo().level, UpdateInfo::Level::required);
}

TEST_F(UpdateCheckerTest, AnotherPlatformsConfigurationNeverGatesThisOne)
{
    // The service holds a configuration that would gate this build, but only for "mac".
    m_peer.route("GET", "/v1/app-config", [](const PeerRequest& request) {
        return request.queryValue(QStringLiteral("platform")) == u"mac" ? PeerReply::json(config(999, 999))
                                                                         : PeerReply::withStatus(404);
    });
    // A cached "required" left by an earlier configuration.
    storeCache({AppConfig{999, 999, {}, {}}, ReferenceDate::fromDateTime(kNow)});
    auto subject = checker(QStringLiteral("120"), 30ms);
    // No event loop has run yet, so this level can come only from the stored cache.
    ASSERT_EQ(subject->makeInfo().level, UpdateInfo::Level::required);

    ASSERT_TRUE(m_peer.waitForRequests(1, 3s));
    // The peer having seen the request does not mean the reply was handled. The report is what
    // shows that.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_reported.isEmpty(); }, 3000));
    const PeerRequest request = m_peer.requests().first();
    EXPECT_EQ(request.queryValue(QStringLiteral("platform")), u"linux");
    EXPECT_EQ(request.header("X-Sivaro-Platform"), QByteArray("linux"));
    EXPECT_EQ(subject->makeInfo().level, UpdateInfo::Level::none);
    // The file must leave the key out entirely, so a restart does not bring the old gate back.
    EXPECT_FALSE(QJsonDocument::fromJson(fileBytes()).object().contains(QStringLiteral("config")));
}

TEST_F(UpdateCheckerTest, DestroyingTheCheckerEndsItsRunningCheck)
{
    serve(PeerReply::stalled());
    auto subject = checker();
    auto running = subject->check(true);
    // Makes sure the request is really under way before the checker is destroyed.
    ASSERT_TRUE(m_peer.waitForRequests(1));
    EXPECT_FALSE(running.isReady());
    subject.reset();
    // No event loop runs between these lines, so the destructor itself has to end the waiting
    // check, and it must do so without reporting anything.
    EXPECT_TRUE(running.isReady());
    EXPECT_TRUE(m_reported.isEmpty());
}
