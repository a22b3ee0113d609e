/*
 * Checks what the server client does when no secret service can be reached: adding an account
 * fails without leaving the password in files or logs, and accounts already on disk read as
 * removed but can still be deleted. Each test body runs in a child process, started from the same
 * executable with a private, empty session bus. The parent only starts that child and judges its
 * exit code and output, so a test has to call inChildWithoutSecretService first and return when it
 * gives false.
 */
#include "Online/OnlineFiles.h"
#include "Online/ServerClient.h"
#include "Online/ServerSecrets.h"

#include "LoopbackPeer.h"
#include "ScratchUserFolders.h"
#include "ServerTestSupport.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sivaro;
using Kind = ServerProblem::Kind;

namespace {

const QString kPassword = QStringLiteral("pa ss+/wörd");
// Only the presence of this variable counts, not its value. It tells the child that it is the
// child.
constexpr auto kChildMarker = "SIVARO_TEST_BUS_WITHOUT_SECRETS";

// A session bus of its own with nothing on it and nothing it may start: the secret service
// would be started on demand by a standard session bus, so this one lists no service folders.
class BusWithoutSecretService {
public:
    BusWithoutSecretService()
    {
        QFile config(m_folder.path() + QStringLiteral("/bus.conf"));
        // An early return leaves the address empty, which is how the caller learns that the bus is
        // unusable.
        if (!config.open(QIODevice::WriteOnly))
            return;
        config.write(QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                                    " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                                    "<busconfig><type>session</type><listen>unix:path=%1/bus</listen>"
                                    "<auth>EXTERNAL</auth><policy context=\"default\"><allow user=\"*\"/><allow send_destination=\"*\"/>"
                                    "<allow receive_sender=\"*\"/>"
                                    "<allow own=\"*\"/></policy></busconfig>\n")
                         .arg(m_folder.path())
                         .toUtf8());
        config.close();
        // --nofork keeps the daemon as the direct child of QProcess, so that the destructor's
        // terminate reaches it. --print-address makes it write its address to standard output,
        // which is read below.
        m_daemon.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--config-file=") + config.fileName(),
                                                       QStringLiteral("--nofork"), QStringLiteral("--print-address")});
        // The printed line gives the address and also shows that the daemon has got as far as
        // setting up its socket, so clients started afterwards can connect.
        if (m_daemon.waitForStarted(5000) && m_daemon.waitForReadyRead(10'000))
            m_address = QString::fromUtf8(m_daemon.readLine().trimmed());
    }
    ~BusWithoutSecretService()
    {
        m_daemon.terminate();
        // A daemon that ignores the polite request for five seconds is killed. The second wait
        // lets it end before the QProcess is destroyed and the folder with its socket is deleted.
        if (!m_daemon.waitForFinished(5000))
            m_daemon.kill();
        m_daemon.waitForFinished(5000);
    }

    QString address() const { return m_address; }

private:
    // Declared before the daemon, so it is destroyed after it: the configuration and the socket
    // live in this folder.
    QTemporaryDir m_folder;
    QProcess m_daemon;
    QString m_address;
};

// The secret-service library keeps the first bus it connects to for the life of the process,
// so the current test runs again in a child process whose session bus has no secret service.
// Returns true in that child, where the test's checks belong.
bool inChildWithoutSecretService()
{
    // Without this check the child would start a child of its own, and so on without end.
    if (qEnvironmentVariableIsSet(kChildMarker))
        return true;
    BusWithoutSecretService bus;
    EXPECT_FALSE(bus.address().isEmpty()) << "the private bus did not start";
    if (bus.address().isEmpty())
        return false;
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The child inherits the full environment. Only the bus address is replaced and the marker
    // added.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
    environment.insert(QString::fromLatin1(kChildMarker), QStringLiteral("1"));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // The filter names the running test as suite.name, so the child runs exactly this one.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.%2").arg(QString::fromLatin1(test->test_suite_name()),
                                                             QString::fromLatin1(test->name()))});
    const bool finished = child.waitForFinished(120'000);
    if (!finished)
        child.kill();
    const QByteArray output = child.readAll();
    // Exit code 0 is not enough, since gtest also exits with 0 when the filter matches nothing.
    // Requiring "1 test." in the summary proves that the test really ran and passed.
    EXPECT_TRUE(finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0
                && output.contains("[  PASSED  ] 1 test."))
        << output.toStdString();
    // False even after a passing child: the checks have been made there, and the parent must not
    // repeat them on its own bus.
    return false;
}

QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

QByteArray serversFile()
{
    QFile file(OnlineFiles::directory() + QStringLiteral("/servers.json"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

TEST(ServerSecretsWithoutSecretService, AddFailsWithNetworkAndStoresThePasswordNowhere)
{
    if (!inChildWithoutSecretService())
        return;
    // Read before the scratch folders are set up, so these are the folders the process was started
    // with. They are searched at the end as well, in case the password went to them.
    const QStringList homes{qEnvironmentVariable("XDG_CONFIG_HOME"), qEnvironmentVariable("XDG_DATA_HOME")};
    ScratchUserFolders folders;
    LogWatch log;
    LoopbackPeer peer;
    // The peer accepts any login, so the failure below can't be blamed on a rejected password.
    peer.fallback([](const PeerRequest&) { return PeerReply::json(R"({"subsonic-response":{"status":"ok"}})"); });

    ServerClient client(true, false);
    auto result = QCoro::waitFor(
        client.add(ServerType::subsonic, QStringLiteral("Home"), peer.origin(), QStringLiteral("dj"), kPassword, true));
    EXPECT_EQ(std::get<ServerProblem>(result), problem(Kind::network));
    // Exactly one request: the login was tried, and the failure came afterwards, when the password
    // had to be stored.
    EXPECT_EQ(peer.requests().size(), 1) << "the login was checked first";
    EXPECT_TRUE(client.accounts().isEmpty());
    EXPECT_FALSE(QFile::exists(OnlineFiles::directory() + QStringLiteral("/servers.json")));
    const QStringList lines = log.lines();
    EXPECT_TRUE(std::any_of(lines.cbegin(), lines.cend(), [](const QString& line) {
        // The fixed beginning is 40 characters long, so a line of more than 60 has to go on with
        // at least 21 more, which leaves room for a reason.
        return line.startsWith(QStringLiteral("Sivaro: the secret service did not store")) && line.size() > 60;
    })) << lines.join(u'\n').toStdString();
    log.expectNoneHolds({kPassword});
    EXPECT_TRUE(filesHolding(folders.root(), {kPassword}).isEmpty());
    for (const QString& home : homes) {
        if (!home.isEmpty()) {
            EXPECT_TRUE(filesHolding(home, {kPassword}).isEmpty()) << home.toStdString();
        }
    }
}

TEST(ServerSecretsWithoutSecretService, StoredAccountsReadAsRemovedAndCanStillBeRemoved)
{
    if (!inChildWithoutSecretService())
        return;
    ScratchUserFolders folders;
    const ServerAccount subsonic{newId(), ServerType::subsonic, QStringLiteral("S"),
                                 QUrl(QStringLiteral("http://127.0.0.1:9")), QStringLiteral("dj")};
    const ServerAccount jellyfin{newId(), ServerType::jellyfin, QStringLiteral("J"),
                                 QUrl(QStringLiteral("http://127.0.0.1:9")), QStringLiteral("dj")};
    // Put on disk directly, because add can't succeed here, and before the client is built, so
    // that it finds both accounts.
    OnlineFiles::write(QJsonArray{subsonic.toJson(), jellyfin.toJson()}, QStringLiteral("servers.json"));

    ServerClient client(true, false);
    ASSERT_EQ(client.accounts().size(), 2);
    for (const ServerAccount& account : {subsonic, jellyfin}) {
        // The expected kind is removed, not network: with no password to be had, the account
        // counts as gone, whichever call is made and whichever server type it has.
        EXPECT_EQ(problemOf(client.albums(account, AlbumSort::newest)), problem(Kind::removed));
        EXPECT_EQ(problemOf(client.trackList(account, QStringLiteral("1"), false)), problem(Kind::removed));
        EXPECT_EQ(problemOf(client.streamURL(QStringLiteral("sivaro-server://%1/1").arg(account.id))),
                  problem(Kind::removed));
    }
    QCoro::waitFor(client.remove(subsonic));
    // Removal works without the secret service and takes out just the one account, both in memory
    // and in servers.json.
    EXPECT_EQ(client.accounts(), QList<ServerAccount>{jellyfin});
    EXPECT_EQ(QJsonDocument::fromJson(serversFile()).array(), QJsonArray{jellyfin.toJson()});
}
