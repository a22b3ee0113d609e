/*
 * Drives a settings row that starts an update check when clicked, against a fake online service
 * that holds the check until the test answers it. Clicks go in through the widget and publish()
 * delivers the answer. The effects are then read from the row's labels, the service's list of
 * calls and the model's toast and dismissed build. The row refers to the service, so it has to be
 * destroyed first.
 */
#include "NoticeFixture.h"

#include "Data/L10n.h"
#include "Views/Library/ActivitySpinner.h"
#include "Views/Online/SettingsUpdateRow.h"

#include <QLabel>

using sivaro::L;
using sivaro::UpdateInfo;
using Level = sivaro::UpdateInfo::Level;
using namespace Qt::Literals::StringLiterals;

namespace {

class SettingsUpdateRowTest : public NoticeFixture {
protected:
    void SetUp() override
    {
        NoticeFixture::SetUp();
        row_ = std::make_unique<SettingsUpdateRow>(model(), online_);
        row_->resize(400, 60);
        row_->show();
    }

    void TearDown() override
    {
        // A check left pending would never free its frame.
        online_.completeAll();
        row_.reset();
    }

    bool shows(const QString& text) const
    {
        // Hidden labels are searched too, and the whole text has to match.
        const QList<QLabel*> labels = row_->findChildren<QLabel*>();
        return std::any_of(labels.begin(), labels.end(), [&](QLabel* label) { return label->text() == text; });
    }

    sivaro::FakeOnlineService online_;
    std::unique_ptr<SettingsUpdateRow> row_;
};

}  // namespace

TEST_F(SettingsUpdateRowTest, WhileACheckRunsTheRowIsInertAndSaysSo)
{
    EXPECT_TRUE(shows(L("mac_update_check_desc")));
    QTest::mouseClick(row_.get(), Qt::LeftButton);
    ASSERT_EQ(online_.callsOf(u"checkForUpdate"_s).size(), 1);
    EXPECT_TRUE(row_->checking());
    EXPECT_FALSE(row_->isEnabled());
    EXPECT_TRUE(shows(L("mac_update_checking")));
    EXPECT_TRUE(row_->findChild<ActivitySpinner*>()->isVisible());

    QTest::mouseClick(row_.get(), Qt::LeftButton);
    // Qt delivers no mouse clicks to a disabled widget, so the direct call tries the other way in;
    // the count of 1 covers both.
    row_->click();
    EXPECT_EQ(online_.callsOf(u"checkForUpdate"_s).size(), 1);

    publish(online_, {});
    EXPECT_FALSE(row_->checking());
    EXPECT_TRUE(row_->isEnabled());
    EXPECT_TRUE(shows(L("mac_update_check_desc")));
    EXPECT_FALSE(row_->findChild<ActivitySpinner*>()->isVisible());
}

TEST_F(SettingsUpdateRowTest, TheCheckForgetsTheDismissedBuildThenToastsTheLevelInForce)
{
    const struct {
        Level level;
        const char* toast;
    } cases[] = {
        {Level::available, "update_banner_title"},
        {Level::none, "mac_update_latest"},
        {Level::required, "update_banner_title"},
    };
    for (const auto& c : cases) {
        model().setDismissedUpdateVersionCode(7);
        row_->click();
        // Read before the answer is published: the click itself clears build 7, so the answer
        // naming the same build meets no dismissal.
        EXPECT_EQ(model().dismissedUpdateVersionCode(), std::nullopt);
        UpdateInfo info;
        info.level = c.level;
        info.latestVersionCode = 7;
        publish(online_, info);
        EXPECT_EQ(model().toast(), std::optional(L(c.toast))) << c.toast;
    }
}

TEST_F(SettingsUpdateRowTest, ARowGoneBeforeTheAnswerLeavesNoToast)
{
    row_->click();
    // The row goes while its check is still pending; the call must finish all the same.
    row_.reset();
    publish(online_, {});
    EXPECT_EQ(online_.pendingCount(), 0);
    EXPECT_EQ(model().toast(), std::nullopt);
}
