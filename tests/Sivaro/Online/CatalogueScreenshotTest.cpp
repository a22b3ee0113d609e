/*
 * Opens the catalogue pages as real widgets, takes named pictures of them and checks boxes and
 * single pixels against fixed sizes and theme colours. Two kinds of service feed the pages. The
 * preview service answers by itself after a short wait, so those tests spin the event loop until a
 * state is reached. The fake service answers when a test completes a recorded call, and the manual
 * sleeper ends the pause before a search, so those tests go step by step. Widget boxes are mapped
 * into the screen's coordinates first, because the pictures are read in them.
 */
#include "CatalogueFixture.h"
#include "CatalogueTestData.h"
#include "FakeOnlineService.h"
#include "LoopbackOnlyProxy.h"
#include "ManualSleeper.h"

#include "Data/L10n.h"
#include "Online/PreviewOnlineService.h"
#include "Online/Streams.h"
#include "Views/Components/EmptyState.h"
#include "Views/Components/PrimaryButton.h"
#include "Views/Components/SChip.h"
#include "Views/Library/ActivitySpinner.h"
#include "Views/Online/AdaptiveGrid.h"
#include "Views/Online/CardStrip.h"
#include "Views/Online/CatalogueHomeContent.h"
#include "Views/Online/CatalogueResultsContent.h"
#include "Views/Online/CollectionDetailView.h"
#include "Views/Online/CoverLoader.h"
#include "Views/Online/FramedCover.h"
#include "Views/Online/OnlineBackHeader.h"
#include "Views/Online/OnlineBadges.h"
#include "Views/Online/OnlineLoadView.h"
#include "Views/Online/OnlineMediaCard.h"
#include "Views/Online/OnlineSearchField.h"
#include "Views/Online/OnlineTabButton.h"
#include "Views/Online/OnlineView.h"
#include "Views/Online/PlainLabel.h"
#include "Views/Online/SivaroMusicView.h"
#include "Views/Online/TrackList.h"

#include <QLabel>
#include <QTest>

using namespace sivaro;
using namespace CatalogueTestData;

namespace {

constexpr QSize kScreen {1000, 760};

class CatalogueScreenshotTest : public CatalogueFixture {
protected:
    // The wait has to come before the fixture's own teardown. The proxy is still in place during
    // it, since members are destroyed only after TearDown has returned.
    void TearDown() override
    {
        // The sample covers' fetches end at the closed proxy; none is left running.
        EXPECT_TRUE(QTest::qWaitFor([] { return CoverLoader::shared().pending() == 0; }, 5000));
        CatalogueFixture::TearDown();
    }

    // The caller owns the screen and must keep the service alive longer than it. The tests declare
    // the service first, so the screen is destroyed before it.
    std::unique_ptr<OnlineView> openScreen(OnlineService& online)
    {
        auto screen = std::make_unique<OnlineView>(model(), online);
        screen->resize(kScreen);
        screen->show();
        return screen;
    }

    static SivaroMusicView& music(OnlineView& screen)
    {
        return *qobject_cast<SivaroMusicView*>(screen.page(OnlineView::Tab::music));
    }

    // The search field: 34 high, at most 320 wide, ending at the trailing inset.
    static void expectSearchField(OnlineView& screen)
    {
        OnlineSearchField& field = music(screen).searchField();
        const QRect box = inScreen(screen, &field, field.rect());
        EXPECT_EQ(box.height(), 34);
        EXPECT_LE(box.width(), 320);
        // QRect::right() is the last column inside the box, hence the extra 1: on a screen 1000
        // wide the field ends at column 975.
        EXPECT_EQ(box.right(), screen.width() - 24 - 1);
    }

    // One pixel within 40 of pure red is enough, so even a small or slightly blended trace of the
    // red image is found.
    static bool holdsRed(const QImage& image)
    {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (near(image.pixelColor(x, y), QColor(255, 0, 0), 40))
                    return true;
        return false;
    }

    LoopbackOnlyProxy proxy_;
};

TEST_F(CatalogueScreenshotTest, PreviewHomeWhileLoadingAndLoaded)
{
    PreviewOnlineService preview;
    auto screen = openScreen(preview);
    // Grabbed before the preview's short wait can end: nothing has spun the event loop.
    const QImage loading = screen->grab().toImage();
    EXPECT_TRUE(loading.save(artefact(QStringLiteral("catalogue-home-loading.png"))));
    expectCentredSpinner(*screen, music(*screen).homeView());

    // An assertion that stops the test is needed here, because the lines below reach into content
    // that exists only once the home has loaded.
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview.home().isOk(); }, 5000));
    SivaroMusicView& page = music(*screen);
    ASSERT_EQ(page.homeView().look(), OnlineLoadView::Look::content);
    const QImage image = shot(*screen, QStringLiteral("catalogue-home.png"));

    // The first card's cover sits at the content's padded origin, 152 wide.
    CatalogueHomeContent* content = page.homeContent();
    ASSERT_NE(content, nullptr);
    auto* strip = qobject_cast<CardStrip*>(content->sections().first().cards);
    ASSERT_NE(strip, nullptr);
    const OnlineMediaCard& card = strip->cards().first();
    // The card works out its cover from its own place in the strip, so the box is still in the
    // strip's coordinates. Rounding it to whole pixels is why the left edge is allowed to be 1
    // off.
    const QRectF cover = card.coverRect(strip->cardRect(0));
    const QRect onScreen = inScreen(*screen, strip->viewport(), cover.toRect());
    const QRect pageBox = inScreen(*screen, &page, page.rect());
    EXPECT_NEAR(onScreen.left(), pageBox.left() + 24 + OnlineMediaCard::kInset, 1);
    EXPECT_EQ(qRound(cover.width()), 152);
    expectSearchField(*screen);

    // The first featured card carries its mode badge 7 in from its cover's top-trailing corner:
    // the badge's dark ground starts there, the cover shows around it.
    auto* featured = qobject_cast<AdaptiveGrid*>(content->sections()[1].cards);
    // The index relies on the order of the preview home's sections, with the card strip first and
    // the featured grid second.
    ASSERT_NE(featured, nullptr);
    const OnlineMediaCard& badged = featured->cards().first();
    // The size is computed from the card's own flag and mode, so the sample points follow the
    // badge if its text changes.
    const QSizeF badgeSize = OnlineBadges {badged.isAi, badged.suggestedMode, true}.size();
    ASSERT_FALSE(badgeSize.isEmpty()) << "the preview's first featured collection has a suggested mode";
    const QRect badgeCover = inScreen(*screen, featured, badged.coverRect(featured->cardRect(0)).toRect());
    // With an inset of 7, and E as the first column past the cover, the badge ends at E - 7. The
    // ground is sampled at E - 9, inside it, and the cover at E - 4, beside it. The third point
    // keeps the column E - 9 but lies 4 below the cover's top, above the badge.
    const int inset = int(OnlineMediaCard::kBadgeInset);
    const int middle = badgeCover.top() + inset + int(badgeSize.height() / 2);
    const QColor ground = pixel(image, QPoint(badgeCover.right() + 1 - inset - 2, middle));
    const QColor beside = pixel(image, QPoint(badgeCover.right() + 1 - inset + 3, middle));
    const QColor above = pixel(image, QPoint(badgeCover.right() + 1 - inset - 2, badgeCover.top() + inset - 3));
    EXPECT_LT(qGray(ground.rgb()) + 40, qGray(beside.rgb())) << "the badge's ground ends 7 before the edge";
    EXPECT_LT(qGray(ground.rgb()) + 40, qGray(above.rgb())) << "and starts 7 below the top";

    // The picture holds the colour after blending, so the expected value is the primary colour at
    // 0.28 laid over the surface, not the primary colour itself.
    const QPoint selected = inScreen(*screen, screen->tabButton(OnlineView::Tab::music), QRect(4, 15, 1, 1)).topLeft();
    EXPECT_TRUE(near(pixel(image, selected), over(SC::primary(), 0.28, SC::surface()), 8));
}

TEST_F(CatalogueScreenshotTest, PreviewEmptyHomeAndUnknownCollection)
{
    PreviewOnlineService preview(UpdateInfo {}, LoadState<CloudHome>::ok({}));
    auto screen = openScreen(preview);
    SivaroMusicView& page = music(*screen);
    // There is no wait before this check: the home handed to the service must already show when
    // the screen opens. A home that loaded with nothing in it is the empty look, not a failure.
    ASSERT_EQ(page.homeView().look(), OnlineLoadView::Look::empty);
    const QImage empty = shot(*screen, QStringLiteral("catalogue-home-empty.png"));
    expectCentredMessage(*screen, empty, *qobject_cast<EmptyState*>(page.homeView().currentWidget()));

    // This page stands on its own, outside the music page, so its callback has nothing to do.
    CollectionDetailView missing(model(), preview, QStringLiteral("no-such-collection"), [] { });
    missing.resize(kScreen);
    missing.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return missing.state().isFailed(); }, 3000));
    expectFailure(missing, missing.loadView(), L("online_error_title"), QStringLiteral("catalogue-collection-unknown.png"));
}

TEST_F(CatalogueScreenshotTest, PreviewSearchResultsWithChipsAndACollectionPage)
{
    PreviewOnlineService preview;
    auto screen = openScreen(preview);
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview.home().isOk(); }, 5000));
    SivaroMusicView& page = music(*screen);
    page.setQuery(QStringLiteral("harbor"));
    // Both conditions are awaited, since the lines below need the results widget as well as a
    // finished search.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.searchState().isOk() && page.resultsContent(); }, 5000));
    EXPECT_TRUE(page.chipRow()->isVisible());
    const QImage results = shot(*screen, QStringLiteral("catalogue-search-results.png"));
    expectSearchField(*screen);
    // The chips sit at the leading edge, the selected one filled.
    SChip* all = page.filterChip(SivaroMusicView::SearchFilter::all);
    EXPECT_EQ(inScreen(*screen, all, all->rect()).left(), 24);
    // Half the height in from the left lies past the curve of even a fully rounded end, and 4 down
    // keeps near the top edge, so the pixel shows the chip's fill.
    EXPECT_TRUE(near(pixel(results, inScreen(*screen, all, QRect(all->height() / 2, 4, 1, 1)).topLeft()),
        SC::primary(), 12));

    // A current row carries its accent mark at the leading edge.
    TrackList* rows = page.resultsContent()->tracks();
    ASSERT_NE(rows, nullptr);
    const OnlineTrackRow first = rows->rows().first();
    // The row is made current through the player, by playing a track with the row's own path and
    // title. This needs the preview's first result to have a path.
    Track playing;
    playing.path = *first.path;
    playing.title = first.title;
    player().play({playing}, 0);
    const QImage marked = shot(*screen, QStringLiteral("catalogue-search-current-row.png"));
    const QRect row = inScreen(*screen, rows->viewport(), rows->rowRect(0));
    EXPECT_TRUE(near(pixel(marked, QPoint(row.left() + 1, row.center().y())), SC::accent(), 24))
        << pixel(marked, QPoint(row.left() + 1, row.center().y())).name().toStdString();

    AdaptiveGrid* grid = page.resultsContent()->collections();
    ASSERT_NE(grid, nullptr);
    // The click goes through the grid as a user's would, so opening the collection page is tested
    // along with its look.
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cardRect(0).center().toPoint());
    CollectionDetailView* detail = page.collectionPage();
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail->state().isOk(); }, 3000));
    const QImage collection = shot(*screen, QStringLiteral("catalogue-collection.png"));
    // The cover stands 180 square at the leading inset, below the back row; the title is whole.
    auto* cover = detail->loadView().content()->findChild<FramedCover*>();
    ASSERT_NE(cover, nullptr);
    const QRect coverBox = inScreen(*screen, cover, cover->rect());
    EXPECT_EQ(coverBox.size(), QSize(180, 180));
    EXPECT_EQ(coverBox.left(), 24);
    EXPECT_GT(coverBox.top(), inScreen(*screen, &detail->backHeader(), detail->backHeader().rect()).bottom());
    // The title and the play button are found by object name, so renaming either in the page makes
    // these lookups return null.
    auto* title = detail->loadView().content()->findChild<PlainLabel*>(QStringLiteral("title"));
    ASSERT_NE(title, nullptr);
    // A label at least as wide as its size hint has room for the whole text.
    EXPECT_GE(title->width(), title->sizeHint().width());
    // The cover spans columns 24 to 203, so after a gap of 22 the title starts at 226.
    EXPECT_EQ(inScreen(*screen, title, title->rect()).left(), coverBox.right() + 1 + 22);
    auto* playAll = detail->loadView().content()->findChild<PrimaryButton*>(QStringLiteral("playAll"));
    ASSERT_NE(playAll, nullptr);
    const QPoint capsule = inScreen(*screen, playAll, QRect(playAll->height() / 2, 6, 1, 1)).topLeft();
    EXPECT_TRUE(near(pixel(collection, capsule), SC::accent(), 12)) << pixel(collection, capsule).name().toStdString();
}

TEST_F(CatalogueScreenshotTest, NoResultsAndACollectionWithoutTracks)
{
    FakeOnlineService online;
    ManualSleeper sleeper;
    online.setHome(LoadState<CloudHome>::ok({}));
    {
        SivaroMusicView page(model(), online, sleeper.sleeper());
        page.resize(kScreen);
        page.show();
        page.setQuery(QStringLiteral("zzz"));
        // The search call is made only once the pause after typing has ended, so this has to
        // precede the lookup of the last search call.
        sleeper.releaseAll();
        online.complete(online.callsOf(QStringLiteral("search")).last(), LoadState<CloudSearch>::ok({}));
        EXPECT_EQ(page.resultsView().look(), OnlineLoadView::Look::empty);
        EXPECT_FALSE(page.chipRow()->isVisible());
        const QImage nothing = shot(page, QStringLiteral("catalogue-search-empty.png"));
        expectCentredMessage(page, nothing, *qobject_cast<EmptyState*>(page.resultsView().currentWidget()));

        CollectionDetailView empty(model(), online, QStringLiteral("bare"), [] { });
        empty.resize(kScreen);
        empty.show();
        online.complete(online.callsOf(QStringLiteral("collection")).last(),
            LoadState<CloudCollection>::ok(cloudCollection(QStringLiteral("bare"))));
        // The collection itself loaded, so the message for missing tracks sits inside the page's
        // content and is not the load view's own empty look.
        auto* state = empty.loadView().content()->findChild<EmptyState*>();
        ASSERT_NE(state, nullptr);
        EXPECT_GE(state->height(), 200);
        expectCentredMessage(empty, shot(empty, QStringLiteral("catalogue-collection-no-tracks.png")), *state);
    }
    // Calls still open are answered only after the block above has destroyed the pages, so these
    // answers arrive with no page left to show them.
    online.completeAll();
}

// Markup in server texts and in the query shows as typed: no image is loaded, nothing is bold.
TEST_F(CatalogueScreenshotTest, ServerTextAndTheQueryShowAsTyped)
{
    // The markup names a real file, so a label that read it as rich text could load the image and
    // paint red. Saving is asserted because a missing file would let the red checks pass for the
    // wrong reason.
    const QString red = home_.root() + QStringLiteral("/red.png");
    QImage fill(64, 64, QImage::Format_RGB32);
    fill.fill(Qt::red);
    ASSERT_TRUE(fill.save(red));
    const QString markup = QStringLiteral("<img src=file://%1 width=64 height=64><b>x</b>").arg(red);

    FakeOnlineService online;
    ManualSleeper sleeper;
    CloudHome home;
    CloudTrack track = cloudTrack(QStringLiteral("m"));
    track.title = markup;
    track.artist.name = markup;
    home.newReleases = {track};
    CloudCollection collection = cloudCollection(QStringLiteral("mark"), {track});
    collection.title = markup;
    collection.description = markup;
    home.featuredCollections = {collection};
    home.moods = {{markup, {track}}};
    online.setHome(LoadState<CloudHome>::ok(home));
    {
        SivaroMusicView page(model(), online, sleeper.sleeper());
        page.resize(kScreen);
        page.show();
        CatalogueHomeContent* content = page.homeContent();
        ASSERT_NE(content, nullptr);
        // The mood's section comes last. Capitalising its first character changes nothing, because
        // "<" has no upper case.
        EXPECT_EQ(content->sections().last().title, markup);
        EXPECT_FALSE(holdsRed(shot(page, QStringLiteral("catalogue-plain-home.png"))));

        // The query holds a placeholder of its own, which must come out as typed when the query is
        // put into the message.
        const QString query = QStringLiteral("%1 <i>");
        page.setQuery(query);
        sleeper.releaseAll();
        online.complete(online.callsOf(QStringLiteral("search")).last(), LoadState<CloudSearch>::ok({}));
        QStringList texts;
        // Labels hidden within the page are left out, so a text counts only if the page would show
        // it.
        for (QLabel* label : page.resultsView().findChildren<QLabel*>())
            if (label->isVisibleTo(&page))
                texts.append(label->text());
        EXPECT_TRUE(texts.contains(L("search_no_results_for", query))) << texts.join(u'|').toStdString();
        EXPECT_TRUE(L("search_no_results_for", query).contains(query));

        page.setQuery(QStringLiteral("failing"));
        sleeper.releaseAll();
        // The server's error text is markup this time, which puts the failure message to the same
        // test.
        online.complete(online.callsOf(QStringLiteral("search")).last(), LoadState<CloudSearch>::failed(markup));
        EXPECT_EQ(page.resultsView().look(), OnlineLoadView::Look::failed);
        EXPECT_FALSE(holdsRed(shot(page, QStringLiteral("catalogue-plain-failure.png"))));

        CollectionDetailView detail(model(), online, QStringLiteral("mark"), [] { });
        detail.resize(kScreen);
        detail.show();
        online.complete(online.callsOf(QStringLiteral("collection")).last(), LoadState<CloudCollection>::ok(collection));
        auto* title = detail.loadView().content()->findChild<PlainLabel*>(QStringLiteral("title"));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text(), markup);
        // The text alone would not prove it, as QLabel::text() returns the markup unchanged in
        // rich text mode too.
        EXPECT_EQ(title->textFormat(), Qt::PlainText);
        EXPECT_FALSE(holdsRed(shot(detail, QStringLiteral("catalogue-plain-collection.png"))));
    }
    online.completeAll();
}

}  // namespace
