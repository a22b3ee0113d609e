/*
 * Drives the real server form sheet and the real store together, against a Subsonic or a Jellyfin
 * peer, and checks what the user sees and what gets stored. SetUp() points the catalogue address
 * at a loopback peer before it builds the store, then puts the sheet on top of that store. The
 * single test feeds a table of addresses through submit(), which waits until the sheet is idle
 * again, so each row starts from the state the row before it left. TearDown() drops the sheet,
 * removes the servers from the store and then searches the log for the peer's secrets.
 */
#include "ServerPeers.h"

#include "../Components/ThemedApp.h"

#include "Data/L10n.h"
#include "Online/OnlineStore.h"
#include "Views/Components/SChip.h"
#include "Views/Components/SToggle.h"
#include "Views/Online/OnlineWarningBanner.h"
#include "Views/Online/ServerFormSheet.h"

#include "ScratchUserFolders.h"

#include <QLineEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace sivaro;
using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;

namespace {

// A loopback port that nothing listens on once this returns.
quint16 closedPort()
{
    // Listening without a port number lets the system pick a free one. The probe's destructor
    // closes it on return, so the number stays usable as an address that refuses connections.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

// The sheet over the real store, its secrets in the session's keyring, against each kind of
// server on a plain and a TLS port.
class ServerSheetStoreTest : public ::testing::TestWithParam<ServerType> {
protected:
    static void SetUpTestSuite() { ServerPeers::startShared(); }
    static void TearDownTestSuite() { ServerPeers::stopShared(); }

    void SetUp() override
    {
        useTheme();
        ASSERT_TRUE(peers_.ready()) << "the Subsonic server could not be set up";
        peer_ = peers_.of(GetParam());
        QSettings().setValue(QStringLiteral("sivaroApiUrl"), catalogue_.origin());
        catalogue_.route("GET", "/v1/app-config", PeerReply::withStatus(404));
        OnlineStore::Options options;
        // Both limits stay below the ten seconds that submit() waits.
        options.limits = {2000ms, 5000ms};
        store_ = std::make_unique<OnlineStore>(nullptr, false, true, std::move(options));
        sheet_ = std::make_unique<ServerFormSheet>(*store_);
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown() even when an assertion in SetUp() failed, and then there may
        // be no store yet.
        if (!store_)
            return;
        sheet_.reset();
        removeEveryServer(*store_);
        log_.expectNoneHolds(peer_.secrets);
    }

    // Fills the sheet as a user would, presses Save and waits for the answer. The sheet is
    // the same for every case: what a failure leaves must not colour the next attempt.
    void submit(const QString& address, bool allowHttp, const QString& password)
    {
        // The switch keeps its state between cases, so it is clicked only on a difference: going
        // from a case with false to one with true clicks once, and two cases with true in a row do
        // not click.
        if (sheet_->allowHttpSwitch()->isOn() != allowHttp)
            QTest::mouseClick(sheet_->allowHttpSwitch(), Qt::LeftButton);
        sheet_->addressField()->setText(address);
        sheet_->passwordField()->setText(password);
        const QString before = sheet_->errorMessage();
        QTest::keyClick(sheet_->passwordField(), Qt::Key_Return);
        // The old message goes with the press, before any answer.
        if (sheet_->busy()) {
            EXPECT_TRUE(sheet_->errorMessage().isEmpty()) << "still showing " << before.toStdString();
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return !sheet_->busy(); }, 10000));
        // The password is searched for without its outer spaces, so a tooltip holding either form
        // is found.
        for (QWidget* widget : sheet_->findChildren<QWidget*>())
            EXPECT_FALSE(widget->toolTip().contains(peer_.password.trimmed()));
    }

    ScratchUserFolders folders_;
    LogWatch log_;
    LoopbackPeer catalogue_;
    ServerPeers peers_;
    ServerPeers::Peer peer_;
    // Declared before the sheet that is built on it, so the sheet is destroyed first.
    std::unique_ptr<OnlineStore> store_;
    std::unique_ptr<ServerFormSheet> sheet_;
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Kinds, ServerSheetStoreTest, ::testing::Values(ServerType::subsonic, ServerType::jellyfin),
    [](const ::testing::TestParamInfo<ServerType>& kind) { return raw(kind.param).toStdString(); });

TEST_P(ServerSheetStoreTest, EachAddressFormReachesTheSheetAsTheStoreDecidesIt)
{
    struct Case {
        QString address;
        bool allowHttp;
        QString password;
        QString error;  // empty: added
        bool banner;
        QString baseUrl;
    };
    const QString wrong = peer_.password + u"x"_s;
    // The first two rows differ only in the switch: refused with it off, added with it on, trimmed
    // and with the scheme in lower case. Rows two and three end in the same base URL and both must
    // report an add, so an address that is already stored is accepted again. A bare host becomes
    // http here.
    const QList<Case> cases {
        {u"  HTTP://"_s + peer_.plain + u" "_s, false, peer_.password, L("server_error_cleartext"), true, {}},
        {u"  HTTP://"_s + peer_.plain + u" "_s, true, peer_.password, {}, true, u"http://"_s + peer_.plain},
        {peer_.plain, true, peer_.password, {}, true, u"http://"_s + peer_.plain},
        {u"https://"_s + peer_.tls, false, peer_.password, {}, false, u"https://"_s + peer_.tls},
        {u"https://"_s + peer_.tls, false, wrong, L("server_error_credentials"), false, {}},
        {QStringLiteral("http://127.0.0.1:%1").arg(closedPort()), true, peer_.password, L("server_error_unreachable"),
            true, {}},
        {QStringLiteral("ftp://x"), false, peer_.password, L("server_error_invalid_url"), false, {}},
        {u"https://u:p@"_s + peer_.tls, false, peer_.password, L("server_error_invalid_url"), false, {}},
    };
    sheet_->show();
    QTest::mouseClick(sheet_->chip(GetParam()), Qt::LeftButton);
    // Name and user are typed once, before the loop. The later rows still expect them, so neither
    // a failure nor a successful add may clear them.
    QTest::keyClicks(sheet_->nameField(), QStringLiteral("Home"));
    QTest::keyClicks(sheet_->usernameField(), peer_.user);
    QSignalSpy added(sheet_.get(), &ServerFormSheet::added);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address.toStdString() + (c.allowHttp ? " allowed" : ""));
        added.clear();
        submit(c.address, c.allowHttp, c.password);
        EXPECT_EQ(sheet_->errorMessage(), c.error);
        // Asks whether the banner itself is hidden within the sheet, whatever the state of the
        // window.
        EXPECT_EQ(sheet_->banner()->isVisibleTo(sheet_.get()), c.banner);
        // Must stop the test on a mismatch, because first() below needs an entry in the list.
        ASSERT_EQ(added.size(), c.error.isEmpty() ? 1 : 0);
        if (c.error.isEmpty()) {
            const auto account = added.first().first().value<ServerAccount>();
            EXPECT_EQ(account.baseUrl.toString(), c.baseUrl);
            EXPECT_EQ(account.name, QStringLiteral("Home"));
            EXPECT_EQ(account.type, GetParam());
            EXPECT_TRUE(store_->servers().contains(account));
            // The password was sent with its spaces: the peer took no other.
            EXPECT_TRUE(keyring::lookup(account.id).contains(peer_.storedSecret));
        } else {
            // After a failure every input stays as typed.
            EXPECT_EQ(sheet_->addressField()->text(), c.address);
            EXPECT_EQ(sheet_->passwordField()->text(), c.password);
            EXPECT_EQ(sheet_->nameField()->text(), QStringLiteral("Home"));
            EXPECT_EQ(sheet_->usernameField()->text(), peer_.user);
            EXPECT_EQ(sheet_->type(), GetParam());
            EXPECT_TRUE(sheet_->chip(GetParam())->selected());
        }
    }
}
