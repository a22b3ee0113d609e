/*
 * Drives the library screen through real mouse and key events and checks what reaches the player,
 * the search results and the model. A typical test fills the library, calls show and then clicks
 * at points worked out from the same layout helpers the view exposes. Searches are asynchronous,
 * so search blocks until results are published, while tests about timing call setQuery or
 * LibrarySearch directly.
 */
#include "LibraryFixture.h"

#include "Data/L10n.h"
#include "Views/Library/AlbumGridView.h"
#include "Views/Library/LibraryListView.h"
#include "Views/Library/LibraryRowDelegate.h"
#include "Views/Library/LibraryView.h"
#include "Views/Library/SearchField.h"
#include "Views/Library/TrackRowPainter.h"

#include <QLineEdit>

#include <thread>

using namespace sivaro;

namespace {

class LibraryViewTest : public LibraryFixture {
protected:
    // Replaces any earlier view and returns once the window is exposed. Row and card positions are
    // only meaningful after that, so call it before clicking.
    void show(int width = 900, int height = 640)
    {
        view_ = std::make_unique<LibraryView>(model());
        view_->resize(width, height);
        view_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view_.get()));
    }

    // Types a query and waits for its results to be published.
    void search(const QString& query)
    {
        // The spy is connected before the query is set so that the signal cannot be missed. Use
        // this only for queries that publish results; the query of spaces below goes through
        // setQuery instead, as it leaves no results to wait for.
        QSignalSpy published(&view_->search(), &LibrarySearch::resultsChanged);
        view_->setQuery(query);
        ASSERT_TRUE(published.wait(3000));
    }

    // Turns an offset within a row into viewport coordinates: visualRect places the item, rowRect
    // narrows it to the row as drawn, and the offset counts from that top left corner.
    QPoint rowPoint(LibraryListView* list, int row, QPointF inRow) const
    {
        const QRect box = LibraryRowDelegate::rowRect(list->visualRect(list->model()->index(row, 0)));
        return (QPointF(box.topLeft()) + inRow).toPoint();
    }

    // Centre of the row's cover, taken from the painter's own geometry so that clicks follow
    // changes to the layout.
    QPoint artworkOf(LibraryListView* list, int row) const
    {
        const QRect box = LibraryRowDelegate::rowRect(list->visualRect(list->model()->index(row, 0)));
        return TrackRowPainter::artworkRect(box).center().toPoint();
    }

    std::unique_ptr<LibraryView> view_;
};

}  // namespace

TEST_F(LibraryViewTest, ASongRowPlaysTheWholeLibraryFromThatSong)
{
    makeSmallLibrary();
    show();
    LibraryListView* list = view_->list();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->model()->rowCount(), 5);
    click(list->viewport(), artworkOf(list, 2));
    // The click on row 2 queues all five songs in library order and only moves the current
    // position to the third, rather than queueing from there on.
    EXPECT_EQ(titles(player().queue().entries()), titles(library().tracks()));
    ASSERT_TRUE(player().queue().current());
    EXPECT_EQ(player().queue().current()->track, library().tracks()[2]);
    EXPECT_TRUE(player().isPlaying());

    // The same cover again is the current row: it pauses instead of starting over.
    click(list->viewport(), artworkOf(list, 2));
    EXPECT_FALSE(player().isPlaying());
    EXPECT_EQ(player().calls.last(), QStringLiteral("toggle"));

    // A double click elsewhere on the row starts the library again from it.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rowPoint(list, 4, {200, 28}));
    EXPECT_EQ(player().queue().current()->track, library().tracks()[4]);
    // Still five entries: the library replaced the queue. Appending it would have made ten.
    EXPECT_EQ(player().queue().entries().size(), 5);
}

TEST_F(LibraryViewTest, AnAlbumCardPlaysOnlyItsAlbumFromTheFirstTrack)
{
    makeSmallLibrary();
    // Starts with all five songs queued and paused, so the three entries expected at the end prove
    // that the album replaced the queue.
    player().load(library().tracks(), 0, false);
    show();
    view_->setTab(LibraryView::Tab::albums);
    AlbumGridView* grid = view_->grid();
    ASSERT_NE(grid, nullptr);
    // Position of the album in library().albums(), which is also its card number in the grid. If
    // the title is not found this equals the list's size, and the assertion below stops the test
    // before it is used as an index.
    const int blueTrain = int(std::find_if(library().albums().begin(), library().albums().end(),
                                  [](const Album& a) { return a.title == QStringLiteral("Blue Train"); })
        - library().albums().begin());
    ASSERT_LT(blueTrain, library().albums().size());
    click(grid->viewport(), grid->layout().cardRect(blueTrain).center().toPoint());
    const Album& album = library().albums()[blueTrain];
    EXPECT_EQ(titles(player().queue().entries()), titles(library().tracks(album)));
    EXPECT_EQ(player().queue().currentIndex(), 0);
    EXPECT_EQ(player().queue().entries().size(), 3);
}

TEST_F(LibraryViewTest, SearchNarrowsEveryGroupAndIgnoresCaseAndDiacritics)
{
    makeSmallLibrary();
    show();
    search(QStringLiteral("Da Nang"));
    ASSERT_TRUE(view_->search().results());
    // Ignoring diacritics has to cover more than combining marks: Đ has no Unicode decomposition
    // into D and a mark, so stripping marks alone would not make "Da Nang" match.
    EXPECT_EQ(titles(view_->search().results()->tracks), QStringList{QStringLiteral("Đà Nẵng")});
    EXPECT_TRUE(view_->search().results()->albums.isEmpty());
    EXPECT_EQ(view_->content(), LibraryView::Content::results);

    search(QStringLiteral("my tam"));
    // This refers into the current results, so it must not be read after another search has
    // replaced them.
    const LibraryResults& found = *view_->search().results();
    EXPECT_EQ(found.tracks.size(), 2);
    ASSERT_EQ(found.artists.size(), 1);
    EXPECT_EQ(found.artists[0].name, QStringLiteral("Mỹ Tâm"));
    ASSERT_EQ(found.albums.size(), 1);
    // Head, artist, head, album, head, two songs.
    EXPECT_EQ(view_->list()->model()->rowCount(), 7);

    view_->setFilter(LibraryView::Filter::songs);
    // The heading of the songs group plus its two songs; the artist and album groups drop out
    // together with their headings.
    EXPECT_EQ(view_->list()->model()->rowCount(), 3);

    search(QStringLiteral("zzz"));
    EXPECT_EQ(view_->content(), LibraryView::Content::noResults);
}

TEST_F(LibraryViewTest, ASearchWaitsForThePauseAfterTheLastKeystroke)
{
    makeSmallLibrary();
    show();
    view_->setQuery(QStringLiteral("da"));
    EXPECT_EQ(view_->content(), LibraryView::Content::pending);
    // After 50 ms nothing may have been published yet; after 300 ms in total the results must be
    // there. The typing pause and the matching together have to fit between these two limits.
    QTest::qWait(50);
    EXPECT_FALSE(view_->search().results());
    QTest::qWait(250);
    EXPECT_TRUE(view_->search().results());
}

TEST_F(LibraryViewTest, AQueryOfSpacesShowsTheTabsContentAndEmptyingTheFieldResetsTheFilter)
{
    makeSmallLibrary();
    show();
    search(QStringLiteral("blue"));
    view_->setFilter(LibraryView::Filter::albums);
    // Sets the query directly because search would wait for results that a blank query does not
    // produce. The filter was moved to albums first, so finding it back at all shows a real reset.
    view_->setQuery(QStringLiteral("   "));
    EXPECT_EQ(view_->content(), LibraryView::Content::tab);
    EXPECT_FALSE(view_->search().results());
    EXPECT_EQ(view_->filter(), LibraryView::Filter::all);
}

TEST_F(LibraryViewTest, ANewerQueryIsNeverOverwrittenByAnOlderSlowerSearch)
{
    // Declared before the search object, whose callback captures it by reference, so that it
    // outlives the search.
    LibraryResults library;
    for (const QString& title : {QStringLiteral("slow"), QStringLiteral("fast")}) {
        Track track;
        track.path = QStringLiteral("/music/") + title;
        track.title = title;
        library.tracks.append(track);
    }
    LibrarySearch search([&library] { return library; });
    // Delays only the "slow" query by 400 ms, which lets the later "fast" one finish first; the
    // matching itself stays the normal one.
    search.setMatcher([](const LibraryResults& all, const QString& query) {
        if (query == QStringLiteral("slow"))
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
        return LibraryResults::matching(all, query);
    });
    search.start(QStringLiteral("slow"));
    QTest::qWait(200);  // its matching is now under way
    QSignalSpy published(&search, &LibrarySearch::resultsChanged);
    search.start(QStringLiteral("fast"));
    ASSERT_TRUE(published.wait(2000));
    QTest::qWait(500);  // the slow one has finished meanwhile
    // If the slow matching began within the first 200 ms, it ends before 600 ms, while the two
    // fixed waits alone last 700 ms. A late result would therefore have shown up as a second
    // signal.
    ASSERT_EQ(published.size(), 1);
    EXPECT_EQ(search.results()->tracks.front().title, QStringLiteral("fast"));
}

TEST_F(LibraryViewTest, EscapeEmptiesTheFieldAndGivesUpFocusWhileClearKeepsIt)
{
    makeSmallLibrary();
    show();
    // Keyboard focus needs an active window, and searching() is checked below as the sign that the
    // field has it.
    view_->activateWindow();
    SearchField& field = view_->searchField();
    field.focusText();
    QTest::keyClicks(field.edit(), QStringLiteral("blue"));
    QTest::mouseClick(reinterpret_cast<QWidget*>(field.clearButton()), Qt::LeftButton);
    EXPECT_TRUE(field.edit()->text().isEmpty());
    EXPECT_TRUE(field.searching());
    QTest::keyClicks(field.edit(), QStringLiteral("blue"));
    QTest::keyClick(field.edit(), Qt::Key_Escape);
    EXPECT_TRUE(field.edit()->text().isEmpty());
    EXPECT_FALSE(field.searching());
}

TEST_F(LibraryViewTest, TheSearchCommandFocusesTheFieldAndTheRequestReturnsToZero)
{
    makeSmallLibrary();
    // The command shows a new screen first and raises the request just after.
    view_ = std::make_unique<LibraryView>(model());
    view_->resize(900, 640);
    view_->show();
    // Raised before the window is active, which is why show is not used here: it would wait for
    // exposure first. The view has to notice a request made in that gap.
    model().setSearchFocusRequest(model().searchFocusRequest() + 1);
    view_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view_.get()));
    QTest::qWait(20);
    EXPECT_TRUE(view_->searchField().searching());
    // Back at zero, the request can be raised to 1 again and count as a change, which the second
    // half relies on.
    EXPECT_EQ(model().searchFocusRequest(), 0);

    // While shown, a later request focuses the field again.
    view_->searchField().edit()->clearFocus();
    model().setSearchFocusRequest(1);
    EXPECT_TRUE(view_->searchField().searching());
}

TEST_F(LibraryViewTest, AddToQueueAddsOneTrackAndConfirms)
{
    makeSmallLibrary();
    // Only the first song is queued, so the count goes from one to two and not up to a whole album
    // or library.
    player().load(library().tracks().mid(0, 1), 0, true);
    show();
    LibraryActions(model()).addToQueue(library().tracks()[3]);
    EXPECT_EQ(player().queue().entries().size(), 2);
    EXPECT_EQ(model().toast(), L("toast_added_queue"));
}
