/*
 * Tests how the media-server page turns clicks into service calls and what it does with the
 * answers, over a fake service that leaves each call pending. A typical test clicks, compares the
 * service's log with the expected calls, then completes a chosen call and looks at the page.
 * Because the order of answers is in the test's hands, late, overtaken and orphaned answers can be
 * played through exactly. Searches also wait on a manual sleeper, so no search call exists until
 * the test releases the pause. The last test swaps in a loopback peer for cover images and counts
 * real fetches.
 */
#include "ServerViewFixture.h"

#include "Data/L10n.h"
#include "QtPrinters.h"
#include "Online/Streams.h"
#include "Views/Components/EmptyState.h"
#include "Views/Components/IconButton.h"
#include "Views/Components/PrimaryButton.h"
#include "Views/Components/SChip.h"
#include "Views/Components/SToggle.h"
#include "Views/Online/CoverLoader.h"
#include "Views/Online/OnlineSearchField.h"
#include "Views/Online/OnlineWarningBanner.h"
#include "Views/Online/ServerArtistAlbumsView.h"
#include "Views/Online/ServerFormSheet.h"
#include "Views/Online/ServerHeader.h"
#include "Views/Online/ServerSaveButton.h"
#include "Views/Online/ServerSearchResults.h"
#include "Views/Online/TrackList.h"
#include "Views/Online/ServerTrackListView.h"

#include "LoopbackPeer.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>

using namespace sivaro;
using Albums = LoadState<QList<ServerAlbum>>;
using Artists = LoadState<QList<ServerArtist>>;
using Found = LoadState<ServerSearch>;

namespace {

class ServerViewTest : public ServerViewFixture {
protected:
    QStringList serverCalls() const
    {
        QStringList calls;
        // The tests change the server list themselves, so those lines are left out and what
        // remains is what the page asked for.
        for (const QString& line : online_.log())
            if (!line.startsWith(QStringLiteral("setServers")))
                calls << line;
        return calls;
    }

    // Types into the search field and lets the pause end.
    void search(const QString& text)
    {
        browser().searchField()->setText(text);
        sleeper_.releaseAll();
    }

    // Presses the alert's button of the given role.
    static void answerAlert(QMessageBox* alert, QMessageBox::ButtonRole role)
    {
        ASSERT_NE(alert, nullptr);
        // Finds the button by role, so the tests depend neither on its label nor on the order of
        // the buttons.
        for (QAbstractButton* button : alert->buttons())
            if (alert->buttonRole(button) == role)
                click(button);
    }

    QStringList titlesShown(Tab tab)
    {
        QStringList titles;
        // Empty while the tab shows something other than a card grid, such as a load in progress.
        if (ServerCardGrid* shown = grid(tab))
            for (const ServerCard& card : shown->cards())
                titles << card.card.title;
        return titles;
    }
};

} // namespace

TEST_F(ServerViewTest, WithoutAServerOnlyTheEmptyStateShowsAndItsButtonOpensTheSheet)
{
    ServerView& view = makeView({});
    EXPECT_TRUE(view.emptyState()->isVisible());
    EXPECT_FALSE(view.browser()->isVisible());
    // Without a server there is nobody to ask, so not a single call may go out.
    EXPECT_TRUE(online_.log().isEmpty());
    click(view.emptyState()->button());
    ServerFormSheet* sheet = view.sheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
}

TEST_F(ServerViewTest, TabsSortsAndChipsReloadWhatTheyShow)
{
    makeView({account("A"), account("B")});
    struct Step {
        std::function<void()> act;
        QStringList sent;
    };
    // Building the page already loads the first server's albums, in the default order.
    EXPECT_EQ(serverCalls(), QStringList {"albums(A, newest)"});
    // The steps run in sequence and share state. Clicking the selected sort again sends nothing,
    // while clicking the active server's chip again does reload. The chosen sort survives that
    // reload, so the fifth step asks for frequent and not newest. Choosing B on the playlists tab
    // loads B's playlists and no albums, and an empty search field sends nothing.
    const QList<Step> steps {
        {[&] { click(browser().tabChip(Tab::artists)); }, {"artists(A)"}},
        {[&] { click(browser().tabChip(Tab::albums)); }, {"albums(A, newest)"}},
        {[&] { click(browser().sortChip(AlbumSort::frequent)); }, {"albums(A, frequent)"}},
        {[&] { click(browser().sortChip(AlbumSort::frequent)); }, {}},
        {[&] { click(browser().header()->serverChips().at(0)); }, {"albums(A, frequent)"}},
        {[&] { click(browser().tabChip(Tab::playlists)); }, {"playlists(A)"}},
        {[&] { click(browser().header()->serverChips().at(1)); }, {"playlists(B)"}},
        {[&] { click(browser().tabChip(Tab::search)); }, {}},
    };
    for (const Step& step : steps) {
        online_.clearLog();
        step.act();
        // Compares the whole list, so an extra request fails a step just as a lacking one does.
        EXPECT_EQ(serverCalls(), step.sent);
        if (!step.sent.isEmpty() && browser().tab() != Tab::search) {
            EXPECT_EQ(browser().loadView(browser().tab())->look(), OnlineLoadView::Look::loading);
        }
    }
    EXPECT_TRUE(browser().sortChip(AlbumSort::frequent)->selected());
    EXPECT_FALSE(browser().sortChip(AlbumSort::newest)->selected());
}

TEST_F(ServerViewTest, OnlyTheNewestAlbumLoadIsStoredInWhicheverOrderTheAnswersCome)
{
    // Both orders of arrival run through the same steps and must end in the same picture.
    for (const bool newerFirst : {true, false}) {
        SCOPED_TRACE(newerFirst ? "newer answers first" : "older answers first");
        makeView({account("A"), account("B")});
        // The load that makeView() started is still pending and becomes the older of the two.
        const int older = online_.callsOf(QStringLiteral("albums")).last();
        click(browser().sortChip(AlbumSort::alphabetical));
        const int newer = online_.callsOf(QStringLiteral("albums")).last();
        const int first = newerFirst ? newer : older;
        const int second = newerFirst ? older : newer;
        online_.complete(first, std::any(Albums::ok({album(first == newer ? "new" : "old")})));
        // With the older answer first, it is dropped: no title shows and the page keeps loading.
        // With the newer first, its album shows at once and the load is over.
        EXPECT_EQ(titlesShown(Tab::albums), newerFirst ? QStringList {"Album new"} : QStringList {});
        EXPECT_EQ(browser().albums().isLoading(), !newerFirst);
        online_.complete(second, std::any(Albums::ok({album(second == newer ? "new" : "old")})));
        // In the first round the old answer arrives last and must not replace the new album.
        EXPECT_EQ(titlesShown(Tab::albums), QStringList {"Album new"});

        // A server chosen while the albums of the one before load.
        click(browser().sortChip(AlbumSort::newest));
        // Going back to newest starts another load of A, which the change to B then overtakes.
        const int ofA = online_.callsOf(QStringLiteral("albums")).last();
        click(browser().header()->serverChips().at(1));
        const int ofB = online_.callsOf(QStringLiteral("albums")).last();
        online_.complete(newerFirst ? ofB : ofA, std::any(Albums::ok({album(newerFirst ? "B" : "A")})));
        EXPECT_EQ(browser().albums().isLoading(), !newerFirst);
        online_.complete(newerFirst ? ofA : ofB, std::any(Albums::ok({album(newerFirst ? "A" : "B")})));
        // B is the active server in both rounds, so A's album may not show whether it came before
        // or after.
        EXPECT_EQ(titlesShown(Tab::albums), QStringList {"Album B"});
        // The next round starts with no view, no pending call and an empty log.
        view_.reset();
        online_.completeAll();
        online_.clearLog();
    }
}

TEST_F(ServerViewTest, ASearchOfAnotherServerIsNeverShownAndTheSameSearchIsNotSentTwice)
{
    makeView({account("A"), account("B")});
    answerLast(QStringLiteral("albums"), std::any(Albums::ok({})));
    click(browser().tabChip(Tab::search));
    EXPECT_TRUE(browser().searchBlank()->isVisible());
    // The spaces around the text are not part of the search: the service is asked for ab.
    search(QStringLiteral(" ab "));
    ASSERT_EQ(serverCalls().last(), QStringLiteral("serverSearch(A, ab)"));
    answerLast(QStringLiteral("serverSearch"), std::any(Found::ok({{}, {}, {song("a1")}})));
    ASSERT_EQ(browser().searchResult().value().tracks.size(), 1);

    // The same server and text again sends nothing.
    click(browser().tabChip(Tab::albums));
    click(browser().tabChip(Tab::search));
    // Leaving the tab and coming back finds the same server and text, so the count stays at one.
    EXPECT_EQ(online_.callsOf(QStringLiteral("serverSearch")).size(), 1);

    // A search still out when the server changes is dropped; the other server is searched anew.
    search(QStringLiteral("abc"));
    // This search is left unanswered, so that its answer can arrive after the change of server.
    const int late = online_.callsOf(QStringLiteral("serverSearch")).last();
    click(browser().tabChip(Tab::albums));
    click(browser().header()->serverChips().at(1));
    // The change clears the result at once to an empty one that is not loading, so the row a1 is
    // gone as well.
    EXPECT_TRUE(browser().searchResult().isOk());
    EXPECT_TRUE(browser().searchResult().value().tracks.isEmpty());
    online_.complete(late, std::any(Found::ok({{}, {}, {song("a2")}})));
    // The answer belongs to A and is dropped, though the text in the field is still the same.
    EXPECT_TRUE(browser().searchResult().value().tracks.isEmpty());
    click(browser().tabChip(Tab::search));
    // The tab shows loading as soon as it opens, before the pause has ended and the call has been
    // sent. An empty result shown here would look like a search without hits.
    EXPECT_TRUE(browser().searchResult().isLoading());
    sleeper_.releaseAll();
    EXPECT_EQ(serverCalls().last(), QStringLiteral("serverSearch(B, abc)"));
    answerLast(QStringLiteral("serverSearch"), std::any(Found::ok({{}, {}, {song("b1"), song("b2"), song("b3")}})));
    auto* results = qobject_cast<ServerSearchResults*>(browser().loadView(Tab::search)->content());
    ASSERT_NE(results, nullptr);
    clickRow(results->songs(), 2);
    // A click plays the whole result list from the clicked row: row 2 is the third song, and the
    // two before it are in the queue too.
    EXPECT_EQ(online_.log().last(), QStringLiteral("playSongs(B, b1 b2 b3, 2)"));
    EXPECT_EQ(results->songs()->rows().at(0).path, Streams::serverPath(account("B"), song("b1")));
    // Covers of a media server's songs may be redirected within the same origin and no further.
    EXPECT_EQ(results->songs()->rows().at(0).coverRedirects, OnlineRequest::Redirects::sameOrigin);
}

TEST_F(ServerViewTest, TheRemovalAlertRemovesTheServerItNamed)
{
    ServerView& view = makeView({account("A"), account("B")});
    click(browser().header()->removeButton());
    QMessageBox* alert = view.removalAlert();
    ASSERT_NE(alert, nullptr);
    // The server's name is typed by the user. As plain text, any markup in it shows as written and
    // is not interpreted.
    EXPECT_EQ(alert->textFormat(), Qt::PlainText);
    EXPECT_EQ(alert->text(), L("server_remove_title", QStringLiteral("Server A")));
    EXPECT_EQ(alert->informativeText(), L("server_remove_desc"));

    // Cancel changes nothing.
    answerAlert(alert, QMessageBox::RejectRole);
    // The rejected alert is finished, so the next click on the remove button can open a new one.
    EXPECT_EQ(online_.callsOf(QStringLiteral("removeServer")).size(), 0);

    // A late add makes another server active while the alert is open; Confirm still removes A.
    click(browser().header()->removeButton());
    alert = view.removalAlert();
    online_.setServers({account("A"), account("B"), account("C")});
    view.chooseServer(QStringLiteral("C"));
    answerAlert(alert, QMessageBox::DestructiveRole);
    // The alert holds on to the server it was opened for, not to the one that is active when it is
    // confirmed.
    EXPECT_EQ(online_.log().filter(QStringLiteral("removeServer")), QStringList {"removeServer(A)"});
    // The removal leaves B and C, and the first of them becomes active although C had been chosen.
    EXPECT_EQ(view.activeServer()->id, QStringLiteral("B"));

    // A server that went while its alert was open is not removed twice, nor is another.
    view.openRemovalAlert();
    alert = view.removalAlert();
    // B, named by the open alert, disappears from the list. Confirming must then send no removal,
    // neither for B nor for C, which took its place.
    online_.setServers({account("C")});
    online_.clearLog();
    answerAlert(alert, QMessageBox::DestructiveRole);
    EXPECT_TRUE(online_.log().filter(QStringLiteral("removeServer")).isEmpty());
    // B is put back in front, so the next removal has a server to move on from.
    online_.setServers({account("B"), account("C")});

    view.openRemovalAlert();
    answerAlert(view.removalAlert(), QMessageBox::DestructiveRole);
    // B was active and is gone, so C takes over and the browser stays on screen.
    EXPECT_EQ(view.activeServer()->id, QStringLiteral("C"));
    EXPECT_TRUE(browser().isVisible());
    view.openRemovalAlert();
    answerAlert(view.removalAlert(), QMessageBox::DestructiveRole);
    // With the last server removed there is no active one, and the page returns to its empty
    // state.
    EXPECT_FALSE(view.activeServer());
    EXPECT_TRUE(view.emptyState()->isVisible());
}

TEST_F(ServerViewTest, ACancelledSheetsLateSuccessSelectsTheServerAndClosesNoNewerSheet)
{
    ServerView& view = makeView({account("A")});
    click(browser().header()->addChip());
    ServerFormSheet* first = view.sheet();
    ASSERT_NE(first, nullptr);
    first->addressField()->setText(QStringLiteral("https://new.example"));
    first->usernameField()->setText(QStringLiteral("dj"));
    click(first->saveButton());
    // Cancel hides the sheet but does not withdraw the add, which is still pending and is answered
    // further down.
    click(first->cancelButton());
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(view.sheet(), nullptr);

    click(browser().header()->addChip());
    ServerFormSheet* second = view.sheet();
    // The page must make a fresh sheet and not bring the cancelled one back.
    ASSERT_NE(second, first);
    second->addressField()->setText(QStringLiteral("typed"));

    // The list gains N before the add is answered, so the page can find the server it is told to
    // select.
    online_.setServers({account("A"), account("N")});
    answerLast(QStringLiteral("addServer"), std::any(OnlineService::AddServerResult(account("N"))));
    EXPECT_EQ(view.activeServer()->id, QStringLiteral("N"));
    // Read again after the change, since the header now has a chip for N as well.
    const QList<SChip*> chips = browser().header()->serverChips();
    ASSERT_EQ(chips.size(), 2);
    EXPECT_TRUE(chips.at(1)->selected());
    EXPECT_FALSE(chips.at(0)->selected());
    // The answer belongs to the first sheet, so the second stays open with its text.
    EXPECT_EQ(view.sheet(), second);
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->addressField()->text(), QStringLiteral("typed"));
    // Selecting N loads its albums without a click. The log is filtered to album calls, so others
    // do not matter here.
    EXPECT_EQ(serverCalls().filter(QStringLiteral("albums")).last(), QStringLiteral("albums(N, newest)"));
}

TEST_F(ServerViewTest, TheBannerFollowsThePlainSchemeAndTheSwitchWritesTheDataSaver)
{
    struct Case {
        const char* url;
        bool banner;
    };
    // QUrl turns the scheme into lower case when it parses, so the capital form has to warn just
    // like the first.
    for (const Case& c : {Case {"http://10.0.0.2", true}, Case {"HTTP://10.0.0.2", true}, Case {"https://m", false}}) {
        // Each round replaces the page, so the switch below belongs to the one with the https
        // server.
        makeView({account("A", QString::fromLatin1(c.url))});
        EXPECT_EQ(browser().banner()->isVisible(), c.banner) << c.url;
    }
    SToggle* saver = browser().header()->dataSaverSwitch();
    click(saver);
    // The click must reach the service and not just move the switch.
    EXPECT_TRUE(online_.dataSaver());
    EXPECT_TRUE(saver->isOn());
    EXPECT_TRUE(browser().header()->dataSaverGroup()->toolTip().contains(L("server_data_saver_desc")));
}

TEST_F(ServerViewTest, AnUnknownChoiceFallsBackToTheFirstServer)
{
    ServerView& view = makeView({account("A"), account("B")});
    view.chooseServer(QStringLiteral("B"));
    online_.setServers({account("A")});
    // The choice and the active server are two things: the choice stays at B although B is gone,
    // and the active server is worked out from the list and falls back to A.
    EXPECT_EQ(view.selectedServerId(), QStringLiteral("B"));
    EXPECT_EQ(view.activeServer()->id, QStringLiteral("A"));
    EXPECT_TRUE(browser().header()->serverChips().at(0)->selected());
    EXPECT_EQ(browser().header()->serverChips().at(0)->symbol(), QStringLiteral("server.rack"));
}

TEST_F(ServerViewTest, CardsOpenPagesAndEachWayBackLoadsAgain)
{
    ServerView& view = makeView({account("A")});
    // The album load is answered first, so the calls that follow come from the artists tab and the
    // pages.
    answerLast(QStringLiteral("albums"), std::any(Albums::ok({})));
    click(browser().tabChip(Tab::artists));
    answerLast(QStringLiteral("artists"), std::any(Artists::ok({{"ar1", "Ana", 3, std::nullopt}})));
    clickCard(grid(Tab::artists)->grid(), 0);
    auto* artist = qobject_cast<ServerArtistAlbumsView*>(view.detailPage());
    ASSERT_NE(artist, nullptr);
    // An open page takes the browser's place and does not lie beside it.
    EXPECT_FALSE(browser().isVisible());
    EXPECT_EQ(serverCalls().last(), QStringLiteral("artistAlbums(A, ar1)"));
    answerLast(QStringLiteral("artistAlbums"), std::any(Albums::ok({album("x", 1999)})));
    auto* albums = qobject_cast<ServerCardGrid*>(artist->loadView()->content());
    ASSERT_NE(albums, nullptr);
    // On an artist's page the card shows the year under the title, not the artist's name, which is
    // Ana for this album.
    EXPECT_EQ(albums->cards().at(0).card.subtitle, QStringLiteral("1999"));
    // Opens the album on top of the artist page, so there are now two pages to come back from.
    clickCard(albums->grid(), 0);
    auto* page = qobject_cast<ServerTrackListView*>(view.detailPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(serverCalls().last(), QStringLiteral("album(A, x)"));
    // The button carries the server's name, even though the page it leads back to is the artist's.
    EXPECT_EQ(qobject_cast<QAbstractButton*>(page->backButton())->text(), QStringLiteral("Server A"));

    click(page->backButton());
    EXPECT_EQ(serverCalls().last(), QStringLiteral("artistAlbums(A, ar1)"));
    // Asked for anew, because the pointer from before may belong to a page that no longer exists.
    artist = qobject_cast<ServerArtistAlbumsView*>(view.detailPage());
    ASSERT_NE(artist, nullptr);
    // The albums answered earlier are not shown again from memory: the page is loading until the
    // new call is answered.
    EXPECT_EQ(artist->loadView()->look(), OnlineLoadView::Look::loading);
    click(artist->backButton());
    EXPECT_EQ(view.detailPage(), nullptr);
    // The browser comes back on the tab it was left on and loads that tab again.
    EXPECT_EQ(browser().tab(), Tab::artists);
    EXPECT_EQ(serverCalls().last(), QStringLiteral("artists(A)"));
}

TEST_F(ServerViewTest, PagesAndTheViewGoingAwayLeaveEveryLateAnswerUnheard)
{
    ServerView& view = makeView({account("A")});
    click(browser().tabChip(Tab::search));
    // One search sent and one still in its pause when the view goes.
    search(QStringLiteral("ab"));
    // Without the sent search, the part about its late answer would prove nothing.
    ASSERT_EQ(online_.callsOf(QStringLiteral("serverSearch")).size(), 1);
    // Typed but not released, so this search waits in the sleeper and has not become a call.
    browser().searchField()->setText(QStringLiteral("abc"));

    // A page that is gone before its answer.
    view.push(ServerRoute::toPlaylist(QStringLiteral("p1")));
    const int playlist = online_.callsOf(QStringLiteral("playlist")).last();
    view.pop();
    // Deletes the popped page for real. Otherwise the answer below could still reach a page that
    // is merely waiting to be deleted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    online_.complete(playlist, std::any(LoadState<ServerTrackList>::ok({QStringLiteral("p1"), QStringLiteral("Mix"),
                                   std::nullopt, std::nullopt, {song("s")}})));
    EXPECT_EQ(view.detailPage(), nullptr);
    EXPECT_TRUE(browser().isVisible());

    browser().searchField()->setText(QStringLiteral("ab"));
    click(browser().header()->addChip());
    ServerFormSheet* sheet = view.sheet();
    ASSERT_NE(sheet, nullptr);
    sheet->addressField()->setText(QStringLiteral("https://x"));
    sheet->usernameField()->setText(QStringLiteral("dj"));
    click(sheet->saveButton());
    view.push(ServerRoute::toArtist({"ar", "Ana", 1, std::nullopt}));
    // The album load, the search, the add and the artist's albums were all sent without being
    // answered, so there is plenty left to arrive late.
    EXPECT_GE(online_.pendingCount(), 3);
    // The view goes first. The pause then ends, the list changes and the calls are answered, each
    // of which would once have reached it.
    view_.reset();
    sleeper_.releaseAll();
    online_.setServers({account("A"), account("N")});
    online_.completeAll();
    // Answering may not start further calls: with the view gone, nobody is left to ask again.
    EXPECT_EQ(online_.pendingCount(), 0);
}

TEST_F(ServerViewTest, FiveThousandArtistsAskForTheCoversOfTheCardsOnScreenOnly)
{
    LoopbackPeer covers;
    makeView({account("A")});
    answerLast(QStringLiteral("albums"), std::any(Albums::ok({})));
    click(browser().tabChip(Tab::artists));
    QList<ServerArtist> many;
    // Each cover has its own path ending in the artist's number, so a request tells which card it
    // was for.
    for (int i = 0; i < 5000; ++i)
        many.append({QString::number(i), QStringLiteral("Artist %1").arg(i), 1,
            covers.url(QStringLiteral("/cover/%1").arg(i).toLatin1())});
    CoverLoader& loader = CoverLoader::shared();
    // The loader is shared beyond this test, so its counter need not start at zero and only
    // differences are used.
    const int before = loader.fetches();
    answerLast(QStringLiteral("artists"), std::any(Artists::ok(many)));
    ServerCardGrid* shown = grid(Tab::artists);
    ASSERT_NE(shown, nullptr);
    // Fetches start from the event loop, not from the answer itself, so the test waits for the
    // first one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return loader.fetches() > before; }));
    QCoreApplication::processEvents();

    // The cards that meet the scroll area's view, in the grid's own coordinates.
    const auto onScreen = [&] {
        // Maps the viewport's top left corner into the grid, so the rectangle moves down the grid
        // as the view scrolls and can be compared with cardRect().
        const QRect seen(shown->grid()->mapFrom(shown->viewport(), QPoint()), shown->viewport()->size());
        int count = 0;
        for (int i = 0; i < many.size(); ++i)
            count += shown->grid()->cardRect(i).intersects(seen) ? 1 : 0;
        return count;
    };
    const int asked = loader.fetches() - before;
    EXPECT_GT(asked, 0);
    EXPECT_LE(asked, onScreen());
    // The loop below would pass without checking anything if no request had arrived yet.
    ASSERT_TRUE(covers.waitForRequests(1));
    // The prefix /cover/ is seven characters long, so /cover/12 gives 12. If eight covers were
    // asked for, the numbers may run from 0 to 7, meaning they belong to the first cards.
    for (const PeerRequest& request : covers.requests())
        EXPECT_LT(request.rawPath.mid(7).toInt(), asked) << request.rawPath.toStdString();

    // Jumps to the end in one step, passing thousands of cards that are not shown at rest.
    shown->verticalScrollBar()->setValue(shown->verticalScrollBar()->maximum());
    const auto askedForLast = [&] {
        for (const PeerRequest& request : covers.requests())
            if (request.rawPath == "/cover/4999")
                return true;
        return false;
    };
    // Proves that scrolling does load the new cards. Without it, a loader that stopped after the
    // first screen would pass the limit below.
    EXPECT_TRUE(QTest::qWaitFor(askedForLast));
    // The first screen and the last one together are the limit, so the cards skipped in between
    // may not have been fetched.
    EXPECT_LE(loader.fetches() - before, asked + onScreen());
    // Every fetch ends before the test does.
    EXPECT_TRUE(QTest::qWaitFor([&] { return loader.pending() == 0; }));
}
