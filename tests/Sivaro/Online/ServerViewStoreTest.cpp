/*
 * Runs the media-server page over the real store, with loopback servers in place of the fake
 * service. SetUp() replaces the fixture's usual wiring: the page gets the store and a sleeper on
 * real timers, so the tests wait for conditions instead of answering calls by hand. startAdding()
 * fills a sheet and returns while the login may still be running, and addThroughSheet() waits
 * until the server is stored and the sheet has closed. The tests cover a plain add, adds that
 * outlive their sheet or their section, and a search across a change of server.
 */
#include "ServerPeers.h"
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
#include "Views/Online/OnlineView.h"
#include "Views/Online/OnlineWarningBanner.h"
#include "Views/Online/ServerFormSheet.h"
#include "Views/Online/ServerHeader.h"
#include "Views/Online/ServerSearchResults.h"
#include "Views/Online/TrackList.h"

#include <QLineEdit>
#include <QPushButton>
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
        // This is the player declared below, not the recording one of the base fixture, so songs
        // the store plays end up in a queue the tests can read.
        store_ = std::make_unique<OnlineStore>(&player_, false, true, std::move(options));
        view_ = std::make_unique<ServerView>(*model_, *store_, SearchRule::timerSleeper());
        view_->resize(900, 700);
        view_->show();
    }
    void TearDown() override
    {
        // The view belongs to the base class and would otherwise be destroyed after the store it
        // was built on. Resetting it here keeps the order right.
        view_.reset();
        removeEveryServer(*store_);
        // Checked after the servers are removed, so whatever the removal logs is covered too.
        log_.expectNoneHolds({JellyfinFixture::kPassword.trimmed(), JellyfinFixture::kToken});
        store_.reset();
    }

    // Fills the sheet the page opens and presses Return, as a user would.
    ServerFormSheet* startAdding(ServerView& view, const QString& address, ServerType type = ServerType::jellyfin,
        const QString& user = JellyfinFixture::kUser, const QString& password = JellyfinFixture::kPassword)
    {
        view.openSheet();
        ServerFormSheet* sheet = view.sheet();
        EXPECT_NE(sheet, nullptr);
        if (!sheet)
            return nullptr;
        QTest::mouseClick(sheet->chip(type), Qt::LeftButton);
        // One click is meant to allow plain HTTP, which the loopback addresses need. It relies on
        // the sheet opening with the switch off.
        QTest::mouseClick(sheet->allowHttpSwitch(), Qt::LeftButton);
        sheet->addressField()->setText(address);
        QTest::keyClicks(sheet->usernameField(), user);
        // Typed keys stop at ASCII; the password may hold more.
        sheet->passwordField()->setText(password);
        QTest::keyClick(sheet->passwordField(), Qt::Key_Return);
        return sheet;
    }

    // Adds a server through the sheet and waits until it is stored and the sheet has closed.
    void addThroughSheet(const QString& address, ServerType type = ServerType::jellyfin,
        const QString& user = JellyfinFixture::kUser, const QString& password = JellyfinFixture::kPassword)
    {
        // The count is taken before the sheet is submitted, so a fast answer cannot be mistaken
        // for the starting state.
        const qsizetype before = store_->servers().size();
        ASSERT_TRUE(startAdding(*view_, address, type, user, password));
        ASSERT_TRUE(QTest::qWaitFor([&] { return store_->servers().size() == before + 1 && !view_->sheet(); }, 10000));
    }

    QStringList albumTitles()
    {
        QStringList titles;
        // Without a card grid as content, for instance during a load, the list stays empty.
        // Callers can therefore wait for it to fill.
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
    // Hides the base fixture's pointer of the same name, and the fixture's model keeps the
    // recording player. The route must be declared before this and the store after it, because
    // members are built in order and destroyed in reverse.
    Player player_ {route_, std::make_unique<OfflineOutput>()};
    std::unique_ptr<OnlineStore> store_;
};

// The same over each kind of server.
class ServerViewStorePeersTest : public ServerViewStoreTest, public ::testing::WithParamInterface<ServerType> {
protected:
    static void SetUpTestSuite() { ServerPeers::startShared(); }
    static void TearDownTestSuite() { ServerPeers::stopShared(); }

    ServerPeers peers_;
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Kinds, ServerViewStorePeersTest, ::testing::Values(ServerType::subsonic, ServerType::jellyfin),
    [](const ::testing::TestParamInfo<ServerType>& kind) { return raw(kind.param).toStdString(); });

TEST_P(ServerViewStorePeersTest, AnAddedPlainServerIsSelectedWarnedOfAndBrowsed)
{
    ASSERT_TRUE(peers_.ready()) << "the Subsonic server could not be set up";
    const ServerPeers::Peer peer = peers_.of(GetParam());
    EXPECT_TRUE(view_->emptyState()->isVisible());
    // Outer spaces and a scheme in capitals must not stop the add, nor the warning about a plain
    // connection.
    addThroughSheet(u"  HTTP://"_s + peer.plain + u" "_s, GetParam(), peer.user, peer.password);
    const QList<SChip*> chips = browser().header()->serverChips();
    ASSERT_EQ(chips.size(), 1);
    EXPECT_TRUE(chips.first()->selected());
    EXPECT_EQ(chips.first()->symbol(), QStringLiteral("server.rack"));
    EXPECT_TRUE(browser().banner()->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !albumTitles().isEmpty(); }, 10000));
    QStringList titles = albumTitles();
    // Sorted because the order depends on the server, while both kinds must hold the same two
    // albums.
    titles.sort();
    EXPECT_EQ(titles, (QStringList {"First Light", "Second"}));
    // TearDown() looks for the Jellyfin fixture's secrets, so those of the chosen peer are checked
    // here.
    log_.expectNoneHolds(peer.secrets);
}

TEST_F(ServerViewStoreTest, ACancelledAddStillLandsSelectedAndLeavesANewerSheetAsTyped)
{
    // Holds the login back long enough to cancel the first sheet and type into a second one before
    // the answer.
    first_.delayLogin(1500ms);
    ServerFormSheet* first = startAdding(*view_, QStringLiteral("http://127.0.0.1:%1").arg(first_.port()));
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->busy());
    // Turns null when the sheet is deleted, so the end of the test can ask about it without
    // touching a dead object.
    const QPointer<ServerFormSheet> cancelled(first);
    QTest::mouseClick(first->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(view_->sheet(), nullptr);
    // The page has let go of the sheet, but the object must still be alive here, since its login
    // is still out.
    EXPECT_FALSE(first->isVisible());

    view_->openSheet();
    ServerFormSheet* second = view_->sheet();
    ASSERT_NE(second, nullptr);
    QTest::keyClicks(second->addressField(), QStringLiteral("typed"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return store_->servers().size() == 1; }, 10000));
    const ServerAccount added = store_->servers().first();
    // Cancelling closed the sheet but did not withdraw the add: the server is stored and becomes
    // the active one.
    EXPECT_EQ(view_->activeServer()->id, added.id);
    const QList<SChip*> chips = browser().header()->serverChips();
    ASSERT_EQ(chips.size(), 1);
    EXPECT_TRUE(chips.first()->selected());
    EXPECT_EQ(view_->sheet(), second);
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->addressField()->text(), QStringLiteral("typed"));
    // Runs deletions that are still queued. After its answer the cancelled sheet must be gone and
    // not linger hidden.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(cancelled.isNull());
}

TEST_F(ServerViewStoreTest, AnAddStillLandsWhenTheOnlineSectionIsLeftBeforeItsAnswer)
{
    first_.delayLogin(1000ms);
    // A second page, apart from the one SetUp() made, which the test can destroy together with its
    // section.
    auto section = std::make_unique<OnlineView>(*model_, *store_);
    section->resize(900, 700);
    section->show();
    section->setTab(OnlineView::Tab::server);
    auto* page = qobject_cast<ServerView*>(section->page(OnlineView::Tab::server));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(startAdding(*page, QStringLiteral("http://127.0.0.1:%1").arg(first_.port())));
    // Takes the page and its open sheet away while the login is pending. From here on the store
    // has to finish the add alone.
    section.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return store_->servers().size() == 1; }, 10000));
    // The account must not be stored without its secret, even with nobody left to hear the answer.
    EXPECT_TRUE(keyring::lookup(store_->servers().first().id).contains(JellyfinFixture::kToken));
}

TEST_F(ServerViewStoreTest, ASearchAfterAServerChangeShowsAndPlaysOnlyTheNewServer)
{
    addThroughSheet(QStringLiteral("http://127.0.0.1:%1").arg(first_.port()));
    addThroughSheet(QStringLiteral("http://127.0.0.1:%1").arg(second_.port()));
    const ServerAccount a = store_->servers().at(0);
    const ServerAccount b = store_->servers().at(1);
    // The server added last is the selected one, so the first has to be chosen again.
    view_->chooseServer(a.id);
    QTest::mouseClick(browser().tabChip(Tab::search), Qt::LeftButton);
    browser().searchField()->setText(QStringLiteral("ab"));
    // A blank search also counts as ok, so the wait asks for tracks as well.
    ASSERT_TRUE(QTest::qWaitFor([&] { return browser().searchResult().isOk() && !browser().searchResult().value().tracks.isEmpty(); }, 10000));
    // Marks where the first server's requests stood, so later ones can be told from those of this
    // search.
    const int firstRequests = int(first_.peer().requests().size());

    // The server changes while another tab is open. The text stays in the field, and returning to
    // the search tab must search the new server for it.
    QTest::mouseClick(browser().tabChip(Tab::albums), Qt::LeftButton);
    view_->chooseServer(b.id);
    QTest::mouseClick(browser().tabChip(Tab::search), Qt::LeftButton);
    // From here on no row of the first server may show.
    auto* results = qobject_cast<ServerSearchResults*>(browser().loadView(Tab::search)->content());
    const auto rowsOfFirst = [&] {
        // Fetched again at each call, because the content widget may have been replaced since the
        // last one.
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
        // Checked at each poll and not just at the end, so old rows that show for a while during
        // the load also fail the test.
        EXPECT_FALSE(rowsOfFirst());
        return browser().searchResult().isOk() && !browser().searchResult().value().tracks.isEmpty();
    }, 10000));
    // The first server was not searched again.
    const QList<PeerRequest> toFirst = first_.peer().requests();
    // Other requests to the first server are allowed here; the ones with a search term are not.
    for (int i = firstRequests; i < toFirst.size(); ++i)
        EXPECT_FALSE(toFirst.at(i).queryValue(QStringLiteral("SearchTerm")));
    results = qobject_cast<ServerSearchResults*>(browser().loadView(Tab::search)->content());
    ASSERT_NE(results, nullptr);
    clickRow(results->songs(), 0);
    ASSERT_TRUE(player_.queue().current());
    // The slash after the id ends the match there, so a longer id with the same start would not
    // pass.
    EXPECT_TRUE(player_.queue().current()->track.path.startsWith(u"sivaro-server://"_s + b.id + u'/'));
}
