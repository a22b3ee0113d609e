/*
 * Drives the whole radio page against a scripted service and checks what it asks for, what it
 * stores and which of its parts show. A test opens the page, finds an open request by name with
 * pending, settles it with answer or fail in the order it wants, and compares the service's log
 * and the page's states. The pause before a search is held by the sleeper until releaseAll. Tests
 * that open several pages in a row destroy the view and clear the log between passes, so that one
 * pass cannot count the requests of another.
 */
#include "RadioFixture.h"

#include "Online/PreviewOnlineService.h"
#include "Views/Components/EmptyState.h"
#include "Views/Components/IconButton.h"
#include "Views/Components/PrimaryButton.h"
#include "Views/Components/SChip.h"
#include "Views/Online/ChipStrip.h"
#include "Views/Online/OnlineBackHeader.h"
#include "Views/Online/OnlineLoadView.h"
#include "Views/Online/OnlineSearchField.h"
#include "Views/Online/PlainLabel.h"
#include "Views/Online/RadioBrowse.h"
#include "Views/Online/RadioPlayArea.h"
#include "Views/Online/RadioResults.h"
#include "Views/Online/RadioSection.h"
#include "Views/Online/RadioStationList.h"
#include "Views/Online/RadioStationRow.h"
#include "Views/Online/RadioView.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QWheelEvent>
#include <QPushButton>
#include <QStackedWidget>

using namespace sivaro;

namespace {

// The genres whose chips are checked after each tap, so that a chip left selected by mistake is
// found too.
constexpr RadioGenre kGenres[] = {RadioGenre::pop, RadioGenre::rock, RadioGenre::jazz, RadioGenre::classical,
    RadioGenre::electronic, RadioGenre::lofi, RadioGenre::news, RadioGenre::talk};

class RadioViewTest : public RadioFixture {
protected:
    // Showing the page is what sends the two browse requests, so they are already pending when
    // this returns. It does not wait for the window to be exposed, as these tests read no pixels.
    RadioView& open()
    {
        view_ = std::make_unique<RadioView>(*model_, online_, sleeper_.sleeper());
        view_->resize(900, 700);
        view_->show();
        return *view_;
    }

    // Answers the first browse load: Vietnam with a, b; Popular with c.
    void browseLoaded()
    {
        // Vietnam goes first because Popular's answer is held back until Vietnam's is stored; in
        // this order both lists are filled when the helper returns.
        answer(pending(QStringLiteral("radioVietnam")), stations({QStringLiteral("a"), QStringLiteral("b")}));
        answer(pending(QStringLiteral("radioPopular")), stations({QStringLiteral("c")}));
    }

    // Sets the whole text at once, so one call stands for one edit and not for a key press per
    // letter.
    void type(const QString& text) { view_->searchField()->setText(text); }

    // The stations the user can see: empty while the load view has another look than content, even
    // if a list from before is still there. The list itself may be null, so it is tested first.
    static QStringList shown(const RadioResults* results)
    {
        return results->list() && results->loadView()->look() == OnlineLoadView::Look::content
            ? uuids(results->list()->stations())
            : QStringList();
    }

    // Destroyed before the fixture's service, as the online screen goes before the store.
    void TearDown() override
    {
        view_.reset();
        RadioFixture::TearDown();
    }

    std::unique_ptr<RadioView> view_;
};

}  // namespace

TEST_F(RadioViewTest, TheFirstShowStartsBothBrowseListsAndPopularWaitsForVietnam)
{
    // Built by hand and not with open, which would show the page before the log could be seen
    // empty.
    view_ = std::make_unique<RadioView>(*model_, online_, sleeper_.sleeper());
    EXPECT_TRUE(online_.log().isEmpty()) << "nothing is asked before the page shows";
    view_->show();
    // Both requests go out together; only the storing of the answers is put in order.
    EXPECT_EQ(online_.log(), QStringList({QStringLiteral("radioVietnam()"), QStringLiteral("radioPopular()")}));
    EXPECT_EQ(view_->mode(), RadioView::Mode::browse);

    // Popular is answered first on purpose. Its stations must be kept until Vietnam's answer
    // arrives and then appear without a second request.
    answer(pending(QStringLiteral("radioPopular")), stations({QStringLiteral("c")}));
    EXPECT_TRUE(view_->popularState().isLoading()) << "Popular is stored only after Vietnam";
    EXPECT_FALSE(view_->browse()->popular()->loadingRow()->isHidden());
    answer(pending(QStringLiteral("radioVietnam")), stations({QStringLiteral("a")}));
    EXPECT_EQ(uuids(view_->browse()->vietnam()->list()->stations()), QStringList{QStringLiteral("a")});
    EXPECT_EQ(uuids(view_->browse()->popular()->list()->stations()), QStringList{QStringLiteral("c")});

    view_->hide();
    view_->show();
    EXPECT_EQ(online_.log().size(), 2) << "showing the page again reloads nothing";
}

TEST_F(RadioViewTest, GenreChipsSelectDeselectAndMove)
{
    RadioView& view = open();
    browseLoaded();
    online_.clearLog();
    // The steps run on one page, each from the state the last one left. A second tap on rock
    // deselects it and sends nothing, the third asks again instead of using the old answer, and
    // jazz replaces rock without a step through browse.
    const struct {
        RadioGenre tapped;
        std::optional<RadioGenre> selected;
        QStringList sent;
    } steps[] = {
        {RadioGenre::rock, RadioGenre::rock, {QStringLiteral("radio(rock)")}},
        {RadioGenre::rock, std::nullopt, {}},
        {RadioGenre::rock, RadioGenre::rock, {QStringLiteral("radio(rock)")}},
        {RadioGenre::jazz, RadioGenre::jazz, {QStringLiteral("radio(jazz)")}},
    };
    for (const auto& step : steps) {
        QTest::mouseClick(view.chip(step.tapped), Qt::LeftButton);
        EXPECT_EQ(view.selectedGenre(), step.selected);
        EXPECT_EQ(online_.log(), step.sent);
        // An empty optional equals no genre, so after a deselection this loop expects every chip
        // to be off.
        for (const RadioGenre genre : kGenres)
            EXPECT_EQ(view.chip(genre)->selected(), genre == step.selected);
        EXPECT_EQ(view.mode(), step.selected ? RadioView::Mode::genre : RadioView::Mode::browse);
        // Ends the step's request and empties the log, so that the next step is compared with its
        // own requests alone.
        online_.completeAll();
        online_.clearLog();
    }
    EXPECT_EQ(view.genreResults()->titleLabel()->text(), QStringLiteral("Jazz Stations"));
}

TEST_F(RadioViewTest, AnAnswerForAnEarlierGenreNeverShowsUnderTheNewOne)
{
    // Both orders matter: rock's answer may come while jazz is loading, or after jazz is already
    // on show.
    for (const bool rockFirst : {true, false}) {
        RadioView& view = open();
        browseLoaded();
        view.tapGenre(RadioGenre::rock);
        // The number is taken before the next tap, because both requests have the same name and
        // afterwards pending would be asked for the newer one.
        const int rock = pending(QStringLiteral("radio"));
        view.tapGenre(RadioGenre::jazz);
        const int jazz = pending(QStringLiteral("radio"));
        // If both numbers were the same, the two answers would go to one request and the race
        // would not be tested.
        ASSERT_NE(rock, jazz);
        if (rockFirst) {
            answer(rock, stations({QStringLiteral("rock1")}));
            EXPECT_TRUE(view.genreState().isLoading()) << "jazz is still to come";
            EXPECT_EQ(view.genreResults()->loadView()->look(), OnlineLoadView::Look::loading);
            answer(jazz, stations({QStringLiteral("jazz1")}));
        } else {
            answer(jazz, stations({QStringLiteral("jazz1")}));
            // The late answer finds jazz already stored and must not replace it.
            answer(rock, stations({QStringLiteral("rock1")}));
        }
        EXPECT_EQ(uuids(view.genreState().value()), QStringList{QStringLiteral("jazz1")}) << rockFirst;
        EXPECT_EQ(shown(view.genreResults()), QStringList{QStringLiteral("jazz1")}) << rockFirst;
        view_.reset();
        online_.clearLog();
    }
}

TEST_F(RadioViewTest, ASearchOverAGenreComesBackToTheSameGenreResults)
{
    RadioView& view = open();
    browseLoaded();
    view.tapGenre(RadioGenre::jazz);
    answer(pending(QStringLiteral("radio")), stations({QStringLiteral("j")}));
    online_.clearLog();

    // The length counts after trimming: three blanks leave nothing and " a " leaves one letter.
    // Both are too short for a search, so the genre stays and the search state is an empty
    // success, not a load.
    for (const QString& tooShort : {QStringLiteral("   "), QStringLiteral(" a ")}) {
        type(tooShort);
        EXPECT_EQ(view.mode(), RadioView::Mode::genre);
        EXPECT_TRUE(view.searchState().isOk() && view.searchState().value().isEmpty());
    }
    // Two letters after trimming are enough. The mode and the spinner change at once, while the
    // request is still held by the sleeper.
    type(QStringLiteral(" ab"));
    EXPECT_EQ(view.mode(), RadioView::Mode::search);
    EXPECT_TRUE(view.genreStrip()->isHidden());
    EXPECT_TRUE(view.searchState().isLoading());
    EXPECT_TRUE(online_.log().isEmpty()) << "the request waits for the pause";
    // Another edit with the same trimmed text. Releasing all sleeps may send one request in total,
    // with the blanks removed.
    type(QStringLiteral(" ab  "));
    sleeper_.releaseAll();
    EXPECT_EQ(online_.log(), QStringList{QStringLiteral("radioSearch(ab)")});
    answer(pending(QStringLiteral("radioSearch")), stations({QStringLiteral("s")}));
    EXPECT_EQ(shown(view.searchResults()), QStringList{QStringLiteral("s")});

    // Going back clears the query and the field together; text left in the field would not fit the
    // genre page shown again.
    QTest::mouseClick(view.searchResults()->backHeader(), Qt::LeftButton);
    EXPECT_TRUE(view.query().isEmpty());
    EXPECT_TRUE(view.searchField()->text().isEmpty());
    EXPECT_EQ(view.mode(), RadioView::Mode::genre);
    EXPECT_FALSE(view.genreStrip()->isHidden());
    // The jazz answer was kept under the search, so j is there again without loading.
    EXPECT_EQ(shown(view.genreResults()), QStringList{QStringLiteral("j")});
    EXPECT_EQ(online_.log(), QStringList{QStringLiteral("radioSearch(ab)")}) << "no new genre request";

    // A second step back leaves the genre as well, so the two headers undo the search and the
    // genre one at a time.
    QTest::mouseClick(view.genreResults()->backHeader(), Qt::LeftButton);
    EXPECT_EQ(view.mode(), RadioView::Mode::browse);
    EXPECT_FALSE(view.selectedGenre());
}

TEST_F(RadioViewTest, BothListsFailedShowOnePageOnlyWithoutFavourites)
{
    for (const bool withFavourite : {false, true}) {
        // Set in both passes, since the service outlives the page and would carry a favourite over
        // to the next one.
        online_.setRadioFavorites(withFavourite ? stations({QStringLiteral("f")}) : Stations{});
        RadioView& view = open();
        fail(pending(QStringLiteral("radioVietnam")), QStringLiteral("Vietnam <b>down</b>"));
        fail(pending(QStringLiteral("radioPopular")), QStringLiteral("Popular down"));
        RadioBrowse* browse = view.browse();
        EXPECT_EQ(browse->showsFailure(), !withFavourite);
        if (withFavourite) {
            EXPECT_EQ(uuids(browse->favorites()->list()->stations()), QStringList{QStringLiteral("f")});
            EXPECT_FALSE(browse->vietnam()->failureCard()->isHidden());
            EXPECT_FALSE(browse->popular()->failureCard()->isHidden());
            EXPECT_EQ(browse->vietnam()->failureMessage()->text(), QStringLiteral("Vietnam <b>down</b>"));
            // Plain text makes the <b> in the service's message appear as typed instead of turning
            // the word bold.
            EXPECT_EQ(browse->vietnam()->failureMessage()->textFormat(), Qt::PlainText);
        } else {
            // The page carries Vietnam's message only, as given.
            QStringList texts;
            // Looks through all labels of the failure page, so a message in an unexpected one
            // would be found as well.
            for (const QLabel* label : browse->failure()->findChildren<QLabel*>()) {
                texts.append(label->text());
                EXPECT_EQ(label->textFormat(), Qt::PlainText);
            }
            EXPECT_TRUE(texts.contains(QStringLiteral("Vietnam <b>down</b>")));
            EXPECT_FALSE(texts.contains(QStringLiteral("Popular down")));
            // The full-page retry reloads both, and Popular still waits for Vietnam.
            online_.clearLog();
            QTest::mouseClick(browse->failure()->button(), Qt::LeftButton);
            EXPECT_EQ(online_.log(), QStringList({QStringLiteral("radioVietnam()"), QStringLiteral("radioPopular()")}));
            // The failure page gives way as soon as the retry is clicked, before either answer,
            // and both sections show that they are loading.
            EXPECT_FALSE(browse->showsFailure());
            EXPECT_FALSE(browse->vietnam()->loadingRow()->isHidden());
            EXPECT_FALSE(browse->popular()->loadingRow()->isHidden());
            // The same reversed order as on the first load, to show that a retry keeps the rule
            // too.
            answer(pending(QStringLiteral("radioPopular")), stations({QStringLiteral("p")}));
            EXPECT_TRUE(view.popularState().isLoading());
            answer(pending(QStringLiteral("radioVietnam")), stations({QStringLiteral("v")}));
            EXPECT_EQ(uuids(view.popularState().value()), QStringList{QStringLiteral("p")});
        }
        view_.reset();
        online_.clearLog();
    }
}

TEST_F(RadioViewTest, ASectionRetryReloadsThatListAlone)
{
    RadioView& view = open();
    fail(pending(QStringLiteral("radioVietnam")), QStringLiteral("down"));
    answer(pending(QStringLiteral("radioPopular")), stations({QStringLiteral("p")}));
    online_.clearLog();
    // Only the section's own list is asked for again. Popular keeps its stations on show while
    // Vietnam loads.
    QTest::mouseClick(view.browse()->vietnam()->retryButton(), Qt::LeftButton);
    EXPECT_EQ(online_.log(), QStringList{QStringLiteral("radioVietnam()")});
    EXPECT_TRUE(view.vietnamState().isLoading());
    EXPECT_EQ(uuids(view.popularState().value()), QStringList{QStringLiteral("p")});
    answer(pending(QStringLiteral("radioVietnam")), stations({QStringLiteral("v")}));
    EXPECT_EQ(uuids(view.browse()->vietnam()->list()->stations()), QStringList{QStringLiteral("v")});
}

TEST_F(RadioViewTest, HlsStationsAreListedNowhereYetStillCountForTheHeart)
{
    // The last argument marks the station as HLS. The page leaves such stations out of its lists
    // but still knows that x is a favourite.
    RadioStation hlsFavourite = station(QStringLiteral("x"), {}, true);
    online_.setRadioFavorites({hlsFavourite, station(QStringLiteral("f"))});
    RadioView& view = open();
    // The only station is filtered out, so this successful answer leaves the section with nothing
    // to show.
    answer(pending(QStringLiteral("radioVietnam")), {station(QStringLiteral("h1"), {}, true)});
    // The directory now gives the same station without its playlist flag.
    answer(pending(QStringLiteral("radioPopular")), stations({QStringLiteral("x")}));
    RadioBrowse* browse = view.browse();
    EXPECT_EQ(uuids(browse->favorites()->list()->stations()), QStringList{QStringLiteral("f")});
    EXPECT_TRUE(browse->vietnam()->isHidden()) << "a list with nothing to show has no title either";
    ASSERT_EQ(browse->popular()->list()->rows().size(), 1);
    // x is missing from the favourites section but its heart is on here, so hearts are decided
    // from all favourites and not from those listed.
    EXPECT_TRUE(browse->popular()->list()->rows().first()->isFavorite());

    view.tapGenre(RadioGenre::pop);
    answer(pending(QStringLiteral("radio")), {station(QStringLiteral("h2"), {}, true)});
    // The filter holds for genre results as well: h2 is dropped, and what remains is shown as
    // empty, not as a failure.
    EXPECT_EQ(view.genreResults()->loadView()->look(), OnlineLoadView::Look::empty);
}

TEST_F(RadioViewTest, HeartsAndTheFavouritesSectionFollowEveryPublication)
{
    RadioView& view = open();
    browseLoaded();
    RadioSection* vietnam = view.browse()->vietnam();
    // This pointer is used to the end of the test, so a change of favourites has to update the row
    // in place; rebuilding Vietnam's list would leave it dangling.
    RadioStationRow* row = vietnam->list()->rows().at(1);
    EXPECT_TRUE(view.browse()->favorites()->isHidden());

    // The service publishes the new favourites during the click, so the heart and the section can
    // be checked right after it with no event loop between.
    QTest::mouseClick(row->heart(), Qt::LeftButton);
    EXPECT_EQ(online_.log().last(), QStringLiteral("toggleFavorite(b)"));
    EXPECT_TRUE(row->isFavorite());
    EXPECT_TRUE(row->heart()->toolTip().contains(QStringLiteral("Remove")));
    RadioSection* favourites = view.browse()->favorites();
    EXPECT_FALSE(favourites->isHidden());
    ASSERT_EQ(favourites->list()->rows().size(), 1);

    // The heart in the favourites section removes its own row from inside its click.
    QTest::mouseClick(favourites->list()->rows().first()->heart(), Qt::LeftButton);
    EXPECT_TRUE(favourites->isHidden());
    EXPECT_FALSE(row->isFavorite());
    EXPECT_TRUE(row->heart()->toolTip().contains(QStringLiteral("Add")));
    // Runs the deletions put off with deleteLater, which processing events does not do for certain
    // here. After them the row in Vietnam's list must still work, as the next click shows.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QTest::mouseClick(row->playArea(), Qt::LeftButton);
    EXPECT_EQ(online_.log().last(), QStringLiteral("playStation(b)"));
}

TEST_F(RadioViewTest, NothingReachesAPageDestroyedWhileItsLoadsWait)
{
    // Each start brings a freshly opened page to a point where something is still waiting. The
    // first does nothing more, because opening alone leaves two browse requests pending.
    const struct {
        const char* pendingWhenDestroyed;
        std::function<void()> start;
    } cases[] = {
        {"browse", [] {}},
        {"browse, Vietnam stored",
            [this] { answer(pending(QStringLiteral("radioVietnam")), stations({QStringLiteral("a")})); }},
        {"genre", [this] {
             browseLoaded();
             view_->tapGenre(RadioGenre::news);
         }},
        {"section retry", [this] {
             fail(pending(QStringLiteral("radioVietnam")), QStringLiteral("down"));
             // Popular is settled too, so the request from the retry is the one thing left
             // waiting.
             answer(pending(QStringLiteral("radioPopular")), {});
             QTest::mouseClick(view_->browse()->vietnam()->retryButton(), Qt::LeftButton);
         }},
        {"search pause", [this] {
             browseLoaded();
             // Leaves the search in its pause, so here it is a sleep and not a request that
             // outlives the page.
             type(QStringLiteral("abc"));
         }},
        {"search request", [this] {
             browseLoaded();
             type(QStringLiteral("abc"));
             sleeper_.releaseAll();
         }},
    };
    for (const auto& c : cases) {
        open();
        c.start();
        // Guards against an empty case: with nothing waiting, destroying the page would prove
        // nothing.
        EXPECT_GT(online_.pendingCount() + sleeper_.pending(), 0) << c.pendingWhenDestroyed;
        // The page goes first and the waiting work is finished afterwards. Sleeps are released
        // before requests are completed, so a request sent by a search that woke up would be
        // finished as well.
        view_.reset();
        sleeper_.releaseAll();
        online_.completeAll();
        EXPECT_EQ(online_.pendingCount(), 0) << c.pendingWhenDestroyed;
        online_.clearLog();
    }
}

TEST_F(RadioViewTest, AVerticalWheelMovesTheGenreStripSideways)
{
    RadioView& view = open();
    view.resize(360, 600);
    // Lets the resize and the layout that follows it take effect before widths are measured.
    QCoreApplication::processEvents();
    ChipStrip* strip = view.genreStrip();
    ASSERT_GT(strip->widget()->width(), strip->viewport()->width()) << "the chips overflow a narrow page";
    // The range is just the part that does not fit: chips 700 wide in a viewport of 312 could be
    // moved by 388.
    EXPECT_EQ(strip->horizontalScrollBar()->maximum(), strip->widget()->width() - strip->viewport()->width());
    const QPointF inside(10, 10);
    // One notch of a common mouse wheel, 120 eighths of a degree, turned towards the user. The
    // horizontal part is zero, so a sideways move must come from the strip turning the vertical
    // one around.
    QWheelEvent turn(inside, strip->viewport()->mapToGlobal(inside), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(strip->viewport(), &turn);
    EXPECT_GT(strip->horizontalScrollBar()->value(), 0);
    // An accepted event is not passed on to the parent, so the page does not scroll along with the
    // strip.
    EXPECT_TRUE(turn.isAccepted());
    // Settles the two requests that opening the page sent, which this test does not otherwise
    // need.
    browseLoaded();
}

TEST_F(RadioViewTest, ThePreviewServiceAnswersAtOnceAndThePageKeepsUp)
{
    PreviewOnlineService preview;
    QStringList notices;
    preview.onNotice = [&](const QString& text) { notices.append(text); };
    // A local view instead of view_, declared after the service, so it is destroyed before the
    // service it uses.
    RadioView view(*model_, preview, sleeper_.sleeper());
    view.show();
    const PreviewSamples& samples = preview.samples();
    ASSERT_FALSE(samples.vietnamStations.isEmpty());
    ASSERT_FALSE(samples.popularStations.isEmpty());
    // No answer is given by hand: the lists are full as soon as show returns, so the page must
    // cope with tasks that finish while it starts them. The samples pass through visible first,
    // since the page lists no HLS stations.
    EXPECT_EQ(uuids(view.browse()->vietnam()->list()->stations()), uuids(RadioView::visible(samples.vietnamStations)));
    EXPECT_EQ(uuids(view.browse()->popular()->list()->stations()), uuids(RadioView::visible(samples.popularStations)));
    EXPECT_EQ(uuids(view.browse()->favorites()->list()->stations()), uuids(RadioView::visible(preview.radioFavorites())));

    RadioStationRow* first = view.browse()->popular()->list()->rows().first();
    QTest::mouseClick(first->playArea(), Qt::LeftButton);
    // The preview reports a click on a station as a notice with the station's name.
    EXPECT_EQ(notices, QStringList{first->station().name});
    QTest::mouseClick(first->heart(), Qt::LeftButton);
    EXPECT_TRUE(first->isFavorite());
    // The new favourite leads the section. The uuid is compared, as the two rows are different
    // widgets for one station.
    EXPECT_EQ(view.browse()->favorites()->list()->stations().first().uuid, first->station().uuid);
}
