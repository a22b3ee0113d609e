/*
 * Exercises the card strip, the adaptive grid and the track list with real mouse and wheel events
 * and checks their geometry, their cover requests and the item index their click signals carry.
 * Small builders make cards and rows, and click() aims at the rectangles the views report, so an
 * event lands where the view says an item stands. Covers come from a loopback HTTP peer, whose
 * request log shows whether two cards with one address share a request. The track list test also
 * loads a track into the fixture's player and reads pixels of the grabbed widget.
 */
#include "CatalogueFixture.h"

#include "LoopbackPeer.h"
#include "WaitFor.h"

#include "Views/Online/AdaptiveGrid.h"
#include "Views/Online/CardStrip.h"
#include "Views/Online/CoverLoader.h"
#include "Views/Online/TrackList.h"

#include <QBuffer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace sivaro {
namespace {

OnlineMediaCard cardAt(const std::optional<QUrl>& cover, const QString& title, qreal size = 152)
{
    return {{cover, title, QStringLiteral("music.note")}, title, QStringLiteral("sub"), size, false, false, std::nullopt};
}

OnlineTrackRow rowOf(int position, const QString& id)
{
    OnlineTrackRow row;
    row.title = id;
    row.index = position;
    row.path = QStringLiteral("sivaro://track/") + id;
    return row;
}

// An item view gets its mouse events on the viewport, and the item rectangles passed in are used
// in viewport coordinates.
void click(QAbstractItemView& view, const QRect& item)
{
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, item.center());
}

}  // namespace

class OnlineItemViewsTest : public CatalogueFixture {};

TEST_F(OnlineItemViewsTest, AStripAsksForEachShownCoverOnceAndReportsTheCardClicked)
{
    LoopbackPeer peer;
    QImage red(16, 16, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "JPEG");
    peer.route("GET", "/same.jpg", PeerReply::withStatus(200, jpeg));
    CoverLoader loader;
    CardStrip strip(14, loader);
    const QUrl same = peer.url("/same.jpg");
    // Two cards share one address and the third has no cover, so three cards must lead to exactly
    // one fetch.
    strip.setCards({cardAt(same, "one"), cardAt(same, "two"), cardAt(std::nullopt, "three")});
    strip.resize(900, strip.height());
    strip.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&strip));
    // Waiting for pending() alone could end before the first request starts, so the finished fetch
    // is required too.
    ASSERT_TRUE(test::waitFor([&] { return loader.pending() == 0 && loader.fetches() == 1; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(peer.requests().size(), 1) << "two cards of one address make one request";

    EXPECT_EQ(strip.cardRect(0).topLeft(), QPoint(0, 0));
    EXPECT_EQ(strip.height(), qRound(OnlineMediaCard::sizeFor(152).height()));
    QSignalSpy clicked(&strip, &CardStrip::itemClicked);
    // The first two cards have the same cover, so the reported index 1 is what tells the second
    // from the first.
    click(strip, strip.cardRect(1));
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.first().first().toInt(), 1);
}

TEST_F(OnlineItemViewsTest, AStripPassesVerticalWheelTurnsToThePage)
{
    QScrollArea page;
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    auto* strip = new CardStrip(14);
    QList<OnlineMediaCard> cards;
    for (int i = 0; i < 12; ++i)
        cards << cardAt(std::nullopt, QString::number(i));
    strip->setCards(cards);
    column->addWidget(strip);
    // The extra 2000 px make the content far taller than the 400 px page, which gives the page
    // room to scroll.
    column->addSpacing(2000);
    page.setWidget(content);
    page.setWidgetResizable(true);
    page.resize(500, 400);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    const QPointF at = strip->viewport()->rect().center();
    // The event goes to the strip's viewport, not to the page, so the page moves only if the strip
    // lets the turn through to its parents.
    QWheelEvent down(at, strip->viewport()->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(strip->viewport(), &down);
    EXPECT_GT(page.verticalScrollBar()->value(), 0);
    // The global position is mapped again because the first turn scrolled the page and moved the
    // strip.
    QWheelEvent sideways(at, strip->viewport()->mapToGlobal(at), {}, QPoint(-120, 0), Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
    QApplication::sendEvent(strip->viewport(), &sideways);
    EXPECT_GT(strip->horizontalScrollBar()->value(), 0);
}

TEST_F(OnlineItemViewsTest, AGridFitsItsColumnsToTheWidthAndCentresCardsWiderThanTheNarrowestCell)
{
    AdaptiveGrid grid(164, 210, 14);
    QList<OnlineMediaCard> cards;
    for (int i = 0; i < 7; ++i)
        cards << cardAt(std::nullopt, QString::number(i), 156);
    grid.setCards(cards);
    const qreal cardWidth = OnlineMediaCard::sizeFor(156).width();
    struct Case {
        int width;
        int columns;
    };
    // The widths sit around the limits for 164 px cells with 14 px gaps. Two columns need 2 * 164
    // + 14 = 342 and three need 3 * 164 + 28 = 520, so 440 still gives two. Six need 1054 and
    // seven 1232, so 1200 gives six. At 100 px, less than one cell, a single column remains.
    for (const Case c : {Case{100, 1}, Case{342, 2}, Case{440, 2}, Case{520, 3}, Case{1200, 6}}) {
        SCOPED_TRACE(c.width);
        grid.resize(c.width, grid.heightForWidth(c.width));
        const AlbumGridLayout layout = grid.layout(c.width);
        EXPECT_EQ(layout.columns(), c.columns);
        // Division rounded up: 7 cards in 3 columns give (7 + 2) / 3 = 3 rows, the last one partly
        // filled.
        const int rows = (7 + c.columns - 1) / c.columns;
        EXPECT_EQ(grid.heightForWidth(c.width), qCeil(rows * OnlineMediaCard::sizeFor(156).height() + (rows - 1) * 14));
        if (c.columns > 1) {
            const QRectF first = grid.cardRect(0);
            const QRectF second = grid.cardRect(1);
            EXPECT_GE(second.left() - first.right(), 10) << "gaps may shrink but cards never touch";
        }
        EXPECT_DOUBLE_EQ(grid.cardRect(0).width(), cardWidth);
    }
    // Columns at their widest: the grid stands in the middle of the width.
    const AlbumGridLayout capped = grid.layout(440);
    // Uncapped, each column would be (440 - 14) / 2 = 213 wide. At 210 the two columns and their
    // gap take 434, which leaves 3 px on each side.
    EXPECT_DOUBLE_EQ(capped.columnWidth(), 210);
    EXPECT_NEAR(capped.cardRect(0).left(), 440 - capped.cardRect(1).right(), 0.01);

    // The loop left the grid 1200 px wide. At 520 there are three columns, so card 4 is the middle
    // one of the second row.
    grid.resize(520, grid.heightForWidth(520));
    QSignalSpy clicked(&grid, &AdaptiveGrid::itemClicked);
    QTest::mouseClick(&grid, Qt::LeftButton, {}, grid.cardRect(4).center().toPoint());
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.first().first().toInt(), 4);
}

TEST_F(OnlineItemViewsTest, ATrackListIsAsTallAsItsRowsAndMarksThePlayersTrack)
{
    TrackList list(model(), 2);
    list.setRows({rowOf(0, "a"), rowOf(1, "b"), rowOf(2, "c"), rowOf(3, "d")});
    EXPECT_EQ(list.height(), 4 * 56 + 3 * 2);
    list.resize(480, list.height());
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));

    QSignalSpy clicked(&list, &TrackList::itemClicked);
    // Moving the left edge to the middle keeps the right half of the row, so the click lands at
    // about three quarters of its width.
    click(list, list.rowRect(2).adjusted(list.rowRect(2).width() / 2, 0, 0, 0));
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.first().first().toInt(), 2) << "the whole width of a row is its target";

    Track playing;
    playing.path = QStringLiteral("sivaro://track/c");
    player().load({playing}, 0, false);
    QCoreApplication::processEvents();
    const QImage shown = list.grab().toImage();
    const QRect third = list.rowRect(2);
    // The sample is taken 1 px from the left edge and halfway down the 56 px row. The next check
    // uses a wider tolerance because it must fail to match: even a colour within 40 of the accent
    // counts as a mark on the wrong row.
    EXPECT_TRUE(near(shown.pixelColor(1, third.top() + 28), SC::accent(), 12)) << "paused, the row is still current";
    EXPECT_FALSE(near(shown.pixelColor(1, list.rowRect(1).top() + 28), SC::accent(), 40));
}

}  // namespace sivaro
