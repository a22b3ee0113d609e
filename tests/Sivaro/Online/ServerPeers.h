#pragma once

#include "JellyfinFixture.h"

#include "../../SivaroKit/Online/ServerTestSupport.h"
#include "../../SivaroKit/Online/SupysonicPeer.h"

#include "Online/OnlineStore.h"
#include "Online/ServerModels.h"

#include <QTest>

#include <algorithm>
#include <memory>

// One server of each kind on a plain and a TLS port, for the views over the real store: the
// packaged Subsonic server behind its token shim (started once per suite, being slow to set
// up) and the Jellyfin fixture (one per test). The test CA is trusted in this process.
class ServerPeers {
public:
    struct Peer {
        QString user;
        QString password;
        QString plain;  // host:port over http
        QString tls;    // host:port over https
        // What the keyring holds for an added account: the password, or the token it bought.
        QString storedSecret;
        // What no console line may hold.
        QStringList secrets;
    };

    static void startShared()
    {
        TestCertificates::trustAuthorityInThisProcess();
        subsonic() = std::make_unique<Supysonic>();
        if (!subsonic()->start(true))
            subsonic().reset();
    }
    static void stopShared() { subsonic().reset(); }

    [[nodiscard]] bool ready() const { return subsonic() != nullptr; }

    Peer of(sivaro::ServerType type) const
    {
        if (type == sivaro::ServerType::subsonic) {
            const Supysonic& server = *subsonic();
            return {Supysonic::kUser, Supysonic::kPassword, hostAndPort(server.base()), hostAndPort(server.tlsBase()),
                    Supysonic::kPassword, {Supysonic::kPassword}};
        }
        return {JellyfinFixture::kUser, JellyfinFixture::kPassword, QStringLiteral("127.0.0.1:%1").arg(plain_.port()),
                QStringLiteral("localhost:%1").arg(tls_.port()), JellyfinFixture::kToken,
                {JellyfinFixture::kPassword.trimmed(), JellyfinFixture::kToken}};
    }

    JellyfinFixture& jellyfin() { return plain_; }

private:
    static std::unique_ptr<Supysonic>& subsonic()
    {
        static std::unique_ptr<Supysonic> server;
        return server;
    }
    static QString hostAndPort(const QUrl& url) { return url.host() + u':' + QString::number(url.port()); }

    JellyfinFixture plain_;
    JellyfinFixture tls_ {TestCertificates::Leaf::trusted};
};

// Removes every account of the store and waits until the keyring has let their secrets go: a
// removal ends in the background, and a test must not end while it runs.
inline void removeEveryServer(sivaro::OnlineStore& store)
{
    // A copy: each removal publishes a new list in place of the one being walked.
    const QList<sivaro::ServerAccount> added = store.servers();
    QStringList ids;
    for (const sivaro::ServerAccount& account : added) {
        ids << account.id;
        store.removeServer(account);
    }
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const QStringList left = keyring::ids();
            return std::none_of(ids.begin(), ids.end(), [&](const QString& id) { return left.contains(id); });
        },
        10000));
    // The removal's last step runs once the keyring's answer is read.
    QTest::qWait(100);
}
