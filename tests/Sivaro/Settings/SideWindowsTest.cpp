/*
 * Opens the help and donation windows through a real SivaroApp with a recording player, and checks
 * that their contents follow the model's donation settings and language. SetUp() builds the app,
 * open() hands out a window that the app keeps, and TearDown() restores the process-wide state
 * before the next test. Content that is replaced goes through a deferred deletion, so the tests
 * deliver those events before they look for a view that should be gone.
 */
#include "../App/RecordingPlayer.h"
#include "../Components/ThemedApp.h"

#include "App/SideWindow.h"
#include "App/SivaroApp.h"
#include "Data/L10n.h"
#include "Views/Settings/DonateView.h"
#include "Views/Settings/HelpView.h"

#include "QtPrinters.h"
#include "ScratchUserFolders.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using sivaro::DonateConfig;
using sivaro::SivaroApp;
using sivaro::SivaroWindow;
using namespace Qt::Literals::StringLiterals;

namespace {

// Everything a window says: texts, accessible names and tool tips, in tree order.
QStringList textTree(const QWidget& root)
{
    // isVisibleTo(&root) asks whether a widget would show if the root did, so a window that was
    // never shown can be compared with an open one. Empty strings are dropped at the end, and a
    // text that serves as both label and accessible name appears twice.
    QStringList texts {root.windowTitle()};
    for (const QWidget* widget : root.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&root))
            continue;
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            texts.append(label->text());
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            texts.append(button->text());
        texts.append(widget->accessibleName());
        texts.append(widget->toolTip());
    }
    texts.removeAll(QString());
    return texts;
}

// A complete configuration with bank details and a link. Turning off `enabled` alone must hide the
// view although the rest is still filled in.
DonateConfig donation()
{
    DonateConfig config;
    config.enabled = true;
    config.message = u"Cảm ơn bạn"_s;
    config.bank = DonateConfig::Bank {u"970436"_s, u"Vietcombank"_s, u"0123456789"_s, u"NGUYEN VAN A"_s};
    config.links = {{u"Ko-fi"_s, QUrl(u"https://ko-fi.example/sivaro"_s)}};
    return config;
}

class SideWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        useTheme();
        sivaro::AppModel::Wiring wiring;
        wiring.makePlayer = recordingPlayerFactory();
        wiring.quitOnSignals = false;
        app_ = std::make_unique<SivaroApp>(std::move(wiring), Qt::white, false);
    }

    // The language is read through static L10n functions and so outlasts the app. It is reset
    // while the model still exists, and the events are processed so that rebuilds queued by the
    // change run before the windows go.
    void TearDown() override
    {
        app_->model().setLanguage(std::nullopt);
        QApplication::processEvents();
        app_.reset();
        // An application-wide flag, put back to Qt's default for the tests that follow.
        QApplication::setQuitOnLastWindowClosed(true);
    }

    // The reference stays valid as long as the app keeps the window, at the latest until
    // TearDown() resets app_.
    QWidget& open(SivaroWindow which)
    {
        app_->openWindow(which);
        return *app_->window(which);
    }

    // Declared before app_, so it is constructed before the app and destroyed after it.
    ScratchUserFolders folders_;
    std::unique_ptr<SivaroApp> app_;
};

}  // namespace

TEST_F(SideWindowsTest, TheDonationWindowShowsItsViewOnlyWhileDonatingIsPossible)
{
    QWidget& window = open(SivaroWindow::donate);
    // The window opens even when donating is impossible, just without the view.
    EXPECT_EQ(window.findChild<DonateView*>(), nullptr);
    app_->model().setDonateConfig(donation());
    QApplication::processEvents();
    EXPECT_NE(window.findChild<DonateView*>(), nullptr);
    DonateConfig disabled = donation();
    disabled.enabled = false;
    app_->model().setDonateConfig(disabled);
    // processEvents() outside a running event loop leaves deferred deletions pending, and until
    // its own is delivered the old view is still found as a child.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window.findChild<DonateView*>(), nullptr);
}

// The expected texts are read from windows built freshly in the new language, so the test holds no
// translation of its own and notices a text that the rebuild forgot.
TEST_F(SideWindowsTest, ANewLanguageRebuildsHelpAndDonationAsIfOpenedInIt)
{
    app_->model().setDonateConfig(donation());
    QWidget& help = open(SivaroWindow::help);
    QWidget& donate = open(SivaroWindow::donate);
    const QStringList englishHelp = textTree(help);

    app_->model().setLanguage(u"vi"_s);
    QApplication::processEvents();
    // Without this the old content could still be in the tree, and its texts would be collected
    // along with the new ones.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(sivaro::L10n::code(), u"vi"_s);

    sivaro::SideWindow freshHelp(app_->model(), u"mac_help_title"_s, help.size());
    freshHelp.setContent(new HelpView(app_->model()));
    sivaro::SideWindow freshDonate(app_->model(), u"donate_title"_s, donate.size());
    freshDonate.setContent(new DonateView(app_->model(), donation()));
    EXPECT_EQ(textTree(help), textTree(freshHelp));
    EXPECT_EQ(textTree(donate), textTree(freshDonate));
    // Rules out that the texts match merely because neither window was translated.
    EXPECT_NE(textTree(help), englishHelp);
    EXPECT_EQ(help.windowTitle(), sivaro::L("mac_help_title"));
}
