/*
 * Renders the banner and the overlay to images and checks sampled pixels and widget geometry
 * against the theme colours. Each test publishes an UpdateInfo on the fake service, shows the view
 * at a fixed size, takes the image with shot() and then measures. Expected positions follow from
 * those fixed sizes, so a change of size means changing the numbers too.
 */
#include "NoticeFixture.h"

#include "Views/Components/PlainLabel.h"
#include "Views/Components/PrimaryButton.h"
#include "Views/Components/Theme.h"
#include "Views/Library/ActivitySpinner.h"
#include "Views/Online/ForceUpdateOverlay.h"
#include "Views/Online/UpdateBannerView.h"

#include <QVBoxLayout>

using sivaro::UpdateInfo;
using Level = sivaro::UpdateInfo::Level;
using namespace Qt::Literals::StringLiterals;

namespace {

class UpdateScreenshots : public NoticeFixture {
protected:
    void TearDown() override
    {
        // Covers a test that an ASSERT ends early, before it could complete its own pending check.
        online_.completeAll();
        NoticeFixture::TearDown();
    }

    sivaro::FakeOnlineService online_;
};

}  // namespace

TEST_F(UpdateScreenshots, TheBannerSitsInsetOnItsTintedCapsuleWithTheDownloadInAccent)
{
    QWidget page;
    page.resize(900, 160);
    QPalette palette = page.palette();
    // The page is painted in the theme background so that the area outside the capsule has a known
    // colour to compare with.
    palette.setColor(QPalette::Window, SC::background());
    page.setPalette(palette);
    page.setAutoFillBackground(true);
    auto* column = new QVBoxLayout(&page);
    column->setContentsMargins(0, 0, 0, 0);
    auto* banner = new UpdateBannerView(model(), online_, &page);
    column->addWidget(banner);
    // The stretch takes the spare height, leaving the banner at the top with the height it asks
    // for.
    column->addStretch(1);
    publish(online_, {Level::available, 130, u"Faster library scans and a new Virtual 7.1 room."_s, std::nullopt});
    page.show();
    const QImage image = shot(page, u"update-banner.png"_s);

    // The capsule is the banner less 18 at each side and 10 at the top. In a 900 wide page it runs
    // from x = 18 to x = 881.
    const QRect box = banner->geometry().adjusted(18, 10, -18, 0);
    EXPECT_EQ(banner->width(), 900);
    // The sum is 54.
    EXPECT_GE(banner->height(), 10 + 8 + 2 * 18);
    // Outside the inset: the page; inside: the accent tint; its edge: the stronger accent line.
    EXPECT_TRUE(near(pixel(image, QPointF(8, box.center().y())), SC::background(), 3));
    QColor tint = SC::background();
    const QColor accent = SC::accent();
    // This is the colour of accent laid over the background at 12 percent. A channel at 0.1 under
    // an accent channel at 0.5 gives 0.088 + 0.06 = 0.148.
    tint.setRgbF(tint.redF() * 0.88 + accent.redF() * 0.12, tint.greenF() * 0.88 + accent.greenF() * 0.12,
        tint.blueF() * 0.88 + accent.blueF() * 0.12);
    EXPECT_TRUE(near(pixel(image, QPointF(box.left() + 6, box.center().y())), tint, 4));
    const QAbstractButton* download = banner->findChild<QAbstractButton*>(u"download"_s);
    // The sample sits 4 pixels inside the left edge at mid height, to meet the button's fill and
    // not its text.
    EXPECT_TRUE(near(pixel(image, QPointF(download->mapTo(&page, QPoint(4, download->height() / 2)))), accent, 8));
    EXPECT_EQ(download->height(), 28);
    EXPECT_LE(download->geometry().right(), box.right() - 14);
    expectWhole(*banner);
}

TEST_F(UpdateScreenshots, TheOverlayCentresItsMessageDefaultTextAndCheckingState)
{
    const struct {
        const char* file;
        std::optional<QString> message;
        bool checking;
    } cases[] = {
        {"update-overlay-message.png", u"This build stops working on 1 March. The new one keeps your library."_s, false},
        {"update-overlay-default.png", std::nullopt, false},
        {"update-overlay-checking.png", std::nullopt, true},
    };
    for (const auto& c : cases) {
        // A new overlay for each case, so a checking state cannot carry over to the next.
        ForceUpdateOverlay overlay(model(), online_);
        overlay.resize(1000, 700);
        publish(online_, {Level::required, 130, c.message, std::nullopt});
        overlay.show();
        // The fake service leaves the check pending, which holds the spinner on screen while the
        // image is taken.
        if (c.checking)
            overlay.tryAgain()->click();
        const QImage image = shot(overlay, QString::fromLatin1(c.file));

        EXPECT_TRUE(near(pixel(image, QPointF(5, 5)), SC::background(), 2)) << c.file;
        auto* download = overlay.findChild<PrimaryButton*>();
        ASSERT_NE(download, nullptr);
        // Half of the 1000 wide overlay is 500; the tolerance of 1 allows for whole-pixel centres.
        EXPECT_NEAR(download->geometry().center().x(), 500, 1) << c.file;
        EXPECT_TRUE(near(pixel(image, QPointF(download->geometry().left() + 25, download->geometry().center().y())),
            SC::accent(), 12))
            << c.file;
        const QLabel* message = nullptr;
        // The label is found by its text, so the same search serves the published message and the
        // default body.
        for (QLabel* label : overlay.findChildren<QLabel*>()) {
            if (label->text() == ForceUpdateOverlay::messageOf(online_))
                message = label;
        }
        ASSERT_NE(message, nullptr) << c.file;
        EXPECT_LE(message->width(), ForceUpdateOverlay::kMessageWidth);
        EXPECT_NEAR(message->geometry().center().x(), 500, 1);
        EXPECT_EQ(overlay.tryAgain()->findChild<ActivitySpinner*>()->isVisible(), c.checking) << c.file;
        expectWhole(overlay);
        // The check ends while this case's overlay still exists, and nothing is pending when the
        // next case publishes.
        online_.completeAll();
    }
}
