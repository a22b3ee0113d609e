#include "JellyfinFixture.h"

#include "../../SivaroKit/Online/ServerTestSupport.h"
#include "../Components/ThemedApp.h"

#include "Data/L10n.h"
#include "Online/OnlineStore.h"
#include "Views/Components/IconButton.h"
#include "Views/Components/SChip.h"
#include "Views/Components/SToggle.h"
#include "Views/Online/OnlineWarningBanner.h"
#include "Views/Online/ServerFormSheet.h"

#include "LoopbackPeer.h"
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
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

// The sheet over the real store, its secrets in the session's keyring, against the Jellyfin
// fixture on a plain and a TLS port.
class ServerSheetStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        useTheme();
        TestCertificates::trustAuthorityInThisProcess();
        QSettings().setValue(QStringLiteral("sivaroApiUrl"), catalogue_.origin());
        catalogue_.route("GET", "/v1/app-config", PeerReply::withStatus(404));
        OnlineStore::Options options;
        options.limits = {2000ms, 5000ms};
        store_ = std::make_unique<OnlineStore>(nullptr, false, true, std::move(options));
    }
    void TearDown() override
    {
        // A copy: each removal publishes a new list in place of the one being walked.
        const QList<ServerAccount> added = store_->servers();
        for (const ServerAccount& account : added)
            store_->removeServer(account);
        QTest::qWait(200);
        log_.expectNoneHolds({JellyfinFixture::kPassword.trimmed(), JellyfinFixture::kToken});
    }

    struct Outcome {
        std::optional<ServerAccount> added;
        QString error;
    };

    // Fills a fresh sheet as a user would, presses Save and waits for the answer.
    Outcome submit(const QString& address, bool allowHttp, const QString& password = JellyfinFixture::kPassword)
    {
        ServerFormSheet sheet(*store_);
        sheet.show();
        QTest::mouseClick(sheet.chip(ServerType::jellyfin), Qt::LeftButton);
        if (allowHttp)
            QTest::mouseClick(sheet.allowHttpSwitch(), Qt::LeftButton);
        QTest::keyClicks(sheet.nameField(), QStringLiteral("Home"));
        sheet.addressField()->setText(address);
        QTest::keyClicks(sheet.usernameField(), JellyfinFixture::kUser);
        QTest::keyClicks(sheet.passwordField(), password);
        QSignalSpy added(&sheet, &ServerFormSheet::added);
        QTest::keyClick(sheet.passwordField(), Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !sheet.busy(); }, 10000));
        for (QWidget* widget : sheet.findChildren<QWidget*>())
            EXPECT_FALSE(widget->toolTip().contains(JellyfinFixture::kPassword.trimmed()));
        Outcome outcome;
        outcome.error = sheet.errorMessage();
        if (!added.isEmpty())
            outcome.added = added.first().first().value<ServerAccount>();
        // After a failure every input stays as typed.
        if (added.isEmpty()) {
            EXPECT_EQ(sheet.addressField()->text(), address);
            EXPECT_EQ(sheet.passwordField()->text(), password);
            EXPECT_EQ(sheet.type(), ServerType::jellyfin);
            EXPECT_TRUE(sheet.chip(ServerType::jellyfin)->selected());
        }
        lastBanner_ = sheet.banner()->isVisibleTo(&sheet);
        return outcome;
    }

    ScratchUserFolders folders_;
    LogWatch log_;
    LoopbackPeer catalogue_;
    JellyfinFixture plain_;
    JellyfinFixture tls_ {TestCertificates::Leaf::trusted};
    std::unique_ptr<OnlineStore> store_;
    bool lastBanner_ = false;
};

} // namespace

TEST_F(ServerSheetStoreTest, EachAddressFormReachesTheSheetAsTheStoreDecidesIt)
{
    const QString plain = QStringLiteral("127.0.0.1:%1").arg(plain_.port());
    const QString tls = QStringLiteral("localhost:%1").arg(tls_.port());
    struct Case {
        QString address;
        bool allowHttp;
        QString password;
        QString error;  // empty: added
        bool banner;
        QString baseUrl;
    };
    const QList<Case> cases {
        {u"  HTTP://"_s + plain + u" "_s, false, JellyfinFixture::kPassword, L("server_error_cleartext"), true, {}},
        {u"  HTTP://"_s + plain + u" "_s, true, JellyfinFixture::kPassword, {}, true, u"http://"_s + plain},
        {plain, true, JellyfinFixture::kPassword, {}, true, u"http://"_s + plain},
        {u"https://"_s + tls, false, JellyfinFixture::kPassword, {}, false, u"https://"_s + tls},
        {u"https://"_s + tls, false, QStringLiteral("pa ss"), L("server_error_credentials"), false, {}},
        {QStringLiteral("http://127.0.0.1:%1").arg(closedPort()), true, JellyfinFixture::kPassword,
            L("server_error_unreachable"), true, {}},
        {QStringLiteral("ftp://x"), false, JellyfinFixture::kPassword, L("server_error_invalid_url"), false, {}},
        {u"https://u:p@"_s + tls, false, JellyfinFixture::kPassword, L("server_error_invalid_url"), false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address.toStdString() + (c.allowHttp ? " allowed" : ""));
        const Outcome outcome = submit(c.address, c.allowHttp, c.password);
        EXPECT_EQ(outcome.error, c.error);
        EXPECT_EQ(lastBanner_, c.banner);
        ASSERT_EQ(outcome.added.has_value(), c.error.isEmpty());
        if (outcome.added) {
            EXPECT_EQ(outcome.added->baseUrl.toString(), c.baseUrl);
            EXPECT_EQ(outcome.added->name, QStringLiteral("Home"));
            EXPECT_TRUE(store_->servers().contains(*outcome.added));
            // The password was sent with its spaces: the peer took no other.
            EXPECT_EQ(keyring::lookup(outcome.added->id).contains(JellyfinFixture::kToken), true);
        }
    }
}
