/*
 * Drives the settings page through widgets found by object name, then checks the model, the order
 * of the rows and the links or windows the page asked for. A test builds the page with makeView(),
 * acts by a click or by a change to the model behind it, and runs settle() or waitFor() where rows
 * are rebuilt, since replaced widgets are deleted later, not at once. The outside world enters
 * through SettingsView::Options and the player's tap, so the tests decide what the default player
 * answers and whether an engine is running. A widget pointer taken before a rebuild or a second
 * makeView() must be looked up again.
 */
#include "SettingsFixture.h"

#include "App/MacAboutLinks.h"
#include "Data/LibraryStore.h"
#include "Online/OnlineFiles.h"
#include "Online/PreviewOnlineService.h"
#include "Views/Components/SToggle.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>

#include <qcoro/qcorotimer.h>

using sivaro::L;
using sivaro::SettingsView;

namespace {

// The text of the label with that object name inside the row. A missing label gives an empty
// string, so a comparison fails instead of crashing, but the row itself must not be null.
QString rowText(QWidget* row, const char* part)
{
    auto* label = row->findChild<QLabel*>(QString::fromLatin1(part));
    return label ? label->text() : QString();
}

// With no folders there are just the two action rows and one divider between them. Two folders
// make four rows and three dividers, so no divider ends the group.
TEST_F(SettingsFixture, FoldersGroupShowsEachFolderWithADividerThenAddAndRescan)
{
    makeView();
    EXPECT_EQ(shape("foldersGroup"), (QStringList {"addFolder", "divider", "rescan"}));

    // A name that looks like markup is a file name, shown as it is.
    const QString odd = folder(QStringLiteral("<b>Jazz & Blues"));
    const QString plain = folder(QStringLiteral("Rock"));
    model_->library().add(QUrl::fromLocalFile(odd));
    model_->library().add(QUrl::fromLocalFile(plain));
    // The new rows come from a queued rebuild, so the group has to settle before its shape is
    // read.
    settle();
    EXPECT_EQ(shape("foldersGroup"),
        (QStringList {"folder0", "divider", "folder1", "divider", "addFolder", "divider", "rescan"}));
    QWidget* first = group("foldersGroup")->findChild<QWidget*>(QStringLiteral("folder0"));
    EXPECT_EQ(rowText(first, "rowTitle"), QStringLiteral("<b>Jazz & Blues"));
    EXPECT_EQ(rowText(first, "rowSubtitle"), odd);
    // QLabel::text() returns the source string even when it is drawn as rich text, so the text
    // comparisons above would pass for a bold "Jazz" too. The format is what proves that the
    // markup is not interpreted.
    EXPECT_EQ(first->findChild<QLabel*>(QStringLiteral("rowTitle"))->textFormat(), Qt::PlainText);
    EXPECT_EQ(first->findChild<QLabel*>(QStringLiteral("rowSubtitle"))->textFormat(), Qt::PlainText);
}

// The folder is added while it still exists and vanishes behind the library's back, so the row can
// learn of it through the rescan alone.
TEST_F(SettingsFixture, AFolderDeletedOnDiskShowsUnavailableAfterARescanAndCanStillBeRemoved)
{
    const QString gone = folder(QStringLiteral("Live Sets"));
    model_->library().add(QUrl::fromLocalFile(gone));
    makeView();
    ASSERT_TRUE(QDir(gone).removeRecursively());

    click(group("foldersGroup")->findChild<QWidget*>(QStringLiteral("rescan")));
    EXPECT_EQ(model_->toast(), L("toast_rescanning"));
    // The rescan finishes at some later time. Each poll settles first, so a queued rebuild is
    // applied before the row is looked up, and looks the row up afresh because a rebuild may have
    // replaced it. Between rebuilds there may be no row, hence the null check.
    ASSERT_TRUE(waitFor([this] {
        settle();
        QWidget* row = group("foldersGroup")->findChild<QWidget*>(QStringLiteral("folder0"));
        return row && rowText(row, "rowSubtitle") == L("mac_folder_unavailable");
    }));
    // Looked up once more, as the pointer found while polling stayed inside the lambda. The title
    // must keep the folder's name although the subtitle no longer shows its path.
    QWidget* row = group("foldersGroup")->findChild<QWidget*>(QStringLiteral("folder0"));
    EXPECT_EQ(rowText(row, "rowTitle"), QStringLiteral("Live Sets"));

    // The button that removes the row is deleted only after its own click has ended.
    click(row->findChild<QAbstractButton*>(QStringLiteral("removeFolder0")));
    // The library is empty as soon as the click returns, while the page needs settle() to drop the
    // row and its divider.
    EXPECT_TRUE(model_->library().folders().isEmpty());
    settle();
    EXPECT_EQ(shape("foldersGroup"), (QStringList {"addFolder", "divider", "rescan"}));
}

// Covers both directions of the binding: a click on the switch reaches the model, and a change of
// the model reaches the switch.
TEST_F(SettingsFixture, LimiterSwitchWritesTheSettingsAndFollowsChangesMadeElsewhere)
{
    makeView();
    auto* limiter = view_->findChild<SToggle*>(QStringLiteral("limiterSwitch"));
    ASSERT_NE(limiter, nullptr);
    EXPECT_EQ(limiter->accessibleName(), L("eq_peak_limiter"));
    EXPECT_TRUE(limiter->isOn());
    click(limiter);
    EXPECT_FALSE(model_->settings().eq.limiter);
    EXPECT_FALSE(limiter->isOn());

    // Starts from a copy of the current settings, because setSettings() takes the whole set and a
    // default one would change more than the limiter.
    sivaro::AudioSettings elsewhere = model_->settings();
    elsewhere.eq.limiter = true;
    model_->setSettings(elsewhere);
    // No settle() here: the switch has to follow within the call. The second check shows that
    // following did not write the old value back.
    EXPECT_TRUE(limiter->isOn());
    EXPECT_TRUE(model_->settings().eq.limiter);
}

// The settings start with another spatial mode, the limiter off and a saved custom curve. The page
// is built after they are in place.
TEST_F(SettingsFixture, ResetRestoresEverySoundSettingButTheCustomPresetAndAlwaysConfirms)
{
    sivaro::AudioSettings changed;
    changed.mode = sivaro::SpatialMode::virtual71;
    changed.eq.limiter = false;
    changed.customEq = sivaro::CustomEq {{1, 2, 3, 4.5, 0}, -2, 3};
    model_->setSettings(changed);
    makeView();

    click(group("audioGroup")->findChild<QWidget*>(QStringLiteral("resetAudio")));
    // Default settings plus the saved curve. Comparing whole AudioSettings also catches a field
    // that the reset leaves behind and this test does not name.
    sivaro::AudioSettings expected;
    expected.customEq = changed.customEq;
    EXPECT_EQ(model_->settings(), expected);
    EXPECT_EQ(model_->toast(), L("toast_audio_reset"));
}

// A wide page caps the column, a narrow one lets it fill the viewport. The viewport is measured,
// not the window, as a scroll bar may take some of the width.
TEST_F(SettingsFixture, ColumnIsAtMost760WideAndCentredInAWideWindow)
{
    for (const int width : {1600, 600}) {
        SettingsView& view = makeView(plainOptions(), {width, 900});
        const QRect column = view.column()->geometry();
        const int available = view.viewport()->width();
        EXPECT_EQ(column.width(), std::min(available, SettingsView::kMaximumWidth)) << width;
        // QRect::right() is left + width - 1, hence the extra 1. A 760 wide column in 1600 has
        // left 420 and right 1179, and 1600 - 1179 - 1 is 420 again. An odd remainder cannot be
        // halved, so the margins may differ by one.
        EXPECT_LE(std::abs(column.left() - (available - column.right() - 1)), 1) << width;
    }
}

// The two lists run in parallel with the picker's entries: the visible name and the code stored as
// item data. The system entry has an empty code, and its name is the one that is translated.
TEST_F(SettingsFixture, LanguagePickerOffersTheSystemAndSixLanguagesByTheirOwnNames)
{
    makeView();
    auto* picker = view_->findChild<QComboBox*>(QStringLiteral("languagePicker"));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->width(), 170);
    EXPECT_EQ(picker->accessibleName(), L("settings_language"));
    const QStringList names {L("mac_language_system"), "English", "Tiếng Việt", "简体中文", "繁體中文", "日本語", "한국어"};
    const QStringList codes {"", "en", "vi", "zh-Hans", "zh-Hant", "ja", "ko"};
    ASSERT_EQ(picker->count(), names.size());
    for (int i = 0; i < picker->count(); ++i) {
        EXPECT_EQ(picker->itemText(i), names[i]);
        EXPECT_EQ(picker->itemData(i).toString(), codes[i]);
    }
    EXPECT_EQ(picker->currentIndex(), 1);

    // QComboBox sends activated() for a choice by the user and not for setCurrentIndex(), so
    // emitting it stands for a pick. Entry 5 is "ja"; entry 0 must store no language at all, not
    // an empty code.
    emit picker->activated(5);
    EXPECT_EQ(model_->language(), QStringLiteral("ja"));
    emit picker->activated(0);
    EXPECT_EQ(model_->language(), std::nullopt);
    // Following the model never assigns back.
    QSignalSpy changes(model_.get(), &sivaro::AppModel::languageChanged);
    // The spy starts after the picks above and so counts this change alone. A second signal would
    // mean that the picker, on moving to entry 6, had set the language again.
    model_->setLanguage(QStringLiteral("ko"));
    EXPECT_EQ(picker->currentIndex(), 6);
    EXPECT_EQ(changes.size(), 1);
}

TEST_F(SettingsFixture, DefaultPlayerRowFollowsWhatMakingDefaultAnswers)
{
    // One course of events: what the page is told when it is built, how many refusals
    // makeDefault() returns, what isDefault() answers when asked afterwards, and the toast
    // expected after a click.
    struct Case {
        bool initially;
        int refused;
        bool afterwards;
        QString toast;
    };
    // Already the default, so there is no button and no toast to check; taken over completely; and
    // three refusals, which leave the player not the default and put the 3 into the toast.
    const Case cases[] = {
        {true, 0, true, QString()},
        {false, 0, true, L("mac_default_done")},
        {false, 3, false, L("mac_default_partial", qint64(3))},
    };
    for (const Case& c : cases) {
        SettingsView::Options options = plainOptions();
        options.isDefault = c.initially;
        // Both lambdas copy the case, so they do not depend on the loop's reference.
        options.defaultPlayer.isDefault = [c] { return c.afterwards; };
        // Has no co_await, so the task finishes without suspending and one settle() after the
        // click is enough.
        options.defaultPlayer.makeDefault = [c]() -> QCoro::Task<int> { co_return c.refused; };
        makeView(std::move(options));
        QWidget* app = group("appGroup");
        auto* button = app->findChild<QAbstractButton*>(QStringLiteral("makeDefault"));
        EXPECT_EQ(button == nullptr, c.initially);
        if (button) {
            click(button);
            settle();
            EXPECT_EQ(model_->toast(), c.toast);
        }
        // The label and the button exclude each other. After the third case the button must still
        // be there for another try.
        auto* label = app->findChild<QWidget*>(QStringLiteral("isDefault"));
        EXPECT_EQ(label != nullptr, c.afterwards);
        EXPECT_EQ(app->findChild<QAbstractButton*>(QStringLiteral("makeDefault")) != nullptr, !c.afterwards);
    }
}

// The request is still suspended when its page is destroyed. The toast belongs to the model, which
// lives on, so it must arrive all the same.
TEST_F(SettingsFixture, APageClosedWhileMakingDefaultStillGetsItsToastAndNothingTouchesThePage)
{
    SettingsView::Options options = plainOptions();
    options.defaultPlayer.isDefault = [] { return true; };
    // Sleeps 30 ms, long enough for the page to be deleted before the result comes back. The
    // lambda captures nothing that could go away meanwhile.
    options.defaultPlayer.makeDefault = []() -> QCoro::Task<int> {
        co_await QCoro::sleepFor(std::chrono::milliseconds(30));
        co_return 0;
    };
    makeView(std::move(options));
    click(group("appGroup")->findChild<QAbstractButton*>(QStringLiteral("makeDefault")));
    // From here on, resumed code that still went through the page would use a deleted object.
    view_.reset();
    EXPECT_TRUE(waitFor([this] { return model_->toast() == L("mac_default_done"); }));
}

// The group comes and goes with the model's donation settings while the page stays open.
TEST_F(SettingsFixture, DonationGroupExistsOnlyWhileGivingIsPossibleAndOpensTheDonationWindow)
{
    makeView();
    EXPECT_EQ(group("donationGroup"), nullptr);

    sivaro::DonateConfig config;
    config.enabled = true;
    config.links.append({QStringLiteral("Gift"), QUrl(QStringLiteral("https://example.org/give"))});
    model_->setDonateConfig(config);
    ASSERT_NE(group("donationGroup"), nullptr);
    auto* column = qobject_cast<QVBoxLayout*>(view_->column()->layout());
    // The group is inserted later than its neighbours, so its place in the layout is checked too:
    // directly below the app group.
    EXPECT_EQ(column->indexOf(group("donationGroup")), column->indexOf(group("appGroup")) + 1);
    click(group("donationGroup")->findChild<QWidget*>(QStringLiteral("donate")));
    EXPECT_EQ(windows_, QList<sivaro::SivaroWindow> {sivaro::SivaroWindow::donate});

    model_->setDonateConfig(std::nullopt);
    // The removed group can still be found as a child until its deferred deletion has run.
    settle();
    EXPECT_EQ(group("donationGroup"), nullptr);
}

// Builds the page twice, without and with a running engine, then uses the second page for the
// values and links.
TEST_F(SettingsFixture, AboutRowsComeInOrderAndOpenOnlyTheirOwnPlaces)
{
    sivaro::SVRenderer renderer;
    sivaro::PreviewOnlineService online;
    for (const double rate : {0.0, 48000.0}) {
        // A rate of 0 stands for no engine: the renderer is not configured and the player gets no
        // tap, so the engine row must be missing.
        ASSERT_TRUE(rate == 0.0 || renderer.configure(rate));
        player_->tap = rate > 0 ? &renderer : nullptr;
        SettingsView::Options options = plainOptions();
        options.online = &online;
        makeView(std::move(options));
        QStringList expected {"version", "divider", "updateCheck", "divider", "developer", "divider", "website", "divider", "contact", "divider",
            "privacy", "divider", "licenses", "divider", "dataFolder", "divider", "help"};
        if (rate > 0)
            expected << "divider" << "audioEngine";
        EXPECT_EQ(shape("aboutGroup"), expected) << rate;
    }
    // Belongs to the page built last, at 48000 Hz, so the engine row exists.
    QWidget* about = group("aboutGroup");
    EXPECT_EQ(about->findChild<QWidget*>(QStringLiteral("audioEngine"))->findChildren<QLabel*>().last()->text(),
        L("mac_audio_engine_value", 48.0));
    // Pins the formatted text as well, since the comparison above would hold for a wrong format on
    // both sides: 48.0 is written without a decimal.
    EXPECT_EQ(L("mac_audio_engine_value", 48.0), QStringLiteral("48 kHz"));
    EXPECT_EQ(about->findChild<QWidget*>(QStringLiteral("version"))->findChildren<QLabel*>().last()->text(),
        model_->versionWithBuild());

    for (const char* row : {"website", "privacy", "contact", "dataFolder"})
        click(about->findChild<QWidget*>(QString::fromLatin1(row)));
    // From the keyboard too.
    QTest::keyClick(about->findChild<QWidget*>(QStringLiteral("help")), Qt::Key_Return);
    // The links are recorded in the order of the clicks, which is not the order of the rows. An
    // assert, because the indexes below need four entries. Help opens a window and so adds no
    // link.
    ASSERT_EQ(links_.urls.size(), 4);
    EXPECT_EQ(links_.urls[0], sivaro::MacAboutLinks::website());
    EXPECT_EQ(links_.urls[1], sivaro::MacAboutLinks::privacy());
    EXPECT_EQ(links_.urls[2], sivaro::MacAboutLinks::contactUrl(model_->version()));
    EXPECT_EQ(links_.urls[3], QUrl::fromLocalFile(sivaro::OnlineFiles::directory()));
    EXPECT_EQ(windows_, QList<sivaro::SivaroWindow> {sivaro::SivaroWindow::help});
}

}  // namespace
