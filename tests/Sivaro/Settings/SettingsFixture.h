/*
 * Gives settings tests a real application model and settings view with the outside world replaced:
 * a recording player, scratch folders, and lists that collect opened links and windows. The model
 * is built before each test, while the view appears only when a test calls makeView, which the
 * lookup helpers for groups and rows depend on. Teardown runs the other way round, view before
 * model.
 */
#pragma once

#include "../App/RecordingPlayer.h"
#include "../Components/ThemedApp.h"

#include "App/AppModel.h"
#include "Bridge/SVRenderer.h"
#include "Data/L10n.h"
#include "Views/Settings/SettingsGroup.h"
#include "Views/Settings/SettingsView.h"
#include "OpenedLinks.h"
#include "ScratchUserFolders.h"
#include "SettingsTesting.h"

#include <QCoreApplication>
#include <QDir>
#include <QLayout>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using settings_testing::click;
using settings_testing::waitFor;

// A player whose output renderer the about group reads its rate from; none leaves the rate 0.
class TapPlayer : public RecordingPlayer {
public:
    // Not owned; whoever sets it keeps the renderer alive for as long as the player may be asked
    // for it.
    const sivaro::SVRenderer* tap = nullptr;
    const sivaro::SVRenderer* outputTap() const override { return tap; }
};

// The application model over a silent player in scratch user folders, in English, with the
// links and windows it opens recorded.
class SettingsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        useTheme();
        sivaro::AppModel::Wiring wiring;
        // The model asks for its player through this factory and owns the result. The fixture
        // keeps only a plain pointer, valid while the model keeps that player.
        wiring.makePlayer = [this] {
            auto player = std::make_unique<TapPlayer>();
            player_ = player.get();
            return player;
        };
        wiring.quitOnSignals = false;
        wiring.openUrl = links_.open();
        model_ = std::make_unique<sivaro::AppModel>(std::move(wiring));
        model_->setLanguage(QStringLiteral("en"));
        model_->setWindowOpener([this](sivaro::SivaroWindow which) { windows_.append(which); });
        settle();
    }

    void TearDown() override
    {
        // The view refers to the model and so goes first. A test may have switched the language,
        // so English is put back while there is still a model to do it.
        view_.reset();
        model_->setLanguage(QStringLiteral("en"));
        settle();
    }

    static void settle() { settings_testing::settle(); }

    sivaro::SettingsView& makeView(sivaro::SettingsView::Options options = plainOptions(), QSize size = {900, 1400})
    {
        // A second call replaces the view, and references to the earlier one become invalid. The
        // new view is built before the old one is destroyed, so both exist for a moment.
        view_ = std::make_unique<sivaro::SettingsView>(*model_, std::move(options));
        view_->resize(size);
        view_->show();
        settle();
        return *view_;
    }

    static sivaro::SettingsView::Options plainOptions()
    {
        sivaro::SettingsView::Options options;
        options.defaultPlayer.isDefault = [] { return false; };
        options.defaultPlayer.makeDefault = []() -> QCoro::Task<int> { co_return 0; };
        return options;
    }

    // Null when the view has no such group, which tests use to check that a group is absent.
    QWidget* group(const char* name) const { return view_->findChild<QWidget*>(QString::fromLatin1(name)); }

    // The object names of a group's rows, in their order ("divider" for each line).
    QStringList shape(const char* name) const
    {
        QStringList names;
        QLayout* rows = qobject_cast<sivaro::SettingsGroup*>(group(name))->rows()->layout();
        // Layout items without a widget, such as spacers, are passed over.
        for (int i = 0; i < rows->count(); ++i)
            if (QWidget* widget = rows->itemAt(i)->widget())
                names << widget->objectName();
        return names;
    }

    QString folder(const QString& name)
    {
        // Cleaning resolves parts such as "..", so the result can be compared with paths as text.
        // The directory is created along with its parents, and one that already exists is fine.
        const QString path = QDir::cleanPath(home_.root() + QStringLiteral("/music/") + name);
        QDir().mkpath(path);
        return path;
    }

    // Members are destroyed in reverse order, so the folders and recorders outlive the model and
    // the view that use them.
    ScratchUserFolders home_;
    OpenedLinks links_;
    QList<sivaro::SivaroWindow> windows_;
    TapPlayer* player_ = nullptr;
    std::unique_ptr<sivaro::AppModel> model_;
    std::unique_ptr<sivaro::SettingsView> view_;
};
