/*
 * Checks the update banner and the blocking overlay against a fake online service, without a
 * network or the main window. A test places a view, calls publish() with an UpdateInfo, and reads
 * what the view shows; the same publish() settles a check that is still pending. Clicks travel the
 * other way: they reach the model as a dismissed build, links_ as an opened address, or the
 * service as a recorded checkForUpdate call.
 */
#include "NoticeFixture.h"

#include "App/MacAboutLinks.h"
#include "Data/L10n.h"
#include "Views/Components/ClampedText.h"
#include "Views/Components/IconButton.h"
#include "Views/Components/PrimaryButton.h"
#include "Views/Library/ActivitySpinner.h"
#include "Views/Online/ForceUpdateOverlay.h"
#include "Views/Online/UpdateBannerView.h"
#include "Views/Online/UpdateDownload.h"

#include <QLabel>
#include <QPushButton>

using sivaro::L;
using sivaro::UpdateInfo;
using Level = sivaro::UpdateInfo::Level;
using namespace Qt::Literals::StringLiterals;

namespace {

// By default the offered build is 120, with no message and no store address, so a test names only
// what it varies.
UpdateInfo update(Level level, qint64 latest = 120, std::optional<QString> message = {}, std::optional<QUrl> store = {})
{
    return {level, latest, std::move(message), std::move(store)};
}

class UpdateNoticesTest : public NoticeFixture {
protected:
    void TearDown() override
    {
        // A test may end with a check still pending; it is completed here while the service and
        // the base fixture are still whole.
        online_.completeAll();
        NoticeFixture::TearDown();
    }

    // The view in a shown window of its own, as the main window holds it.
    template <typename View>
    View* place(QSize size = {700, 400})
    {
        // Replacing the window deletes the previous one along with its views, so pointers from an
        // earlier place() are dead after this.
        window_ = std::make_unique<QWidget>();
        window_->resize(size);
        // The window is the parent and owns the view. The view is added before show(), because Qt
        // does not show a child by itself when it is added to a window that is already visible.
        auto* view = new View(model(), online_, window_.get());
        view->setGeometry(QRect(QPoint(), size));
        window_->show();
        return view;
    }

    sivaro::FakeOnlineService online_;
    // Declared after online_, so it is destroyed before it and the views never outlive the service
    // they refer to.
    std::unique_ptr<QWidget> window_;
};

}  // namespace

TEST_F(UpdateNoticesTest, TheBannerShowsForAnAvailableUpdateNotDismissedForItsBuild)
{
    auto* banner = place<UpdateBannerView>();
    const std::optional<int> none;
    // Each level is tried with no dismissed build, the offered build 120 and another build, 119.
    // Only an available update can show the banner, and only the exact match 120 hides it.
    const struct {
        Level level;
        std::optional<int> dismissed;
        bool shown;
    } cases[] = {
        {Level::none, none, false}, {Level::none, 120, false}, {Level::none, 119, false},
        {Level::available, none, true}, {Level::available, 120, false}, {Level::available, 119, true},
        {Level::required, none, false}, {Level::required, 120, false}, {Level::required, 119, false},
    };
    // One banner goes through the whole table, so it has to hide again as well as appear.
    for (const auto& c : cases) {
        model().setDismissedUpdateVersionCode(c.dismissed);
        publish(online_, update(c.level));
        EXPECT_EQ(banner->isVisible(), c.shown)
            << int(c.level) << " dismissed " << c.dismissed.value_or(-1);
    }
}

TEST_F(UpdateNoticesTest, DismissingHidesTheBannerUntilAnotherBuildIsOffered)
{
    auto* banner = place<UpdateBannerView>();
    publish(online_, update(Level::available, 120));
    ASSERT_TRUE(banner->isVisible());
    auto* dismiss = banner->findChild<IconButton*>();
    ASSERT_NE(dismiss, nullptr);
    EXPECT_EQ(dismiss->accessibleName(), L("update_banner_dismiss"));
    dismiss->click();
    EXPECT_EQ(model().dismissedUpdateVersionCode(), std::optional(120));
    EXPECT_FALSE(banner->isVisible());
    // Publishing build 120 again must not undo the dismissal, which is kept by build number; 121
    // differs from the stored 120 and brings the banner back.
    publish(online_, update(Level::available, 120));
    EXPECT_FALSE(banner->isVisible());
    publish(online_, update(Level::available, 121));
    EXPECT_TRUE(banner->isVisible());
}

TEST_F(UpdateNoticesTest, TheBannerKeepsTheMessageAsStoredAndTheOverlayTrimsIt)
{
    auto* banner = place<UpdateBannerView>();
    // Both views listen to the same service, so one publish() feeds the two and their treatment of
    // the message can be compared.
    auto* overlay = new ForceUpdateOverlay(model(), online_, window_.get());
    // A missing, empty or blank message counts as none: the banner drops its message line and the
    // overlay uses its default body. Otherwise the banner keeps the outer newlines that the
    // overlay strips.
    const struct {
        std::optional<QString> message;
        std::optional<QString> banner;  // none: the title line alone
        QString overlay;
    } cases[] = {
        {std::nullopt, std::nullopt, L("update_required_body")},
        {u""_s, std::nullopt, L("update_required_body")},
        {u" \n\t \n"_s, std::nullopt, L("update_required_body")},
        {u"\nFaster scans <b>now</b>\n"_s, u"\nFaster scans <b>now</b>\n"_s, u"Faster scans <b>now</b>"_s},
    };
    for (const auto& c : cases) {
        publish(online_, update(Level::available, 120, c.message));
        // message() is null when the banner has its title alone, which the comparison maps to
        // nullopt.
        ClampedText* shown = banner->message();
        EXPECT_EQ(shown ? std::optional(shown->text()) : std::nullopt, c.banner);
        EXPECT_EQ(ForceUpdateOverlay::messageOf(online_), c.overlay);
        const QList<QLabel*> labels = overlay->findChildren<QLabel*>();
        // Plain text format matters here, since it makes tags in a server message appear as typed
        // characters and not as styling.
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](QLabel* label) {
            return label->text() == c.overlay && label->textFormat() == Qt::PlainText;
        }));
    }
}

TEST_F(UpdateNoticesTest, TheBannerClampsALongMessageToTwoLinesEndingInAnEllipsis)
{
    // Thirty characters repeated 20 times make 600, far more than two lines of width 300 can hold.
    const QString longMessage = u"A long note about this build. "_s.repeated(20);
    ClampedText text(longMessage, SV::small(), SC::textMuted(), UpdateBannerView::kMessageLines);
    const QStringList lines = text.lines(300);
    // ASSERT stops the test on a wrong count, so back() is not called on an empty list.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines.back().endsWith(QChar(0x2026)));
    // A leading newline counts as a line of its own: the empty line and the second one fill the
    // limit of two exactly, so no ellipsis is added.
    EXPECT_EQ(ClampedText(u"\nSecond"_s, SV::small(), SC::textMuted(), 2).lines(300), QStringList({u""_s, u"Second"_s}));
}

TEST_F(UpdateNoticesTest, BothDownloadButtonsOpenTheStoreAddressElseTheSite)
{
    auto* banner = place<UpdateBannerView>();
    auto* overlay = new ForceUpdateOverlay(model(), online_, window_.get());
    const QUrl site = sivaro::defaultUpdateDownloadURL();
    EXPECT_EQ(site.scheme(), u"https"_s);
    EXPECT_EQ(site.host(), sivaro::MacAboutLinks::siteHost());
    EXPECT_TRUE(site.path().isEmpty());
    const QUrl store(u"https://store.example/sivaro"_s);
    const struct {
        std::optional<QUrl> store;
        QUrl opened;
    } cases[] = {
        {std::nullopt, site},
        {store, store},
        // Only an https store address is ever taken; anything else falls back to the site.
        {QUrl(u"http://store.example/sivaro"_s), site},
        {QUrl(u"file:///usr/share/applications/x.desktop"_s), site},
    };
    for (const auto& c : cases) {
        // Both views name their button "download", so one lookup serves both. click() needs the
        // button enabled but not visible, which lets the overlay's button be tried while an
        // available update keeps the overlay hidden.
        for (QAbstractButton* download :
            {banner->findChild<QAbstractButton*>(u"download"_s), overlay->findChild<QAbstractButton*>(u"download"_s)}) {
            ASSERT_NE(download, nullptr);
            // Cleared for each button, so the comparison also proves that one click opens exactly
            // one address.
            links_.urls.clear();
            publish(online_, update(Level::available, 120, {}, c.store));
            download->click();
            EXPECT_EQ(links_.urls, QList<QUrl>({c.opened}));
        }
    }
}

TEST_F(UpdateNoticesTest, TryAgainIsInertWhileItsCheckRunsAndAsksOnce)
{
    auto* overlay = place<ForceUpdateOverlay>();
    publish(online_, update(Level::required));
    ASSERT_TRUE(overlay->isVisible());
    QAbstractButton* tryAgain = overlay->tryAgain();
    auto* spinner = tryAgain->findChild<ActivitySpinner*>();
    EXPECT_FALSE(spinner->isVisible());

    QTest::mouseClick(tryAgain, Qt::LeftButton, {}, tryAgain->rect().center());
    ASSERT_EQ(online_.callsOf(u"checkForUpdate"_s).size(), 1);
    EXPECT_TRUE(overlay->checking());
    EXPECT_FALSE(tryAgain->isEnabled());
    EXPECT_TRUE(spinner->isVisible());
    // A disabled button ignores click(), so the number of recorded calls must stay at one.
    tryAgain->click();
    EXPECT_EQ(online_.callsOf(u"checkForUpdate"_s).size(), 1);

    // Still required: the overlay stays and can check again.
    publish(online_, update(Level::required));
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_TRUE(tryAgain->isEnabled());
    EXPECT_FALSE(spinner->isVisible());
    // A second call proves that the first answer really ended the checking state and did not just
    // redraw the button.
    tryAgain->click();
    EXPECT_EQ(online_.callsOf(u"checkForUpdate"_s).size(), 2);
    publish(online_, update(Level::available));
    EXPECT_FALSE(overlay->isVisible());
}

TEST_F(UpdateNoticesTest, TheOverlayHoldsTheFocusAndTakesEveryEventMeantForWhatIsBeneath)
{
    // The window is built by hand because another widget has to lie under the overlay. The overlay
    // is created after the button, which puts it above in the stacking order.
    window_ = std::make_unique<QWidget>();
    window_->resize(600, 400);
    auto* beneath = new QPushButton(u"Beneath"_s, window_.get());
    beneath->setGeometry(20, 20, 120, 40);
    int pressed = 0;
    QObject::connect(beneath, &QPushButton::clicked, [&] { ++pressed; });
    auto* overlay = new ForceUpdateOverlay(model(), online_, window_.get());
    overlay->setGeometry(window_->rect());
    window_->show();
    window_->activateWindow();
    // Keyboard focus is only given inside an active window, so the focus checks have to wait for
    // activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    // The lower button holds the focus at first, so the overlay has to take it away when it
    // appears.
    beneath->setFocus();

    publish(online_, update(Level::required));
    ASSERT_TRUE(overlay->isVisible());
    EXPECT_TRUE(overlay->hasFocus() || overlay->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(window_->childAt(beneath->geometry().center()), overlay);
    // QTest sends the click to the widget it is given without looking for what lies there, so
    // childAt() picks the target and mapFrom() turns the point into the overlay's coordinates.
    QTest::mouseClick(window_->childAt(beneath->geometry().center()), Qt::LeftButton, {},
        overlay->mapFrom(window_.get(), beneath->geometry().center()));
    // Space would press the lower button if it still had the focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(pressed, 0);
    // Tab goes round the overlay's own buttons only.
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(overlay->isAncestorOf(QApplication::focusWidget()) || overlay->hasFocus());
    }
    publish(online_, update(Level::none));
    EXPECT_FALSE(overlay->isVisible());
}

TEST_F(UpdateNoticesTest, AViewGoneDuringItsCheckLeavesTheCheckToEndAlone)
{
    auto* overlay = place<ForceUpdateOverlay>();
    publish(online_, update(Level::required));
    overlay->tryAgain()->click();
    ASSERT_EQ(online_.pendingCount(), 1);
    // Deleting a child also removes it from its parent, so window_ does not delete it twice. The
    // answer published next arrives with no overlay left and must still bring the pending count to
    // 0.
    delete overlay;
    publish(online_, update(Level::none));
    EXPECT_EQ(online_.pendingCount(), 0);
}
