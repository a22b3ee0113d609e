/*
 * Checks that switching the language in the running application gives the same texts as starting
 * it in that language. The fixture opens the main, help and donation windows, and a helper gathers
 * each window's texts into a sorted list that can be compared after the application is rebuilt.
 * The stored setting links the two runs: the picker writes it, and the next application reads it.
 * Events are settled after each change, before anything is read.
 */
#include "../App/RecordingPlayer.h"
#include "../Components/ThemedApp.h"
#include "SettingsTesting.h"

#include "App/AppModel.h"
#include "App/MainWindow.h"
#include "App/MenuBarMenu.h"
#include "App/SivaroApp.h"
#include "ScratchUserFolders.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>

using sivaro::AppModel;
using sivaro::SivaroApp;
using sivaro::SivaroWindow;
using settings_testing::settle;

namespace {

// Every text a window shows or tells assistive technology: labels, buttons, combo box items,
// accessible names, tool tips, titles and menu items. Sorted: a rebuilt window may make the
// same widgets in another order.
QStringList texts(QWidget* window)
{
    QStringList all {QStringLiteral("title:") + window->windowTitle()};
    const auto add = [&all](const char* kind, const QString& text) {
        if (!text.isEmpty())
            all << QString::fromLatin1(kind) + QLatin1Char(':') + text;
    };
    // Held in a std::function because it calls itself for submenus, which a lambda stored with
    // auto cannot do by name.
    std::function<void(QMenu*)> menu = [&](QMenu* shown) {
        add("menu", shown->title());
        for (QAction* action : shown->actions()) {
            add("item", action->text());
            if (action->menu())
                menu(action->menu());
        }
    };
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        // Visibility is judged relative to the window, so the texts count even when the window
        // itself is not on screen, as with a closed tray menu, while widgets hidden inside it are
        // left out.
        if (!widget->isVisibleTo(window))
            continue;
        add("name", widget->accessibleName());
        add("tip", widget->toolTip());
        if (auto* label = qobject_cast<QLabel*>(widget))
            add("label", label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            add("button", button->text());
        if (auto* combo = qobject_cast<QComboBox*>(widget))
            for (int i = 0; i < combo->count(); ++i)
                add("entry", combo->itemText(i));
        if (auto* bar = qobject_cast<QMenuBar*>(widget))
            for (QAction* action : bar->actions())
                if (action->menu())
                    menu(action->menu());
    }
    // A menu passed in as the window has its entries as actions, which the search through child
    // widgets does not reach.
    if (auto* own = qobject_cast<QMenu*>(window))
        menu(own);
    all.sort();
    return all;
}

class LanguageSwitch : public ::testing::Test {
protected:
    void SetUp() override { useTheme(); }
    void TearDown() override
    {
        // The application goes first, so the key is removed when no model is left running, and the
        // next test starts without a stored language.
        app_.reset();
        QSettings().remove(AppModel::kLanguageKey);
        settle();
    }

    // The application on its settings page, with the help and donation windows open.
    SivaroApp& open()
    {
        // An earlier application is destroyed before the next is built, so two never run side by
        // side and the new one has to take its language from the settings.
        app_.reset();
        settle();
        AppModel::Wiring wiring;
        wiring.makePlayer = recordingPlayerFactory();
        wiring.quitOnSignals = false;
        app_ = std::make_unique<SivaroApp>(std::move(wiring), Qt::white, false);
        AppModel& model = app_->model();
        model.setOnboardingDone(true);
        sivaro::DonateConfig config;
        config.enabled = true;
        config.links.append({QStringLiteral("Gift"), QUrl(QStringLiteral("https://example.org/give"))});
        model.setDonateConfig(config);
        model.go(sivaro::AppSection::settings);
        for (const SivaroWindow which : {SivaroWindow::main, SivaroWindow::help, SivaroWindow::donate})
            app_->openWindow(which);
        settle();
        return *app_;
    }

    // The order is main, help, donation, tray menu, and the tests rely on index 0 being the main
    // window. The lists hold copies of the strings, so they outlive the application they came
    // from.
    QList<QStringList> windowTexts() const
    {
        return {texts(&app_->mainWindow()), texts(app_->window(SivaroWindow::help)),
            texts(app_->window(SivaroWindow::donate)), texts(&app_->trayMenu())};
    }

    // Looked up afresh on each call, since a language switch may replace the widget.
    QComboBox* picker() const { return app_->mainWindow().findChild<QComboBox*>(QStringLiteral("languagePicker")); }

    // Declared before the application, so the scratch folders are there first and are removed
    // last.
    ScratchUserFolders home_;
    std::unique_ptr<SivaroApp> app_;
};

TEST_F(LanguageSwitch, ChoosingVietnameseInThePickerMakesEveryWindowReadAsIfBuiltInVietnamese)
{
    open().model().setLanguage(QStringLiteral("en"));
    settle();
    ASSERT_NE(picker(), nullptr);
    picker()->setFocus();
    // English is the second entry; the next one down is Vietnamese.
    QTest::keyClick(picker(), Qt::Key_Down);
    settle();
    EXPECT_EQ(app_->model().language(), QStringLiteral("vi"));
    EXPECT_EQ(QSettings().value(AppModel::kLanguageKey).toString(), QStringLiteral("vi"));
    // Taken now, because the next open() destroys the windows being read.
    const QList<QStringList> switched = windowTexts();

    // Built afresh, the application reads the stored choice.
    open();
    ASSERT_EQ(app_->model().language(), QStringLiteral("vi"));
    const QList<QStringList> fresh = windowTexts();
    ASSERT_EQ(switched.size(), fresh.size());
    for (qsizetype i = 0; i < fresh.size(); ++i)
        EXPECT_EQ(switched[i], fresh[i]) << "window " << i;
    // Equal lists alone would also pass if both runs had stayed in English, so one known
    // Vietnamese text is required as well.
    EXPECT_TRUE(fresh[0].contains(QStringLiteral("label:Cài đặt")));
}

TEST_F(LanguageSwitch, TheSystemEntryRemovesTheStoredLanguage)
{
    open().model().setLanguage(QStringLiteral("ja"));
    settle();
    ASSERT_TRUE(QSettings().contains(AppModel::kLanguageKey));
    picker()->setFocus();
    // Home jumps to the first entry, the one that follows the system. The model then holds no
    // language at all, and the key must be gone, not stored as an empty value.
    QTest::keyClick(picker(), Qt::Key_Home);
    settle();
    EXPECT_EQ(app_->model().language(), std::nullopt);
    EXPECT_FALSE(QSettings().contains(AppModel::kLanguageKey));
}

}  // namespace
