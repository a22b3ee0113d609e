/*
 * Checks how the small JSON files of the online layer behave under damage: missing or malformed
 * contents, a path that cannot be replaced, numbers JSON cannot hold, and a writer killed at work.
 * Apart from the writer child, each test makes its ScratchUserFolders first, because the helpers
 * find files through OnlineFiles::directory(). The kill test starts this same executable again as
 * a child, which gets its file name from an environment variable and rewrites the file until it is
 * killed; the parent then accepts either complete document and nothing else.
 */
#include "Online/DonateClient.h"
#include "Online/JsonFileReader.h"
#include "Online/OnlineFiles.h"
#include "Online/UpdateChecker.h"

#include "LoopbackPeer.h"
#include "ScratchUserFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

#include <signal.h>

using namespace sivaro;
using namespace std::chrono_literals;

namespace {

const char* kWriterLoopVariable = "SIVARO_TEST_WRITER_LOOP";

QString pathOf(const QString& name)
{
    return OnlineFiles::directory() + u'/' + name;
}

// Writes the raw bytes without OnlineFiles::write, so a test can store contents that are not JSON.
// A failed ASSERT returns from this helper only; the calling test goes on.
void putFile(const QString& name, const QByteArray& bytes)
{
    QFile file(pathOf(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A missing file and an empty one both give an empty array, so a caller that compares contents
// must first assert that they are not empty.
QByteArray fileBytes(const QString& name)
{
    QFile file(pathOf(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Ignores the request and ends at once with a transport error, which leaves a cache file as the
// only possible source of a good answer.
QCoro::Task<OnlineResult<QByteArray>> offline(OnlineRequest)
{
    co_return OnlineHTTPError::transport(QNetworkReply::HostNotFoundError);
}

// Two documents of very different sizes, so a torn write could not parse as either.
QJsonObject document(bool large)
{
    QJsonArray items;
    // The large form holds "item 0" to "item 19999", roughly 249 KB as compact JSON, against about
    // fifty bytes for the small one.
    for (int i = 0; i < (large ? 20'000 : 3); ++i)
        items.append(QStringLiteral("item %1").arg(i));
    return {{QStringLiteral("large"), large}, {QStringLiteral("items"), items}};
}

}  // namespace

TEST(OnlineFileStores, DamagedFilesCountAsAbsent)
{
    ScratchUserFolders folders;
    struct Case {
        const char* name;
        std::optional<QByteArray> bytes;  // none: no file
    };
    // The last two rows are valid JSON with one usable half each. The whole file must still be
    // dropped: neither the 9 nor the lastCheck of 1 may survive into the cache.
    const Case updateCases[] = {
        {"missing", std::nullopt},
        {"empty", QByteArray()},
        {"not JSON", QByteArray("lastCheck=1")},
        {"top-level array", QByteArray("[]")},
        {"no lastCheck", QByteArray(R"({"config":{"minVersionCode":9}})")},
        {"config not an object", QByteArray(R"({"config":7,"lastCheck":1})")},
    };
    for (const Case& c : updateCases) {
        QFile::remove(pathOf(QStringLiteral("update.json")));
        if (c.bytes)
            putFile(QStringLiteral("update.json"), *c.bytes);
        // Built after the file is in place and never asked to check, so what cache() returns can
        // only stem from the file.
        const UpdateChecker checker;
        EXPECT_EQ(checker.cache(), UpdateCache{}) << c.name;
    }

    const Case donateCases[] = {
        {"missing", std::nullopt},
        {"empty", QByteArray()},
        {"not JSON", QByteArray("enabled")},
        {"top-level array", QByteArray("[{\"enabled\":true}]")},
        {"no enabled", QByteArray(R"({"message":"x"})")},
    };
    for (const Case& c : donateCases) {
        QFile::remove(pathOf(DonateClient::cacheFileName(DonateClient::Platform::linux)));
        if (c.bytes)
            putFile(DonateClient::cacheFileName(DonateClient::Platform::linux), *c.bytes);
        // A new client for each row keeps a result held in memory from hiding what the file gave.
        DonateClient client(CloudClient{}, &offline);
        const auto result = QCoro::waitFor(client.load(DonateClient::Platform::linux));
        ASSERT_FALSE(result) << c.name;
        EXPECT_EQ(result.error(), OnlineHTTPError::transport(QNetworkReply::HostNotFoundError)) << c.name;
    }
}

TEST(OnlineFileStores, AnUnwritableFileLeavesTheMemoryCopyInUse)
{
    ScratchUserFolders folders;
    LoopbackPeer peer;
    QSettings().setValue(QStringLiteral("sivaroApiUrl"), peer.origin());
    peer.route("GET", "/v1/app-config", PeerReply::json(R"({"minVersionCode":200,"latestVersionCode":210})"));
    // A folder where the file should be: no replacement can succeed, whoever runs the test.
    ASSERT_TRUE(QDir().mkpath(pathOf(QStringLiteral("update.json"))));
    UpdateChecker::Options options;
    // Build 120 is below the served minimum of 200, so the level "required" shows that the fetched
    // config is in use although it could not be stored.
    options.buildNumber = [] { return QStringLiteral("120"); };
    UpdateChecker checker(CloudClient{}, options);
    QCoro::waitFor(checker.check(true));
    EXPECT_EQ(checker.makeInfo().level, UpdateInfo::Level::required);
    EXPECT_TRUE(QFileInfo(pathOf(QStringLiteral("update.json"))).isDir());
}

TEST(OnlineFileStores, ANonFiniteLastCheckLeavesTheFileByteForByte)
{
    ScratchUserFolders folders;
    const UpdateCache stored{AppConfig{1, 2, {}, {}}, 1000.0};
    OnlineFiles::write(stored.toJson(), QStringLiteral("update.json"));
    const QByteArray before = fileBytes(QStringLiteral("update.json"));
    ASSERT_FALSE(before.isEmpty());
    for (const double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        // The config differs from the stored one too, so even a write that merely replaced the bad
        // number would change the bytes.
        OnlineFiles::write(UpdateCache{AppConfig{}, bad}.toJson(), QStringLiteral("update.json"));
        EXPECT_EQ(fileBytes(QStringLiteral("update.json")), before);
    }
    EXPECT_EQ(UpdateCache::fromJson(*JsonFileReader::read(QStringLiteral("update.json"))), stored);
}

TEST(OnlineFileStores, AWriterKilledMidLoopLeavesTheOldOrTheNewContent)
{
    ScratchUserFolders folders;
    const QString name = QStringLiteral("donate-linux.json");
    OnlineFiles::write(document(false), name);
    for (const int killAfterMs : {0, 7, 13, 29, 61}) {
        // Every round starts again from the small document, whatever the last kill left behind.
        QFile::remove(pathOf(name));
        OnlineFiles::write(document(false), name);
        const QDateTime writtenBefore = QFileInfo(pathOf(name)).lastModified();
        QProcess writer;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kWriterLoopVariable), name);
        writer.setProcessEnvironment(environment);
        writer.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--gtest_filter=OnlineFileStoresWriter.WritesUntilKilled")});
        ASSERT_TRUE(writer.waitForStarted());
        // Kill it only once it is really replacing the file, at a different point each time.
        const bool writing = QTest::qWaitFor(
            [&] { return QFileInfo(pathOf(name)).lastModified() > writtenBefore; }, 10'000);
        QTest::qWait(killAfterMs);
        ::kill(static_cast<pid_t>(writer.processId()), SIGKILL);
        // The child must be gone before the file is read, and the assertion on writing comes after
        // this so that a failure leaves no child running.
        writer.waitForFinished();
        ASSERT_TRUE(writing) << killAfterMs;

        const auto read = JsonFileReader::read(name);
        ASSERT_TRUE(read) << killAfterMs;
        const QJsonObject content = read->toObject();
        EXPECT_TRUE(content == document(false) || content == document(true)) << killAfterMs;
    }
}

// The child process of the test above; skipped in every ordinary run.
TEST(OnlineFileStoresWriter, WritesUntilKilled)
{
    const QString name = qEnvironmentVariable(kWriterLoopVariable);
    if (name.isEmpty())
        GTEST_SKIP() << "runs only as the writer child of AWriterKilledMidLoopLeavesTheOldOrTheNewContent";
    const QJsonObject large = document(true);
    const QJsonObject small = document(false);
    QElapsedTimer bounded;
    bounded.start();
    // Begins with the large document, so the first write already changes the content. The limit of
    // 20 s outlasts the parent's wait of 10 s, yet ends the child if nobody kills it.
    for (bool big = true; bounded.elapsed() < 20'000; big = !big)
        OnlineFiles::write(big ? large : small, name);
}
