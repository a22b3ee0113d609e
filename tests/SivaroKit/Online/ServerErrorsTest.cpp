#include "Online/OnlineFiles.h"
#include "Online/OnlineRequest.h"
#include "Online/ServerClient.h"
#include "Online/ServerSecrets.h"

#include "LoopbackPeer.h"
#include "ScratchUserFolders.h"
#include "ServerTestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace sivaro;
using Kind = ServerProblem::Kind;

namespace {

const QString kPassword = QStringLiteral("pa ss+/wörd");
const QString kToken = QStringLiteral("tok-1a2b");

using Outcome = std::optional<ServerProblem>;  // nothing: the call succeeded

QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

// Two stored accounts (one per protocol) on a base address, with their secrets in the keyring,
// and a client that reads them. Failed adds must leave all of it exactly as it was.
class StoredAccounts {
public:
    explicit StoredAccounts(const QString& base)
    {
        m_subsonic = ServerAccount{newId(), ServerType::subsonic, QStringLiteral("S"), QUrl(base), QStringLiteral("dj+one")};
        m_jellyfin = ServerAccount{newId(), ServerType::jellyfin, QStringLiteral("J"), QUrl(base), QStringLiteral("dj+one")};
        OnlineFiles::write(QJsonArray{m_subsonic.toJson(), m_jellyfin.toJson()}, QStringLiteral("servers.json"));
        QCoro::waitFor(ServerSecrets::save(kPassword, m_subsonic.id));
        QCoro::waitFor(ServerSecrets::save(QStringLiteral(R"({"token":"%1","userID":"U"})").arg(kToken), m_jellyfin.id));
        m_file = file();
        m_client = std::make_unique<ServerClient>(true, false);
    }
    ~StoredAccounts()
    {
        QCoro::waitFor(ServerSecrets::remove(m_subsonic.id));
        QCoro::waitFor(ServerSecrets::remove(m_jellyfin.id));
    }

    static QByteArray file()
    {
        QFile f(OnlineFiles::directory() + QStringLiteral("/servers.json"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    Outcome add(ServerType type, const QString& base)
    {
        const QString password = kPassword + QUuid::createUuid().toString();
        auto result = QCoro::waitFor(m_client->add(type, QStringLiteral("New"), base, QStringLiteral("dj+one"), password, true));
        if (auto* failure = std::get_if<ServerProblem>(&result)) {
            EXPECT_EQ(m_client->accounts(), (QList<ServerAccount>{m_subsonic, m_jellyfin}));
            EXPECT_EQ(file(), m_file);
            EXPECT_TRUE(keyring::idsHolding(password).isEmpty());
            return *failure;
        }
        return std::nullopt;
    }

    Outcome browseSubsonic() { return problemOf(m_client->artists(m_subsonic)); }
    Outcome browseJellyfin() { return problemOf(m_client->playlists(m_jellyfin)); }

private:
    ServerAccount m_subsonic;
    ServerAccount m_jellyfin;
    QByteArray m_file;
    std::unique_ptr<ServerClient> m_client;
};

struct Outcomes {
    Outcome subsonicAdd;
    Outcome subsonicBrowse;
    Outcome jellyfinAdd;
    Outcome jellyfinBrowse;
    friend bool operator==(const Outcomes&, const Outcomes&) = default;
};

std::string describe(const Outcome& outcome)
{
    if (!outcome)
        return "ok";
    return std::to_string(static_cast<int>(outcome->kind)) + "/" + std::to_string(outcome->status) + "/"
           + outcome->apiCode.toStdString();
}

std::ostream& operator<<(std::ostream& out, const Outcomes& o)
{
    return out << "{" << describe(o.subsonicAdd) << ", " << describe(o.subsonicBrowse) << ", "
               << describe(o.jellyfinAdd) << ", " << describe(o.jellyfinBrowse) << "}";
}

Outcomes outcomesAt(const QString& base)
{
    StoredAccounts stored(base);
    return {stored.add(ServerType::subsonic, base), stored.browseSubsonic(), stored.add(ServerType::jellyfin, base),
            stored.browseJellyfin()};
}

class ServerErrors : public ::testing::Test {
protected:
    void TearDown() override { m_log.expectNoneHolds({kPassword, kToken}); }

    ScratchUserFolders m_folders;
    LogWatch m_log;
};

}  // namespace

TEST_F(ServerErrors, EveryFailureOfAddAndBrowseMapsToItsProblemAndAddsNothing)
{
    const Outcome bad = problem(Kind::badCredentials);
    const Outcome none = problem(Kind::notAServer);
    const Outcome net = problem(Kind::network);
    const auto failed = [](const char* error) {
        return PeerReply::json(QByteArray(R"({"subsonic-response":{"status":"failed")") + error + "}}");
    };
    PeerReply html = PeerReply::withStatus(200, "<!doctype html><html><body>Welcome</body></html>");
    html.headers = {{"Content-Type", "text/html"}};
    struct Case {
        const char* name;
        PeerReply reply;
        Outcomes expected;
    };
    const Case cases[] = {
        {"401", PeerReply::withStatus(401), {bad, bad, bad, bad}},
        {"403", PeerReply::withStatus(403), {bad, bad, bad, bad}},
        {"500", PeerReply::withStatus(500), {ServerProblem::http(500), ServerProblem::http(500), ServerProblem::http(500),
                                             ServerProblem::http(500)}},
        {"404 with an envelope", PeerReply::json(R"({"subsonic-response":{"status":"failed","error":{"code":70}}})", 404),
         {ServerProblem::http(404), ServerProblem::http(404), ServerProblem::http(404), ServerProblem::http(404)}},
        {"failed 40", failed(R"(,"error":{"code":40})"), {bad, bad, none, std::nullopt}},
        {"failed 41", failed(R"(,"error":{"code":41})"), {bad, bad, none, std::nullopt}},
        {"failed 70", failed(R"(,"error":{"code":70})"), {ServerProblem::api("70"), ServerProblem::api("70"), none, std::nullopt}},
        {"failed without error", failed(""), {ServerProblem::api("0"), ServerProblem::api("0"), none, std::nullopt}},
        {"{}", PeerReply::json("{}"), {none, none, none, std::nullopt}},
        {"[]", PeerReply::json("[]"), {none, none, none, none}},
        {"an HTML page", html, {net, net, net, net}},
        {"over the size cap", PeerReply::huge(OnlineRequest::defaultMaxBytes + 1, true), {net, net, net, net}},
        {"a login without User", PeerReply::json(R"({"AccessToken":"tok"})"), {none, none, none, std::nullopt}},
        {"a token with a quote", PeerReply::json(R"({"AccessToken":"to\"k","User":{"Id":"U"}})"), {none, none, none, std::nullopt}},
        {"a numeric user id", PeerReply::json(R"({"AccessToken":"tok","User":{"Id":7}})"), {none, none, none, std::nullopt}},
    };
    for (const Case& c : cases) {
        LoopbackPeer peer;
        peer.fallback([reply = c.reply](const PeerRequest&) { return reply; });
        EXPECT_EQ(outcomesAt(peer.origin()), c.expected) << c.name;
    }
}

TEST_F(ServerErrors, ARefusedPortAndAnUntrustedCertificateAreNetworkFailures)
{
    const Outcome net = problem(Kind::network);
    EXPECT_EQ(outcomesAt(QStringLiteral("http://127.0.0.1:1")), (Outcomes{net, net, net, net}));
    LoopbackPeer untrusted(TestCertificates::Leaf::selfSigned);
    untrusted.fallback([](const PeerRequest&) { return PeerReply::json(R"({"subsonic-response":{"status":"ok"}})"); });
    EXPECT_EQ(outcomesAt(untrusted.origin()), (Outcomes{net, net, net, net}));
}

TEST_F(ServerErrors, RedirectsToAnotherOriginAreRefusedAndSameOriginOnesFollowed)
{
    TestCertificates::trustAuthorityInThisProcess();
    LoopbackPeer plain;
    LoopbackPeer secure(TestCertificates::Leaf::trusted);
    LoopbackPeer other;
    struct Case {
        const char* name;
        LoopbackPeer& from;
        QString to;  // origin of the Location
        LoopbackPeer& target;
    };
    const Case cases[] = {
        {"another port", plain, other.origin(), other},
        {"localhost for 127.0.0.1", plain, QStringLiteral("http://localhost:%1").arg(plain.port()), plain},
        {"https to http", secure, other.origin(), other},
    };
    for (const Case& c : cases) {
        c.from.clearLog();
        c.target.clearLog();
        const QByteArray to = c.to.toLatin1();
        const auto ok = [](const PeerRequest&) { return PeerReply::json(R"({"subsonic-response":{"status":"ok"}})"); };
        c.from.fallback([to, ok](const PeerRequest& r) {
            if (r.header("host").value_or(QByteArray()).startsWith("localhost"))
                return ok(r);
            // The query (credentials included) goes along, as a careless server would send it.
            const int status = r.method == "POST" ? 307 : 302;
            return PeerReply::redirect(to + r.rawPath + (r.rawQuery.isEmpty() ? "" : "?" + r.rawQuery), status);
        });
        if (&c.target != &c.from)
            c.target.fallback(ok);
        const Outcomes found = outcomesAt(c.from.origin());
        EXPECT_EQ(found.subsonicAdd, problem(Kind::network)) << c.name;
        EXPECT_EQ(found.jellyfinAdd, problem(Kind::network)) << c.name;
        EXPECT_EQ(found.jellyfinBrowse, problem(Kind::network)) << c.name;
        if (&c.target != &c.from) {
            EXPECT_TRUE(c.target.requests().isEmpty()) << c.name;
        }
        for (const PeerRequest& request : c.from.requests())
            EXPECT_FALSE(request.header("host").value_or(QByteArray()).startsWith("localhost")) << c.name;
    }

    LoopbackPeer same;
    same.route("GET", "/rest/ping.view", [&](const PeerRequest& r) {
        return PeerReply::redirect(same.origin().toLatin1() + "/moved/rest/ping.view?" + r.rawQuery);
    });
    same.route("GET", "/moved/rest/ping.view", PeerReply::json(R"({"subsonic-response":{"status":"ok"}})"));
    StoredAccounts stored(same.origin());
    EXPECT_EQ(stored.add(ServerType::subsonic, same.origin()), std::nullopt);
    // The peer logs on its own thread, and Qt may send a request again on a fresh connection.
    EXPECT_TRUE(same.waitForRequests(2));
    EXPECT_EQ(same.requests().last().rawPath, QByteArray("/moved/rest/ping.view"));
}
