#pragma once

#include "FakeOnlineService.h"
#include "ManualSleeper.h"

#include "../App/RecordingPlayer.h"
#include "../Components/ThemedApp.h"

#include "App/AppModel.h"
#include "ScratchUserFolders.h"
#include "Views/Online/AdaptiveGrid.h"
#include "Views/Online/OnlineLoadView.h"
#include "Views/Online/ServerBrowser.h"
#include "Views/Online/ServerCardGrid.h"
#include "Views/Online/ServerView.h"

#include <QAbstractItemView>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// The media-server page over the fake service, with an application model on a player without
// sound. Every call stays pending until the test answers it; whatever is left is answered
// (as failures) after the page is gone, which also proves no late answer touches it.
class ServerViewFixture : public ::testing::Test {
protected:
    using Tab = sivaro::ServerBrowser::Tab;

    void SetUp() override
    {
        useTheme();
        sivaro::AppModel::Wiring wiring;
        wiring.makePlayer = recordingPlayerFactory(&player_);
        wiring.quitOnSignals = false;
        model_ = std::make_unique<sivaro::AppModel>(std::move(wiring));
    }

    void TearDown() override
    {
        view_.reset();
        sleeper_.releaseAll();
        online_.completeAll();
    }

    static sivaro::ServerAccount account(const QString& id, const QString& url = QStringLiteral("https://music.example"))
    {
        return {id, sivaro::ServerType::subsonic, QStringLiteral("Server ") + id, QUrl(url), QStringLiteral("dj")};
    }

    static sivaro::ServerAlbum album(const QString& id, std::optional<qint64> year = std::nullopt)
    {
        return {id, QStringLiteral("Album ") + id, QStringLiteral("Ana"), std::nullopt, 2, year};
    }

    static sivaro::ServerSong song(const QString& id)
    {
        return {id, QStringLiteral("Song ") + id, QStringLiteral("Ana"), QStringLiteral("First"), 1000, std::nullopt};
    }

    sivaro::ServerView& makeView(const QList<sivaro::ServerAccount>& accounts)
    {
        online_.setServers(accounts);
        view_ = std::make_unique<sivaro::ServerView>(*model_, online_, sleeper_.sleeper());
        view_->resize(900, 700);
        view_->show();
        return *view_;
    }

    sivaro::ServerBrowser& browser() { return *view_->browser(); }

    // Answers the last pending call of `method` with `value`.
    void answerLast(const QString& method, std::any value)
    {
        const QList<int> calls = online_.callsOf(method);
        ASSERT_FALSE(calls.isEmpty()) << method.toStdString();
        online_.complete(calls.last(), std::move(value));
    }

    static void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

    // Clicks the row of an item view.
    static void clickRow(QAbstractItemView* view, int row)
    {
        QCoreApplication::processEvents();
        const QRect cell = view->visualRect(view->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    }

    // Clicks a card of a grid.
    static void clickCard(sivaro::AdaptiveGrid* grid, int index)
    {
        QCoreApplication::processEvents();
        QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cardRect(index).center().toPoint());
    }

    sivaro::ServerCardGrid* grid(Tab tab)
    {
        return qobject_cast<sivaro::ServerCardGrid*>(browser().loadView(tab)->content());
    }

    ScratchUserFolders folders_;
    RecordingPlayer* player_ = nullptr;
    std::unique_ptr<sivaro::AppModel> model_;
    sivaro::FakeOnlineService online_;
    sivaro::ManualSleeper sleeper_;
    std::unique_ptr<sivaro::ServerView> view_;
};
