#include "Online/OnlineFiles.h"
#include "Online/ServerClient.h"
#include "Online/ServerSecrets.h"

#include "LoopbackPeer.h"
#include "ScratchUserFolders.h"
#include "ServerTestSupport.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSettings>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace sivaro;
using Kind = ServerProblem::Kind;

namespace {

QString normalised(const char* typed, bool cleartext)
{
    try {
        return ServerClient::normalise(QString::fromUtf8(typed), cleartext).toString();
    } catch (const ServerProblem& p) {
        return p.kind == Kind::cleartext ? QStringLiteral("cleartext") : QStringLiteral("invalidUrl");
    }
}

QByteArray serversFile()
{
    QFile file(OnlineFiles::directory() + QStringLiteral("/servers.json"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeServersFile(const QByteArray& bytes)
{
    QFile file(OnlineFiles::directory() + QStringLiteral("/servers.json"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray accountJson(const QString& id, const QString& base, const char* type = "subsonic")
{
    return QStringLiteral(R"({"id":"%1","type":"%2","name":"Home","baseUrl":"%3","username":"dj"})")
        .arg(id, QString::fromLatin1(type), base)
        .toUtf8();
}

ServerAccount nobody()
{
    ServerAccount account;
    account.id = QStringLiteral("NOT-THERE");
    return account;
}

QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

}  // namespace

TEST(ServerClient, TypedAddressesBecomeBaseUrls)
{
    struct Case {
        const char* typed;
        bool cleartext;
        const char* expected;
    };
    const Case cases[] = {
        {"music.example.com", true, "https://music.example.com"},
        {"  music.example.com/\n", false, "https://music.example.com"},
        {"nas:4533", true, "http://nas:4533"},
        {"nas:4533", false, "https://nas:4533"},
        {"192.168.1.20:4040/", true, "http://192.168.1.20:4040"},
        {"192.168.1.20:4040/", false, "https://192.168.1.20:4040"},
        {"http://music.example.com", false, "cleartext"},
        {"http://music.example.com", true, "http://music.example.com"},
        {"ftp://nas/music", true, "invalidUrl"},
        {"https://dj:secret@nas/music", true, "invalidUrl"},
        {"https://dj@nas", true, "invalidUrl"},
        {"https://nas/sub/?x=1#f", false, "https://nas/sub"},
        {"HTTPS://NAS:8096/jf/", false, "https://nas:8096/jf"},
        {"https://", true, "invalidUrl"},
        {"https://nas/a b", true, "invalidUrl"},
        {"", true, "invalidUrl"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(normalised(c.typed, c.cleartext), QString::fromUtf8(c.expected)) << c.typed << " " << c.cleartext;
}

TEST(ServerClient, PrivateHostsAreLocalNamesAndPrivateFourNumberAddresses)
{
    struct Case {
        const char* host;
        bool isPrivate;
    };
    const Case cases[] = {
        {"localhost", true},      {"LocalHost", true},        {"nas", true},
        {"box.local", true},      {"box.LAN", true},          {"music.example.com", false},
        {"10.0.0.1", true},       {"127.0.0.1", true},        {"100.64.0.1", true},
        {"100.128.0.1", false},   {"169.254.1.1", true},      {"169.253.1.1", false},
        {"172.16.0.1", true},     {"172.31.255.255", true},   {"172.32.0.1", false},
        {"192.168.0.1", true},    {"192.169.0.1", false},     {"10.example.0.0.1", true},
        {"10.0.0.256", false},    {"10.0.0", false},          {"10.0.0.1.5", false},
        {"8.8.8.8", false},       {"2001:db8::1.2", false},   {"99999999999999999999.0.0.1", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ServerClient::isPrivateHost(QString::fromLatin1(c.host)), c.isPrivate) << c.host;
}

class ServerClientFiles : public ::testing::Test {
protected:
    void TearDown() override { m_log.expectNoneHolds({QStringLiteral("pa ss+/wörd")}); }

    ScratchUserFolders m_folders;
    LogWatch m_log;
};

TEST_F(ServerClientFiles, DamagedElementsAreSkippedAndTheOriginalKeptBeforeTheFirstRewrite)
{
    const QString first = newId(), second = newId();
    const QByteArray original = "[" + accountJson(first, QStringLiteral("https://one.example")) + ","
                                + R"({"id":"X","type":"Jellyfin","name":"n","baseUrl":"https://x","username":"u"},)"
                                + R"({"id":"Y","type":"subsonic","name":"n","baseUrl":"https://y"},)"
                                + R"({"id":"Z","type":"subsonic","name":"n","baseUrl":"","username":"u"},)" + "42,"
                                + accountJson(second, QStringLiteral("https://two.example"), "jellyfin") + "]";
    writeServersFile(original);

    ServerClient client(true, false);
    ASSERT_EQ(client.accounts().size(), 2);
    EXPECT_EQ(client.accounts()[0].id, first);
    EXPECT_EQ(client.accounts()[1].id, second);
    EXPECT_EQ(client.accounts()[1].type, ServerType::jellyfin);
    EXPECT_EQ(serversFile(), original) << "reading never rewrites";

    QCoro::waitFor(client.remove(nobody()));
    const QStringList kept = QDir(OnlineFiles::directory()).entryList({QStringLiteral("servers.json.unreadable-*")});
    ASSERT_EQ(kept.size(), 1);
    QFile copy(OnlineFiles::directory() + u'/' + kept.first());
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), original);
    const QJsonArray rewritten = QJsonDocument::fromJson(serversFile()).array();
    ASSERT_EQ(rewritten.size(), 2);
    EXPECT_EQ(rewritten[0].toObject().value("id").toString(), first);
    EXPECT_EQ(rewritten[1].toObject().value("id").toString(), second);

    QCoro::waitFor(client.remove(client.accounts()[0]));
    EXPECT_EQ(QDir(OnlineFiles::directory()).entryList({QStringLiteral("servers.json.unreadable-*")}).size(), 1)
        << "the copy is made once";
    EXPECT_EQ(QJsonDocument::fromJson(serversFile()).array().size(), 1);
}

TEST_F(ServerClientFiles, AFileThatIsNotJsonStaysUntouchedUntilTheFirstWrite)
{
    writeServersFile("[{\"id\":");
    {
        ServerClient client(true, false);
        EXPECT_TRUE(client.accounts().isEmpty());
    }
    ServerClient client(true, false);
    EXPECT_EQ(serversFile(), QByteArray("[{\"id\":"));
    EXPECT_TRUE(QDir(OnlineFiles::directory()).entryList({QStringLiteral("servers.json.unreadable-*")}).isEmpty());
    QCoro::waitFor(client.remove(nobody()));
    EXPECT_EQ(serversFile(), QByteArray("[]"));
    EXPECT_EQ(QDir(OnlineFiles::directory()).entryList({QStringLiteral("servers.json.unreadable-*")}).size(), 1);
}

TEST_F(ServerClientFiles, PreviewReadsAndWritesNothingAndTheDataSaverComesFromTheSettings)
{
    const QByteArray original = "[" + accountJson(newId(), QStringLiteral("https://one.example")) + "]";
    writeServersFile(original);
    QSettings().setValue(QStringLiteral("serverDataSaver"), true);

    ServerClient preview(true, true);
    EXPECT_TRUE(preview.accounts().isEmpty());
    EXPECT_FALSE(preview.dataSaver());
    QCoro::waitFor(preview.remove(nobody()));
    EXPECT_EQ(serversFile(), original);

    ServerClient client(true, false);
    EXPECT_EQ(client.accounts().size(), 1);
    EXPECT_TRUE(client.dataSaver());
}

// Stream addresses of a stored Subsonic account whose secret sits in the session's keyring.
class ServerClientStreams : public ServerClientFiles {
protected:
    void SetUp() override
    {
        writeServersFile("[" + accountJson(m_id, QStringLiteral("http://127.0.0.1:9/sub")) + "]");
        ASSERT_TRUE(QCoro::waitFor(ServerSecrets::save(QStringLiteral("pa ss+/wörd"), m_id)));
    }
    void TearDown() override
    {
        QCoro::waitFor(ServerSecrets::remove(m_id));
        ServerClientFiles::TearDown();
    }

    QString m_id = newId();
};

TEST_F(ServerClientStreams, TheSongIdIsTheWholePathAfterTheAccountDecodedOnce)
{
    ServerClient client(true, false);
    const QString forms[] = {
        QStringLiteral("sivaro-server://%1/a+b/c").arg(m_id),
        QStringLiteral("sivaro-server://%1/a%2Bb%2Fc").arg(m_id),
        QStringLiteral("sivaro-server://%1/a%2Bb%2Fc").arg(m_id.toLower()),
    };
    for (const QString& path : forms) {
        const StreamTarget target = value(client.streamURL(path));
        const QUrlQuery query(target.url);
        EXPECT_EQ(query.queryItemValue(QStringLiteral("id"), QUrl::FullyDecoded), QStringLiteral("a+b/c"))
            << path.toStdString();
        EXPECT_TRUE(target.url.query(QUrl::FullyEncoded).endsWith(QStringLiteral("&id=a%2Bb%2Fc&format=raw")));
        EXPECT_EQ(target.url.path(), QStringLiteral("/sub/rest/stream.view"));
        EXPECT_TRUE(target.headers.isEmpty());
    }
    client.setDataSaver(true);
    const StreamTarget saver = value(client.streamURL(QStringLiteral("sivaro-server://%1/7").arg(m_id)));
    EXPECT_TRUE(saver.url.query(QUrl::FullyEncoded)
                    .endsWith(QStringLiteral("&id=7&format=mp3&maxBitRate=192&estimateContentLength=true")));
}

TEST_F(ServerClientStreams, PathsThatNameNoSongOrNoAccountAreRemoved)
{
    ServerClient client(true, false);
    const QString paths[] = {
        QStringLiteral("SIVARO-SERVER://%1/7").arg(m_id),
        QStringLiteral("sivaro://%1/7").arg(m_id),
        QStringLiteral("sivaro-server://%1/..").arg(m_id),
        QStringLiteral("sivaro-server://%1/").arg(m_id),
        QStringLiteral("sivaro-server://%1").arg(newId()),
        QStringLiteral("sivaro-server:///7"),
        QStringLiteral("not a path"),
    };
    for (const QString& path : paths)
        EXPECT_EQ(problemOf(client.streamURL(path)), problem(Kind::removed)) << path.toStdString();

    ServerClient strict(false, false);
    EXPECT_EQ(problemOf(strict.streamURL(QStringLiteral("sivaro-server://%1/7").arg(m_id))), problem(Kind::cleartext));

    keyring::clear(m_id);
    EXPECT_EQ(problemOf(client.streamURL(QStringLiteral("sivaro-server://%1/7").arg(m_id))), problem(Kind::removed));
    EXPECT_EQ(problemOf(client.artists(client.accounts().first())), problem(Kind::removed));
}
