/*
 * Checks how the donation settings are parsed and which answer DonateClient gives when a fetch
 * fails. The parsing tests call DonateConfig directly, and the client tests drive load() through a
 * scripted fetch or a loopback peer. A good answer is kept twice, in the client's memory and in a
 * cache file, and a later failure is answered from those copies before the error is reported. Many
 * steps therefore depend on what an earlier load left behind, so the order of loads and file
 * removals inside a test matters.
 */
#include "Online/DonateClient.h"
#include "Online/OnlineFiles.h"
#include "Online/OnlineHTTP.h"

#include "LoopbackPeer.h"
#include "ScratchUserFolders.h"

#include <QFile>
#include <QJsonDocument>
#include <QSettings>

#include <gtest/gtest.h>

using namespace sivaro;

namespace {

// Fills each optional part, so comparing against it notices a lost one. The message holds
// non-ASCII letters, which have to survive the cache file as well.
const QByteArray kFull = R"({"enabled":true,"message":"Cảm ơn",
    "bank":{"bin":"970436","bankName":"VCB","accountNo":"0011000123456","accountName":"SIVARO"},
    "momo":{"phone":"0900000000","name":"Sivaro","link":"https://me.momo.vn/sivaro"},
    "links":[{"label":"Site","url":"https://sivaro.app/donate"}],"storeProducts":["tip.small"]})";

// Gives nullopt for text that does not parse, for a root that is not an object and for a config
// that is refused; the tables do not tell these apart.
std::optional<DonateConfig> read(const QByteArray& text)
{
    const auto document = OnlineHTTP::parseJson(text);
    if (!document || !document.value().isObject())
        return std::nullopt;
    return DonateConfig::fromJson(document.value().object());
}

// Takes the result by value so the coroutine frame owns it; a reference could dangle once the
// caller's argument is gone.
QCoro::Task<OnlineResult<QByteArray>> answer(OnlineResult<QByteArray> result)
{
    co_return result;
}

// A fetch whose next answer the test sets; it records the request it was given.
struct ScriptedFetch {
    // Until a test sets something else, each fetch fails as if the host could not be found.
    OnlineResult<QByteArray> next = OnlineHTTPError::transport(QNetworkReply::HostNotFoundError);
    QList<QUrl> asked;

    DonateClient::Fetch function()
    {
        // Captures this and reads next at call time, so changing next between two loads changes
        // what the same client receives. The ScriptedFetch must outlive the client: here it is a
        // fixture member, while the clients are locals of the test bodies.
        return [this](OnlineRequest request) {
            asked.append(request.request.url());
            return answer(next);
        };
    }
};

class DonateClientTest : public ::testing::Test {
protected:
    OnlineResult<DonateConfig> load(DonateClient& client)
    {
        // Runs the event loop until the coroutine finishes, so the tests can read as plain
        // sequential code.
        return QCoro::waitFor(client.load(DonateClient::Platform::linux));
    }
    // The platform is part of the file name and has to match the one load() asks for.
    static QString cachePath() { return OnlineFiles::directory() + QStringLiteral("/donate-linux.json"); }

    ScratchUserFolders m_folders;
    ScriptedFetch m_fetch;
};

}  // namespace

TEST(DonateConfig, ReadsStrictlyAndAWrongTypedOptionalFailsTheWhole)
{
    struct Case {
        const char* json;
        bool readable;
    };
    // Null counts as absent for an optional part, but a wrong type fails the whole config. The
    // same holds further down: momo may omit its link, yet an unreadable link fails everything,
    // and so does one bad entry in links or storeProducts.
    const Case cases[] = {
        {R"({"enabled":true})", true},
        {R"({"enabled":true,"message":null,"bank":null,"momo":null,"links":null,"storeProducts":null})", true},
        {R"({})", false},
        {R"({"enabled":"true"})", false},
        {R"({"enabled":true,"message":5})", false},
        {R"({"enabled":true,"bank":"x"})", false},
        {R"({"enabled":true,"bank":{"bin":"1","bankName":"b","accountNo":"2"}})", false},
        {R"({"enabled":true,"momo":{"phone":"1","name":"n"}})", true},
        {R"({"enabled":true,"momo":{"phone":"1","name":"n","link":"not a url"}})", false},
        {R"({"enabled":true,"links":{"label":"a","url":"https://x"}})", false},
        {R"({"enabled":true,"links":[{"label":"a","url":"https://x"},{"label":"b","url":""}]})", false},
        {R"({"enabled":true,"storeProducts":["a",1]})", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(read(c.json).has_value(), c.readable) << c.json;

    // Dereferencing relies on the first row of the table: enabled alone is enough to be readable.
    const DonateConfig minimal = *read(R"({"enabled":true})");
    EXPECT_TRUE(minimal.enabled);
    EXPECT_TRUE(minimal.message.isEmpty());
    EXPECT_FALSE(minimal.hasMacChannel());
    EXPECT_FALSE(read(R"({"enabled":true,"momo":{"phone":"1","name":"n"}})")->momo->link);

    const DonateConfig full = *read(kFull);
    EXPECT_TRUE(full.hasMacChannel());
    EXPECT_EQ(DonateConfig::fromJson(full.toJson()), full);
    EXPECT_EQ(DonateConfig::fromJson(minimal.toJson()), minimal);
    EXPECT_FALSE(minimal.toJson().contains(QStringLiteral("bank")));
}

TEST(DonateConfig, OnlyHttpsLinksWithAHostMayBeOpened)
{
    struct Case {
        const char* url;
        bool opens;
    };
    // The scheme alone does not decide: the last row is https but has an empty host, and is
    // refused.
    const Case cases[] = {
        {"https://sivaro.app/donate", true}, {"http://sivaro.app/donate", false}, {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},      {"momo://pay?x=1", false},           {"https:///nohost", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DonateConfig::isSafeToOpen(QUrl(QString::fromLatin1(c.url))), c.opens) << c.url;
}

TEST_F(DonateClientTest, OfflineAtFirstLaunchGivesTheTransportError)
{
    DonateClient client(CloudClient{}, m_fetch.function());
    const auto result = load(client);
    ASSERT_FALSE(result);
    // With neither copy present there is nothing to fall back to, so the fetch error arrives
    // unchanged.
    EXPECT_EQ(result.error(), OnlineHTTPError::transport(QNetworkReply::HostNotFoundError));
    ASSERT_EQ(m_fetch.asked.size(), 1);
    EXPECT_TRUE(m_fetch.asked[0].toString().endsWith(u"/v1/donate?platform=linux"));
}

TEST_F(DonateClientTest, FailuresFallBackToMemoryThenToTheFileOfAnEarlierRun)
{
    {
        DonateClient earlierRun(CloudClient{}, m_fetch.function());
        m_fetch.next = QByteArray(kFull);
        ASSERT_TRUE(load(earlierRun));
        ASSERT_TRUE(QFile::exists(cachePath()));
        // A bad answer later in the same run: the memory copy, even with the file gone.
        QFile::remove(cachePath());
        // The fetch itself succeeds here, but the bank lacks required fields. An answer that
        // cannot be read falls back just as a transport error does.
        m_fetch.next = QByteArray(R"({"enabled":true,"bank":{"bin":"1"}})");
        const auto remembered = load(earlierRun);
        ASSERT_TRUE(remembered);
        EXPECT_EQ(remembered.value(), *read(kFull));
        // The file was removed above, so another good answer is needed to write it again for the
        // later run.
        m_fetch.next = QByteArray(kFull);
        ASSERT_TRUE(load(earlierRun));
    }
    // A new client starts with no memory copy, which leaves the file as the one source for the
    // answer.
    DonateClient laterRun(CloudClient{}, m_fetch.function());
    m_fetch.next = OnlineHTTPError::transport(QNetworkReply::TimeoutError);
    const auto fromFile = load(laterRun);
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(fromFile.value(), *read(kFull));

    // A damaged file is no file: the original error comes back.
    QFile damaged(cachePath());
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("{\"enabled\":");
    damaged.close();
    // Again a new client, because one that has already loaded could answer from memory and hide
    // the damaged file.
    DonateClient damagedRun(CloudClient{}, m_fetch.function());
    const auto failed = load(damagedRun);
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error(), OnlineHTTPError::transport(QNetworkReply::TimeoutError));
}

TEST_F(DonateClientTest, ADisabledAnswerReplacesBothCopies)
{
    DonateClient client(CloudClient{}, m_fetch.function());
    m_fetch.next = QByteArray(kFull);
    ASSERT_TRUE(load(client));
    // Disabled is a valid answer and not a failure, so it must overwrite the full config instead
    // of triggering the fallback.
    m_fetch.next = QByteArray(R"({"enabled":false})");
    ASSERT_TRUE(load(client));
    // Forces the next load to use the memory copy. Had the full config been kept there, enabled
    // would come back true.
    m_fetch.next = OnlineHTTPError::status(500);
    const auto remembered = load(client);
    ASSERT_TRUE(remembered);
    EXPECT_FALSE(remembered.value().enabled);
    // Reads the file directly, since the load above was answered without showing what the file
    // holds.
    QFile file(cachePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(DonateConfig::fromJson(QJsonDocument::fromJson(file.readAll()).object()), remembered.value());
}

TEST_F(DonateClientTest, AnOverCapAnswerFromThePeerFailsAndFallsBack)
{
    LoopbackPeer peer;
    // Stored before the client is built, so that the default client sends its requests to the peer
    // and not to the usual service.
    QSettings().setValue(QStringLiteral("sivaroApiUrl"), peer.origin());
    peer.route("GET", "/v1/donate", PeerReply::json(kFull));
    DonateClient client;
    ASSERT_TRUE(load(client));
    // value(0) gives a default request when the log is empty, so a missing request fails the
    // comparison instead of indexing out of range.
    EXPECT_EQ(peer.requests().value(0).queryValue(QStringLiteral("platform")), u"linux");

    // One byte over the default cap, the smallest body that must be refused.
    PeerReply huge = PeerReply::huge(OnlineRequest::defaultMaxBytes + 1, true);
    peer.route("GET", "/v1/donate", huge);
    const auto remembered = load(client);
    ASSERT_TRUE(remembered);
    EXPECT_EQ(remembered.value(), *read(kFull));

    // Removing the file and using a new client takes away both copies, so the error behind the
    // fallback becomes visible.
    QFile::remove(cachePath());
    DonateClient fresh;
    const auto failed = load(fresh);
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error(), OnlineHTTPError::invalidResponse());
}
