/*
 * Exercises the music page of the online screen: typed searches, filters, collections, artist
 * cards, home rows and the donation link. A query passes two gates the tests control: the sleeper
 * holds the pause after typing, and the fake service then holds the request until it is completed.
 * What the page did is read from its widgets and from the service's log of calls, where an
 * unchanged log proves that nothing was sent. Pointers to content widgets are compared before and
 * after a step to show that the page kept them instead of building new ones.
 */
#include "CatalogueFixture.h"
#include "CatalogueTestData.h"
#include "FakeOnlineService.h"
#include "ManualSleeper.h"
#include "QtPrinters.h"

#include "Data/L10n.h"
#include "Views/Components/EmptyState.h"
#include "Views/Components/SChip.h"
#include "Views/Online/AdaptiveGrid.h"
#include "Views/Online/CardStrip.h"
#include "Views/Online/CatalogueHomeContent.h"
#include "Views/Online/CatalogueResultsContent.h"
#include "Views/Online/CollectionDetailView.h"
#include "Views/Online/OnlineBackHeader.h"
#include "Views/Online/OnlineLoadView.h"
#include "Views/Online/OnlineSearchField.h"
#include "Views/Online/OnlineTabPages.h"
#include "Views/Online/OnlineView.h"
#include "Views/Online/SivaroMusicView.h"
#include "Views/Online/TrackList.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using namespace sivaro;
using namespace CatalogueTestData;
using Filter = SivaroMusicView::SearchFilter;
using Content = SivaroMusicView::Content;

namespace {

// A click on one item of a strip or list.
void activate(QAbstractItemView* view, int row)
{
    // A fatal assertion returns from this helper alone, so the calling test carries on with its
    // next statement.
    ASSERT_NE(view, nullptr);
    const QModelIndex index = view->model()->index(row, 0);
    // visualRect is in viewport coordinates, and the viewport is the widget that takes the mouse
    // in an item view, so the click goes there and not to the view itself.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

// A click on one card of a grid.
void activate(AdaptiveGrid* grid, int card)
{
    ASSERT_NE(grid, nullptr);
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cardRect(card).center().toPoint());
}

// Holds the page together with the service and sleeper it refers to. The page is declared last, so
// it is also destroyed before them.
class SivaroMusicViewTest : public CatalogueFixture {
protected:
    void TearDown() override
    {
        // Every pause and call still pending ends, with the page gone or not.
        page_.reset();
        // Pauses end before calls are completed, so a call that starts when a pause ends is still
        // caught by completeAll.
        sleeper_.releaseAll();
        online_.completeAll();
        CatalogueFixture::TearDown();
    }

    SivaroMusicView& page()
    {
        // Built at the first call, which lets a test set the home answer beforehand. After
        // page_.reset() another call would build a new page, so a test about a page that is gone
        // must not come through here.
        if (!page_) {
            page_ = std::make_unique<SivaroMusicView>(model(), online_, sleeper_.sleeper());
            page_->resize(1000, 760);
            page_->show();
        }
        return *page_;
    }

    // Types the query, lets its pause pass and answers its search.
    void search(const QString& query, const CloudSearch& found)
    {
        page().setQuery(query);
        // The newest pause has index asked() - 1: after three pauses, index 2 is released and the
        // two earlier ones are left alone.
        sleeper_.release(sleeper_.asked() - 1);
        const QList<int> searches = online_.callsOf(QStringLiteral("search"));
        // last() on an empty list is undefined, so a query that sent no search stops here.
        ASSERT_FALSE(searches.isEmpty());
        online_.complete(searches.last(), LoadState<CloudSearch>::ok(found));
    }

    void clickBack()
    {
        // Needs an open collection; the way back goes through that page's own header button.
        CollectionDetailView* detail = page().collectionPage();
        ASSERT_NE(detail, nullptr);
        detail->backHeader().click();
    }

    // Take the log's size before a step and pass it here: an empty result means the step sent
    // nothing.
    QStringList logSince(qsizetype start) const { return online_.log().mid(start); }

    FakeOnlineService online_;
    ManualSleeper sleeper_;
    std::unique_ptr<SivaroMusicView> page_;
};

TEST_F(SivaroMusicViewTest, TheScreenAsksOnlyForTheHomeAndTabSwitchesKeepTheCataloguesPlace)
{
    // The factory gives the music tab the test's sleeper, so its pauses are under control, and
    // leaves the other tabs to the usual page builder.
    OnlineView screen(model(), online_,
        [this](OnlineView::Tab tab, AppModel& model, OnlineService& online, QWidget* parent) -> QWidget* {
            if (tab == OnlineView::Tab::music)
                return new SivaroMusicView(model, online, sleeper_.sleeper(), parent);
            return OnlineTabPages::page(tab, model, online, parent);
        });
    screen.resize(1000, 760);
    screen.show();
    // The whole log is compared, so a load sent by a tab that is not showing would fail here too.
    EXPECT_EQ(online_.log(), QStringList {QStringLiteral("loadHome(false)")});

    // Results of a search, and a collection opened from them.
    auto* music = qobject_cast<SivaroMusicView*>(screen.page(OnlineView::Tab::music));
    ASSERT_NE(music, nullptr);
    music->setQuery(QStringLiteral("lo"));
    sleeper_.releaseAll();
    online_.complete(online_.callsOf(QStringLiteral("search")).last(), LoadState<CloudSearch>::ok(tenThreeTwo()));
    CatalogueResultsContent* results = music->resultsContent();
    ASSERT_NE(results, nullptr);
    activate(results->collections(), 0);
    CollectionDetailView* detail = music->collectionPage();
    ASSERT_NE(detail, nullptr);
    online_.complete(online_.callsOf(QStringLiteral("collection")).last(),
        LoadState<CloudCollection>::ok(cloudCollection(QStringLiteral("c0"))));
    const QRegularExpression catalogue(QStringLiteral("^(loadHome|search|collection)\\("));
    // Keeps just the catalogue's loads. The radio and server tabs may send calls of their own when
    // they are shown, and those must not upset the later comparison.
    const QStringList asked = online_.log().filter(catalogue);

    // The music tab is left and found again twice, once by way of each of the two other tabs.
    for (OnlineView::Tab tab : {OnlineView::Tab::radio, OnlineView::Tab::music, OnlineView::Tab::server,
             OnlineView::Tab::music})
        screen.setTab(tab);
    EXPECT_EQ(screen.page(OnlineView::Tab::music), music);
    EXPECT_EQ(music->query(), QStringLiteral("lo"));
    // The same addresses mean that the results and the open collection survived the switches and
    // were not rebuilt from the same data.
    EXPECT_EQ(music->resultsContent(), results);
    EXPECT_EQ(music->collectionPage(), detail);
    EXPECT_TRUE(detail->isVisible());
    EXPECT_EQ(online_.log().filter(catalogue), asked) << "no catalogue load is repeated";
    // The screen is a local object and is gone before TearDown runs, so whatever is pending is
    // ended here while it still exists.
    sleeper_.releaseAll();
    online_.completeAll();
}

TEST_F(SivaroMusicViewTest, SearchFiltersShowTheirGroupsAndRowsPlayEveryFoundTrack)
{
    online_.setHome(LoadState<CloudHome>::ok({}));
    search(QStringLiteral("lo"), tenThreeTwo());
    ASSERT_EQ(page().content(), Content::results);
    EXPECT_TRUE(page().chipRow()->isVisible());
    // The total covers every group: 15 found items, of which 10 are tracks. The tracks chip
    // carries no number.
    EXPECT_EQ(page().filterChip(Filter::all)->text(), L("online_search_filter_all") + QStringLiteral(" (15)"));
    EXPECT_EQ(page().filterChip(Filter::tracks)->text(), L("online_search_filter_tracks"));

    struct Row {
        Filter filter;
        int trackRows;  // -1: no tracks group
        bool collections;
        bool artists;
    };
    // With every group showing, the tracks group is cut to 6 rows; its own filter lists all 10.
    // The last row returns to the first filter to show that the cut and the other groups come
    // back.
    const QList<Row> table {
        {Filter::all, 6, true, true},
        {Filter::tracks, 10, false, false},
        {Filter::collections, -1, true, false},
        {Filter::artists, -1, false, true},
        {Filter::all, 6, true, true},
    };
    for (const Row& row : table) {
        page().filterChip(row.filter)->click();
        EXPECT_EQ(page().searchFilter(), row.filter);
        // Exactly one chip is checked after each click.
        for (Filter f : CatalogueSearchFilters::kAll)
            EXPECT_EQ(page().filterChip(f)->isChecked(), f == row.filter);
        CatalogueResultsContent* results = page().resultsContent();
        ASSERT_NE(results, nullptr);
        // A missing group gives a null list, which is mapped to the -1 of the table so that it
        // differs from a group with no rows.
        EXPECT_EQ(results->tracks() ? results->tracks()->model()->rowCount() : -1, row.trackRows) << int(row.filter);
        EXPECT_EQ(results->collections() != nullptr, row.collections);
        EXPECT_EQ(results->artists() != nullptr, row.artists);
        if (row.trackRows > 0) {
            // The header counts the tracks found, not the rows drawn: it says 10 even where 6 are
            // listed.
            EXPECT_EQ(results->headers().first(),
                L("online_search_group_tracks").toUpper() + QLatin1Char(' ') + LP("count_matches", 10, 10));
            const qsizetype before = online_.log().size();
            activate(results->tracks(), 2);
            // A click on the third row queues all ten tracks from index 2, also when s6 to s9 have
            // no row on the screen.
            EXPECT_EQ(logSince(before),
                QStringList {QStringLiteral("play(s0 s1 s2 s3 s4 s5 s6 s7 s8 s9, 2)")});
        }
    }
    // Five filter changes and still one search: filtering works on the answer already held.
    EXPECT_EQ(online_.callsOf(QStringLiteral("search")).size(), 1);
}

TEST_F(SivaroMusicViewTest, AFilterThatShowsNothingKeepsTheChipsAndOneCharacterResetsIt)
{
    online_.setHome(LoadState<CloudHome>::ok({}));
    search(QStringLiteral("lo"), tenThreeTwo());
    page().filterChip(Filter::collections)->click();

    // The search does find something, two tracks, but the collections filter outlives the new
    // query and hides them. That case must show the empty state and keep the chips, or there would
    // be no way back to the tracks.
    CloudSearch onlyTracks;
    onlyTracks.tracks = cloudTracks(QStringLiteral("n"), 2);
    search(QStringLiteral("new"), onlyTracks);
    EXPECT_EQ(page().searchFilter(), Filter::collections);
    EXPECT_TRUE(page().chipRow()->isVisible());
    ASSERT_NE(page().resultsContent(), nullptr);
    EXPECT_EQ(page().resultsContent()->tracks(), nullptr);
    EXPECT_EQ(page().resultsContent()->collections(), nullptr);
    EXPECT_EQ(page().resultsContent()->findChild<EmptyState*>()->findChildren<QLabel*>().first()->text(),
        L("search_no_results_for", QStringLiteral("new")));

    const qsizetype before = online_.log().size();
    // The spaces around the letter do not count, so this is a query of one character.
    page().setQuery(QStringLiteral(" n "));
    EXPECT_EQ(page().content(), Content::hint);
    EXPECT_EQ(page().searchFilter(), Filter::all);
    EXPECT_FALSE(page().chipRow()->isVisible());
    page().setQuery(QString());
    EXPECT_EQ(page().content(), Content::home);
    // Clearing the query leaves no search loading or failed behind.
    EXPECT_TRUE(page().searchState().isOk());
    EXPECT_EQ(logSince(before), QStringList {});
}

// One character as a reader counts it, however many code units it takes: the hint, no
// request, and the filter back to every group.
TEST_F(SivaroMusicViewTest, OneCharacterShowsTheHintSendsNothingAndResetsTheFilter)
{
    online_.setHome(LoadState<CloudHome>::ok({}));
    // One, two and four UTF-16 code units: a plain letter, a letter with a combining accent, and a
    // pair of regional indicators that forms one flag. A check on QString::size() would take the
    // last two for longer queries.
    for (const QString& one : {QStringLiteral("a"), QStringLiteral("e\u0301"), QStringLiteral("\U0001F1FB\U0001F1F3")}) {
        SCOPED_TRACE(one.toStdString());
        search(QStringLiteral("lo"), tenThreeTwo());
        page().filterChip(Filter::collections)->click();
        const qsizetype before = online_.log().size();
        page().setQuery(one);
        // A request waiting behind a pause would not be in the log yet, so the pauses are ended
        // before the log is read.
        sleeper_.releaseAll();
        EXPECT_EQ(page().content(), Content::hint);
        EXPECT_EQ(page().searchFilter(), Filter::all);
        EXPECT_FALSE(page().chipRow()->isVisible());
        EXPECT_EQ(logSince(before), QStringList {});
        // Empties the query so that the next round's search starts from the home again.
        page().setQuery(QString());
    }
}

TEST_F(SivaroMusicViewTest, AnArtistCardSearchesForItsNameWithEveryGroup)
{
    online_.setHome(LoadState<CloudHome>::ok({}));
    search(QStringLiteral("lo"), tenThreeTwo());
    page().filterChip(Filter::artists)->click();
    ASSERT_NE(page().resultsContent()->artists(), nullptr);
    activate(page().resultsContent()->artists(), 1);
    EXPECT_EQ(page().query(), QStringLiteral("Echo"));
    EXPECT_EQ(page().searchFilter(), Filter::all);
    // The state is loading as soon as the card is clicked, while the pause has yet to pass.
    EXPECT_TRUE(page().searchState().isLoading());
    sleeper_.releaseAll();
    // The full list shows that the name was searched for once, with nothing sent in between.
    EXPECT_EQ(online_.log().filter(QStringLiteral("search(")),
        (QStringList {QStringLiteral("search(lo)"), QStringLiteral("search(Echo)")}));
}

TEST_F(SivaroMusicViewTest, BackFromACollectionFindsTheSameResultsAndFilter)
{
    online_.setHome(LoadState<CloudHome>::ok({}));
    search(QStringLiteral("lo"), tenThreeTwo());
    page().filterChip(Filter::collections)->click();
    // Kept for comparison after the way back: the same object has to be showing again, with no
    // second search.
    CatalogueResultsContent* results = page().resultsContent();
    activate(results->collections(), 1);
    ASSERT_NE(page().collectionPage(), nullptr);
    EXPECT_EQ(page().selectedSlug(), QStringLiteral("c1"));
    EXPECT_EQ(online_.log().last(), QStringLiteral("collection(c1)"));
    online_.complete(online_.callsOf(QStringLiteral("collection")).last(),
        LoadState<CloudCollection>::ok(cloudCollection(QStringLiteral("c1"))));

    clickBack();
    EXPECT_EQ(page().collectionPage(), nullptr);
    // The selection is cleared along with the page, so no collection stays chosen behind the
    // results.
    EXPECT_EQ(page().selectedSlug(), std::nullopt);
    EXPECT_EQ(page().resultsContent(), results);
    EXPECT_EQ(page().searchFilter(), Filter::collections);
    EXPECT_EQ(online_.callsOf(QStringLiteral("search")).size(), 1);
}

TEST_F(SivaroMusicViewTest, TheHomeShowsItsRowsInOrderWithModeAndMoodTitles)
{
    CloudHome home;
    home.featuredCollections = {cloudCollection(QStringLiteral("f0"))};
    // Mode names are matched without regard to case, and "ORBIT" and "orbit8D" lead to the same
    // title and badge. "off" gets the generic title and no badge, and "8d" has no collections, so
    // it gives no row.
    home.modeSuggestions = {
        {QStringLiteral("ORBIT"), {cloudCollection(QStringLiteral("m0"))}},
        {QStringLiteral("Virtual71"), {cloudCollection(QStringLiteral("m1"))}},
        {QStringLiteral("off"), {cloudCollection(QStringLiteral("m2"))}},
        {QStringLiteral("8d"), {}},
        {QStringLiteral("orbit8D"), {cloudCollection(QStringLiteral("m3"))}},
    };
    // The empty "calm" is dropped, a mood without a name keeps its row under an empty title, and a
    // first letter outside ASCII is capitalised as well.
    home.moods = {{QStringLiteral("été"), cloudTracks(QStringLiteral("e"), 3)}, {QStringLiteral("calm"), {}},
        {QString(), cloudTracks(QStringLiteral("x"), 1)}, {QStringLiteral("Focus"), cloudTracks(QStringLiteral("f"), 2)}};
    online_.setHome(LoadState<CloudHome>::ok(home));

    CatalogueHomeContent* content = page().homeContent();
    ASSERT_NE(content, nullptr);
    QList<std::pair<QString, std::optional<SpatialMode>>> shown;
    for (const CatalogueHomeContent::Section& section : content->sections())
        shown.append({section.title, section.badge});
    // Eight rows: one featured, four of the five modes and three of the four moods.
    const QList<std::pair<QString, std::optional<SpatialMode>>> expected {
        {L("online_section_featured"), std::nullopt},
        {L("online_section_mode_orbit"), SpatialMode::orbit8D},
        {L("online_section_mode_virtual"), SpatialMode::virtual71},
        {L("online_section_mode_generic"), std::nullopt},
        {L("online_section_mode_orbit"), SpatialMode::orbit8D},
        {QStringLiteral("Été"), std::nullopt},
        {QString(), std::nullopt},
        {QStringLiteral("Focus"), std::nullopt},
    };
    EXPECT_EQ(shown, expected);

    // The third card of the first mood plays that row from it.
    activate(qobject_cast<QAbstractItemView*>(content->sections()[5].cards), 2);
    EXPECT_EQ(online_.log().last(), QStringLiteral("play(e0 e1 e2, 2)"));

    // An equal home published again keeps the drawn content and its scroll position.
    online_.setHome(LoadState<CloudHome>::ok(home));
    EXPECT_EQ(page().homeContent(), content);
}

TEST_F(SivaroMusicViewTest, TheDonationLinkFollowsTheConfigurationWithoutALoad)
{
    CloudHome home;
    // One release gives the home something to draw while the donation link is still hidden.
    home.newReleases = {cloudTrack(QStringLiteral("n0"))};
    online_.setHome(LoadState<CloudHome>::ok(home));
    CatalogueHomeContent* content = page().homeContent();
    ASSERT_NE(content, nullptr);
    EXPECT_FALSE(content->donateLink()->isVisible());
    const qsizetype before = online_.log().size();

    DonateConfig config;
    config.enabled = true;
    config.links = {{QStringLiteral("Give"), QUrl(QStringLiteral("https://give.example/"))}};
    model().setDonateConfig(config);
    EXPECT_TRUE(content->donateLink()->isVisible());
    // The link appears in the content already drawn; a rebuild would lose the reader's place.
    EXPECT_EQ(page().homeContent(), content);
    EXPECT_EQ(logSince(before), QStringList {});

    QList<SivaroWindow> opened;
    // Replaces the opening of real windows with a record of what was asked for.
    model().setWindowOpener([&opened](SivaroWindow which) { opened.append(which); });
    content->donateLink()->click();
    EXPECT_EQ(opened, QList<SivaroWindow> {SivaroWindow::donate});
}

TEST_F(SivaroMusicViewTest, AFailedSearchHidesTheChipsAndItsRetryShowsLoadingFirst)
{
    online_.setHome(LoadState<CloudHome>::ok({}));
    page().setQuery(QStringLiteral("lo"));
    sleeper_.releaseAll();
    online_.complete(online_.callsOf(QStringLiteral("search")).last(), LoadState<CloudSearch>::failed(QStringLiteral("down")));
    EXPECT_EQ(page().resultsView().look(), OnlineLoadView::Look::failed);
    EXPECT_FALSE(page().chipRow()->isVisible());

    // The signal is emitted directly, standing in for a click on the failed view's retry control.
    emit page().resultsView().retry();
    EXPECT_EQ(page().searchRetryToken(), 1);
    // Loading shows at once, before the pause passes and before a new request is answered.
    EXPECT_EQ(page().resultsView().look(), OnlineLoadView::Look::loading);
    search(QStringLiteral("lo"), tenThreeTwo());
    EXPECT_EQ(page().resultsView().look(), OnlineLoadView::Look::content);
    // Two in all: the failed search and its retry.
    EXPECT_EQ(online_.callsOf(QStringLiteral("search")).size(), 2);
}

// Leaving while the home, a search and a collection are pending: the answers that come after
// find nothing to write to.
TEST_F(SivaroMusicViewTest, AnswersThatArriveAfterThePageIsGoneTouchNothing)
{
    // No home answer is set in this test, so the home load stays pending from the page's first
    // use.
    search(QStringLiteral("lo"), tenThreeTwo());
    page().filterChip(Filter::collections)->click();
    activate(page().resultsContent()->collections(), 0);
    // Going back does not finish the collection's call, which is left waiting with no page to show
    // it.
    clickBack();
    page().setQuery(QStringLiteral("lol"));
    sleeper_.releaseAll();
    EXPECT_GE(online_.pendingCount(), 3);  // home, collection, second search
    page_.reset();
    // Widgets given up with deleteLater live until their deferred delete event is handled.
    // Handling those now makes sure they are really gone before the answers arrive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    online_.completeAll();
    EXPECT_EQ(online_.pendingCount(), 0);
}

}  // namespace
