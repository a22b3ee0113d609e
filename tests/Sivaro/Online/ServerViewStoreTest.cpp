#include "JellyfinFixture.h"
#include "ServerViewFixture.h"

#include "Audio/Player.h"
#include "Data/L10n.h"
#include "LogWatch.h"
#include "Online/OnlineStore.h"
#include "Platform/OfflineOutput.h"
#include "TestRoute.h"
#include "Views/Components/EmptyState.h"
#include "Views/Components/SChip.h"
#include "Views/Components/SToggle.h"
#include "Views/Online/OnlineSearchField.h"
#include "Views/Online/OnlineWarningBanner.h"
#include "Views/Online/ServerFormSheet.h"
#include "Views/Online/ServerHeader.h"
#include "Views/Online/ServerSearchResults.h"
#include "Views/Online/TrackList.h"

#include <QLineEdit>
#include <QSettings>

using namespace sivaro;
using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;

namespace {

// The browser over the real store (secrets in the session's keyring, songs into a player
// without sound) against two loopback Jellyfin servers.
class ServerViewStoreTest : public ServerViewFixture {
protected:
    void SetUp() override
    {
        ServerViewFixture::SetUp();
        QSettings().setValue(u"sivaroApiUrl"_s, catalogue_.origin());
        catalogue_.route("GET", "/v1/app-config", PeerReply::withStatus(404));
        OnlineStore::Options options;
        options.limits = {2000ms, 5000ms};
        store_ = std::make_unique<OnlineStore>(&player_, false, true, std::move(options));
        view_ = std::make_unique<ServerView>(*model_, *store_, SearchRule::timerSleeper());
        view_->resize(900, 700);
        view_->show();
    }
    void TearDown() override
    {
        view_.reset();
        // A copy: each removal publishes a new list in place of the one being walked.
        const QList<ServerAccount> added = store_->servers();
        for (const ServerAccount& account : added)
            store_->removeServer(account);
        QTest::qWait(200);
        log_.expectNoneHolds({JellyfinFixture::kPassword.trimmed(), JellyfinFixture::kToken});
        store_.reset();
    }

    // Adds a server through the sheet the page opens, as a user would.
    void addThroughSheet(const QString& address)
    {
        const qsizetype before = store_->servers().size();
        view_->openSheet();
        ServerFormSheet* sheet = view_->sheet();
        ASSERT_NE(sheet, nullptr);
        QTest::mouseClick(sheet->chip(ServerType::jellyfin), Qt::LeftButton);
        QTest::mouseClick(sheet->allowHttpSwitch(), Qt::LeftButton);
        sheet->addressField()->setText(address);
        QTest::keyClicks(sheet->usernameField(), JellyfinFixture::kUser);
        QTest::keyClicks(sheet->passwordField(), JellyfinFixture::kPassword);
        QTest::keyClick(sheet->passwordField(), Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return store_->servers().size() == before + 1 && !view_->sheet(); }, 10000));
    }

    QStringList albumTitles()
    {
        QStringList titles;
        if (ServerCardGrid* shown = grid(Tab::albums))
            for (const ServerCard& card : shown->cards())
                titles << card.card.title;
        return titles;
    }

    LogWatch log_;
    LoopbackPeer catalogue_;
    JellyfinFixture first_;
    JellyfinFixture second_;
    test::TestRoute route_;
    Player player_ {route_, std::make_unique<OfflineOutput>()};
    std::unique_ptr<OnlineStore> store_;
};

} // namespace

TEST_F(ServerViewStoreTest, AnAddedPlainServerIsSelectedWarnedOfAndBrowsed)
{
    EXPECT_TRUE(view_->emptyState()->isVisible());
    addThroughSheet(QStringLiteral("  HTTP://127.0.0.1:%1 ").arg(first_.port()));
    const QList<SChip*> chips = browser().header()->serverChips();
    ASSERT_EQ(chips.size(), 1);
    EXPECT_TRUE(chips.first()->selected());
    EXPECT_EQ(chips.first()->symbol(), QStringLiteral("server.rack"));
    EXPECT_TRUE(browser().banner()->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !albumTitles().isEmpty(); }, 10000));
    EXPECT_EQ(albumTitles(), (QStringList {"First Light", "Second"}));
}

TEST_F(ServerViewStoreTest, ASearchAfterAServerChangeShowsAndPlaysOnlyTheNewServer)
{
    addThroughSheet(QStringLiteral("http://127.0.0.1:%1").arg(first_.port()));
    addThroughSheet(QStringLiteral("http://127.0.0.1:%1").arg(second_.port()));
    const ServerAccount a = store_->servers().at(0);
    const ServerAccount b = store_->servers().at(1);
    view_->chooseServer(a.id);
    QTest::mouseClick(browser().tabChip(Tab::search), Qt::LeftButton);
    browser().searchField()->setText(QStringLiteral("ab"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return browser().searchResult().isOk() && !browser().searchResult().value().tracks.isEmpty(); }, 10000));
    const int firstRequests = int(first_.peer().requests().size());

    QTest::mouseClick(browser().tabChip(Tab::albums), Qt::LeftButton);
    view_->chooseServer(b.id);
    QTest::mouseClick(browser().tabChip(Tab::search), Qt::LeftButton);
    // From here on no row of the first server may show.
    auto* results = qobject_cast<ServerSearchResults*>(browser().loadView(Tab::search)->content());
    const auto rowsOfFirst = [&] {
        results = qobject_cast<ServerSearchResults*>(browser().loadView(Tab::search)->content());
        if (!results || browser().loadView(Tab::search)->look() != OnlineLoadView::Look::content)
            return false;
        for (const OnlineTrackRow& row : results->songs()->rows())
            if (row.path && row.path->startsWith(u"sivaro-server://"_s + a.id))
                return true;
        return false;
    };
    EXPECT_FALSE(rowsOfFirst());
    ASSERT_TRUE(QTest::qWaitFor([&] {
        EXPECT_FALSE(rowsOfFirst());
        return browser().searchResult().isOk() && !browser().searchResult().value().tracks.isEmpty();
    }, 10000));
    // The first server was not searched again.
    const QList<PeerRequest> toFirst = first_.peer().requests();
    for (int i = firstRequests; i < toFirst.size(); ++i)
        EXPECT_FALSE(toFirst.at(i).queryValue(QStringLiteral("SearchTerm")));
    results = qobject_cast<ServerSearchResults*>(browser().loadView(Tab::search)->content());
    ASSERT_NE(results, nullptr);
    clickRow(results->songs(), 0);
    ASSERT_TRUE(player_.queue().current());
    EXPECT_TRUE(player_.queue().current()->track.path.startsWith(u"sivaro-server://"_s + b.id + u'/'));
}
