/*
 * Drives the server form sheet through its own fields, chips and buttons, and checks what it
 * sends, shows and signals. The fake service logs each addServer call and leaves it pending until
 * a test completes it by index, so the sheet can be examined before, during and after a request.
 * The sheet lives on the heap and is watched by a guarded pointer, because a closed sheet deletes
 * itself once its request has ended. Tear-down therefore answers what is pending first and then
 * deletes the sheet only if it still exists.
 */
#include "FakeOnlineService.h"

#include "../Components/ThemedApp.h"

#include "Data/L10n.h"
#include "Views/Components/IconButton.h"
#include "Views/Components/SChip.h"
#include "Views/Components/SToggle.h"
#include "Views/Components/Theme.h"
#include "Views/Online/OnlineWarningBanner.h"
#include "Views/Online/PlainLabel.h"
#include "Views/Online/ServerFormSheet.h"
#include "Views/Online/ServerSaveButton.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace sivaro;
using Kind = ServerProblem::Kind;

namespace {

// The id fills the third field too, so one argument is enough to recognise the account in the
// added signal.
ServerAccount account(const QString& id, const QString& url = QStringLiteral("https://music.example"))
{
    return ServerAccount{id, ServerType::subsonic, id, QUrl(url), QStringLiteral("u")};
}

class ServerFormSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        useTheme();
        sheet_ = new ServerFormSheet(online_);
        alive_ = sheet_;
        sheet_->show();
    }
    void TearDown() override
    {
        // Pending answers may still reach the sheet, so they come before the delete. When the
        // sheet is already gone the guarded pointer gives null, and deleting null does nothing.
        online_.completeAll();
        delete alive_.data();
    }

    // Overwrites all four fields: a name or password left out is set to empty, not kept from an
    // earlier call.
    void fill(const QString& address, const QString& user, const QString& name = {}, const QString& password = {})
    {
        sheet_->nameField()->setText(name);
        sheet_->addressField()->setText(address);
        sheet_->usernameField()->setText(user);
        sheet_->passwordField()->setText(password);
    }

    // Submits from the keyboard without going through the Save button, so the sheet's own check is
    // tested and not just the button's disabled state.
    void pressReturn() { QTest::keyClick(sheet_->usernameField(), Qt::Key_Return); }

    FakeOnlineService online_;
    ServerFormSheet* sheet_ = nullptr;
    // The sheet may delete itself.
    QPointer<ServerFormSheet> alive_;
};

} // namespace

TEST_F(ServerFormSheetTest, TheWarningShowsForAPlainAddressInAnyCaseOrWhilePlainHttpIsAllowed)
{
    struct Case {
        const char* address;
        bool allow;
        bool banner;
    };
    // The leading space and capitals of the first address must not hide its http scheme, while
    // "music.lan" without a scheme gives no warning. With the switch on, even an https or an empty
    // address warns.
    for (const Case& c : {Case {" HTTP://music.lan", false, true}, Case {"https://music.example", false, false},
             Case {"https://music.example", true, true}, Case {"", true, true}, Case {"music.lan", false, false}}) {
        sheet_->addressField()->setText(QString::fromUtf8(c.address));
        // The switch keeps its state from one case to the next and a click flips it, so it is
        // clicked only where the state differs: on at the third case, off again at the last.
        if (sheet_->allowHttpSwitch()->isOn() != c.allow)
            QTest::mouseClick(sheet_->allowHttpSwitch(), Qt::LeftButton);
        EXPECT_EQ(sheet_->allowHttpSwitch()->isOn(), c.allow);
        EXPECT_EQ(sheet_->banner()->isVisibleTo(sheet_), c.banner) << c.address << " allow " << c.allow;
    }
}

TEST_F(ServerFormSheetTest, SaveNeedsAnAddressAndAUserNameButNeitherNameNorPassword)
{
    struct Case {
        const char* address;
        const char* user;
        bool enabled;
    };
    // Spaces and line breaks alone count as empty, for the address as well as the user name.
    for (const Case& c : {Case {"   ", "dj", false}, Case {"https://m", " \n ", false}, Case {"", "", false},
             Case {"https://m", "dj", true}}) {
        fill(QString::fromUtf8(c.address), QString::fromUtf8(c.user));
        EXPECT_EQ(sheet_->canSubmit(), c.enabled) << c.address << "/" << c.user;
        EXPECT_EQ(sheet_->saveButton()->isEnabled(), c.enabled);
        EXPECT_EQ(sheet_->saveButton()->fill(), c.enabled ? SC::accent() : SC::surfaceMuted());
    }
    // The last case left a valid form, so Return sends it. The single log entry has an empty name
    // between its commas and the subsonic type, which applies when no chip was clicked.
    pressReturn();
    EXPECT_EQ(online_.log(), QStringList {QStringLiteral("addServer(subsonic, , https://m, dj, false)")});
}

TEST_F(ServerFormSheetTest, SendsTheTrimmedFieldsWithTheChosenProtocolAndTheSwitch)
{
    QTest::mouseClick(sheet_->chip(ServerType::jellyfin), Qt::LeftButton);
    QTest::mouseClick(sheet_->allowHttpSwitch(), Qt::LeftButton);
    // The spaces around the name, address and user name and the line break after the address must
    // be gone from the log entry. That entry carries no password, so it tells nothing about the
    // password's spaces.
    fill(QStringLiteral("  http://10.0.0.2:8096 \n"), QStringLiteral(" dj "), QStringLiteral(" Home "),
        QStringLiteral(" pa ss "));
    EXPECT_TRUE(sheet_->chip(ServerType::jellyfin)->selected());
    EXPECT_FALSE(sheet_->chip(ServerType::subsonic)->selected());
    QTest::mouseClick(sheet_->saveButton(), Qt::LeftButton);
    EXPECT_EQ(online_.log(), QStringList {QStringLiteral("addServer(jellyfin, Home, http://10.0.0.2:8096, dj, true)")});
}

TEST_F(ServerFormSheetTest, WhileConnectingSaveIsBusyReturnSendsNothingAndEscapeStillAsksToClose)
{
    QSignalSpy dismissed(sheet_, &ServerFormSheet::dismissed);
    fill(QStringLiteral("https://m"), QStringLiteral("dj"));
    pressReturn();
    // The later complete(0, ...) needs this request, so the test stops here if none was made.
    ASSERT_EQ(online_.pendingCount(), 1);
    EXPECT_TRUE(sheet_->busy());
    EXPECT_TRUE(sheet_->saveButton()->busy());
    EXPECT_FALSE(sheet_->saveButton()->isEnabled());
    EXPECT_EQ(sheet_->saveButton()->text(), L("server_connecting"));
    // Neither the keyboard nor the button may start a second request while the first is pending;
    // the log must still hold one call.
    pressReturn();
    QTest::mouseClick(sheet_->saveButton(), Qt::LeftButton);
    EXPECT_EQ(online_.callsOf(QStringLiteral("addServer")).size(), 1);
    // Escape and Cancel each emit dismissed once, hence the count of two. The sheet only asks to
    // be closed: it stays alive and still takes the answer below.
    QTest::keyClick(sheet_->usernameField(), Qt::Key_Escape);
    QTest::mouseClick(sheet_->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(dismissed.count(), 2);
    online_.complete(0, OnlineService::AddServerResult(ServerProblem::of(Kind::network)));
    EXPECT_FALSE(sheet_->busy());
    EXPECT_EQ(sheet_->saveButton()->text(), L("server_save"));
}

TEST_F(ServerFormSheetTest, EachProblemReadsAsItsOwnLineAndServerTextAsItCame)
{
    struct Case {
        ServerProblem problem;
        QString shown;
    };
    // An api problem shows the server's own text, markup and "%1" untouched, and falls back to the
    // generic line when that text is empty.
    const QList<Case> cases {
        {ServerProblem::http(503), L("server_error_http", 503)},
        {ServerProblem::api({}), L("server_error_generic")},
        {ServerProblem::api(QStringLiteral("<img src=x> %1")), QStringLiteral("<img src=x> %1")},
        {ServerProblem::of(Kind::invalidUrl), L("server_error_invalid_url")},
        {ServerProblem::of(Kind::cleartext), L("server_error_cleartext")},
        {ServerProblem::of(Kind::badCredentials), L("server_error_credentials")},
        {ServerProblem::of(Kind::notAServer), L("server_error_not_server")},
        {ServerProblem::of(Kind::network), L("server_error_unreachable")},
        {ServerProblem::of(Kind::removed), L("server_error_removed")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ServerFormSheet::problemMessage(c.problem), c.shown);
    // The table compares one translation with another and would pass even if the text had no place
    // for the number, so the number itself is looked for here.
    EXPECT_TRUE(L("server_error_http", 503).contains(QStringLiteral("503")));
}

TEST_F(ServerFormSheetTest, AFailureKeepsEveryInputAndTheNextSaveClearsTheLineAtOnce)
{
    QTest::mouseClick(sheet_->chip(ServerType::jellyfin), Qt::LeftButton);
    fill(QStringLiteral("https://m"), QStringLiteral("dj"), QStringLiteral("Home"), QStringLiteral("secret"));
    pressReturn();
    online_.complete(0, OnlineService::AddServerResult(ServerProblem::api(QStringLiteral("<b>40</b> %1"))));
    EXPECT_EQ(sheet_->errorMessage(), QStringLiteral("<b>40</b> %1"));
    EXPECT_TRUE(sheet_->errorRow()->isVisibleTo(sheet_));
    // With plain text format the tags in the server's message are shown as characters and not
    // rendered.
    EXPECT_EQ(sheet_->errorRow()->findChild<PlainLabel*>()->textFormat(), Qt::PlainText);
    EXPECT_EQ(sheet_->nameField()->text(), QStringLiteral("Home"));
    EXPECT_EQ(sheet_->addressField()->text(), QStringLiteral("https://m"));
    EXPECT_EQ(sheet_->usernameField()->text(), QStringLiteral("dj"));
    EXPECT_EQ(sheet_->passwordField()->text(), QStringLiteral("secret"));
    EXPECT_EQ(sheet_->type(), ServerType::jellyfin);

    // The kept fields are enough to submit again. The old message must go as the request starts,
    // before any answer comes.
    pressReturn();
    EXPECT_TRUE(sheet_->errorMessage().isEmpty());
    EXPECT_FALSE(sheet_->errorRow()->isVisibleTo(sheet_));
    // Requests are numbered in the order they were made, so the second is 1 although the first is
    // already finished.
    online_.complete(1, OnlineService::AddServerResult(ServerProblem::of(Kind::badCredentials)));
    EXPECT_EQ(sheet_->errorMessage(), L("server_error_credentials"));
}

TEST_F(ServerFormSheetTest, ASuccessReportsTheAccountOnceAndThenAsksToCloseOnce)
{
    QStringList order;
    // Both signals write to one list, so their order and their number are checked together; a
    // second emission of either would add an entry. The list is captured by reference and the
    // sheet outlives this body, so the request has to be completed before the test returns.
    QObject::connect(sheet_, &ServerFormSheet::added, [&](const ServerAccount& a) { order << QStringLiteral("added ") + a.id; });
    QObject::connect(sheet_, &ServerFormSheet::dismissed, [&] { order << QStringLiteral("dismissed"); });
    fill(QStringLiteral("https://m"), QStringLiteral("dj"));
    pressReturn();
    online_.complete(0, OnlineService::AddServerResult(account(QStringLiteral("A"))));
    EXPECT_EQ(order, (QStringList {QStringLiteral("added A"), QStringLiteral("dismissed")}));
    EXPECT_TRUE(sheet_->errorMessage().isEmpty());
}

TEST_F(ServerFormSheetTest, TheEyeShowsAndHidesThePasswordWithoutLosingIt)
{
    // The spaces at the ends would reveal a toggle that trims or retypes the password.
    sheet_->passwordField()->setText(QStringLiteral(" pa ss "));
    EXPECT_EQ(sheet_->passwordField()->echoMode(), QLineEdit::Password);
    // Symbol and accessible name tell what the next click does: "eye" offers to show a hidden
    // password, "eye.slash" to hide a shown one.
    EXPECT_EQ(sheet_->eyeButton()->symbol(), QStringLiteral("eye"));
    EXPECT_EQ(sheet_->eyeButton()->accessibleName(), L("server_show_password"));
    QTest::mouseClick(sheet_->eyeButton(), Qt::LeftButton);
    EXPECT_EQ(sheet_->passwordField()->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(sheet_->eyeButton()->symbol(), QStringLiteral("eye.slash"));
    EXPECT_EQ(sheet_->eyeButton()->accessibleName(), L("server_hide_password"));
    EXPECT_EQ(sheet_->passwordField()->text(), QStringLiteral(" pa ss "));
    QTest::mouseClick(sheet_->eyeButton(), Qt::LeftButton);
    EXPECT_EQ(sheet_->passwordField()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(sheet_->passwordField()->text(), QStringLiteral(" pa ss "));
    EXPECT_FALSE(sheet_->eyeButton()->toolTip().contains(QStringLiteral("pa ss")));
}

TEST_F(ServerFormSheetTest, ASheetDeletedWhileItsRequestRunsIgnoresTheAnswer)
{
    fill(QStringLiteral("https://m"), QStringLiteral("dj"));
    pressReturn();
    // The fake still holds the answer for this sheet, and completing it must not reach the deleted
    // object. From here on only the guarded pointer may be used, since sheet_ dangles.
    delete sheet_;
    online_.complete(0, OnlineService::AddServerResult(account(QStringLiteral("A"))));
    EXPECT_TRUE(alive_.isNull());
}

TEST_F(ServerFormSheetTest, AClosedSheetLivesUntilItsRequestEndsAndThenGoes)
{
    fill(QStringLiteral("https://m"), QStringLiteral("dj"));
    pressReturn();
    QSignalSpy added(sheet_, &ServerFormSheet::added);
    sheet_->closeSheet();
    // Deferred deletes normally wait for the event loop. Running them now proves that closing has
    // hidden the sheet but not yet scheduled its deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(alive_.isNull());
    EXPECT_FALSE(sheet_->isVisible());
    // The account was really added, so listeners must hear of it even though the sheet is no
    // longer visible.
    online_.complete(0, OnlineService::AddServerResult(account(QStringLiteral("A"))));
    EXPECT_EQ(added.count(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive_.isNull());
}
