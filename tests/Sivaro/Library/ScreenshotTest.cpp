/*
 * Renders the song list, album grid, search results and queue panel in shown windows, saves each
 * picture as a PNG artefact and compares single pixels with theme colours. A test shows its widget
 * and waits until it is exposed, reads row or card geometry, sends a synthetic mouse move where a
 * hover is wanted, and then grabs the image. That geometry is in viewport coordinates, so it is
 * shifted by the viewport's origin inside the grabbed widget before a pixel is looked up.
 */
#include "LibraryFixture.h"

#include "Data/L10n.h"
#include "Views/Components/SectionLabel.h"
#include "Views/Components/Theme.h"
#include "Views/Player/QueueCurrentRow.h"
#include "Views/Library/AlbumGridView.h"
#include "Views/Library/LibraryListView.h"
#include "Views/Library/LibraryRowDelegate.h"
#include "Views/Library/LibraryView.h"
#include "Views/Library/TrackRowPainter.h"
#include "Views/Player/QueuePanel.h"
#include "Views/Player/QueueRowPainter.h"
#include "Views/Player/UpNextListView.h"

#include <QFontMetricsF>
#include <QMouseEvent>

using namespace sivaro;

namespace {

class Screenshots : public LibraryFixture {
protected:
    void SetUp() override
    {
        LibraryFixture::SetUp();
        makeSmallLibrary(true);
    }

    static void hover(QWidget* viewport, QPoint at)
    {
        // The event goes straight to the viewport and leaves the real cursor alone. sendEvent
        // returns after delivery, so callers can check the hovered row at once.
        QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &move);
    }

    static QImage shot(QWidget& widget, const QString& name)
    {
        // Pending layout and resize events are delivered first, so callers may also read the
        // widget's new geometry once this returns.
        QCoreApplication::processEvents();
        const QImage image = widget.grab().toImage();
        // A failed save fails the test but does not end it: the pixel checks still run on the
        // returned image.
        EXPECT_TRUE(image.save(artefact(name)));
        return image;
    }

    // Whether some pixel of the rectangle is within tolerance of the colour.
    static bool holds(const QImage& image, const QRect& area, const QColor& colour, int tolerance = 24)
    {
        // bottom() and right() of a QRect are the last pixels inside it, hence <=: a top of 10 and
        // a height of 5 cover rows 10 to 14. The area has to lie within the image.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (near(image.pixelColor(x, y), colour, tolerance))
                    return true;
        return false;
    }
};

}  // namespace

TEST_F(Screenshots, SongRowsShowTheCurrentPlayingRowAndTheHoveredRow)
{
    // Row 0 becomes the current row, in the playing state; the queue panel test passes false here
    // and gets the paused label.
    player().load(library().tracks(), 0, true);
    LibraryView view(model());
    view.resize(900, 460);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    LibraryListView* list = view.list();
    ASSERT_NE(list, nullptr);
    const QRect row0 = LibraryRowDelegate::rowRect(list->visualRect(list->model()->index(0, 0)));
    const QRect row1 = LibraryRowDelegate::rowRect(list->visualRect(list->model()->index(1, 0)));
    const QRect row2 = LibraryRowDelegate::rowRect(list->visualRect(list->model()->index(2, 0)));
    hover(list->viewport(), row1.center());
    ASSERT_EQ(list->hoveredRow(), 1);
    const QImage image = shot(view, QStringLiteral("library-songs.png"));
    const QPoint origin = list->viewport()->mapTo(&view, QPoint(0, 0));
    const auto at = [&](QPoint p) { return image.pixelColor(p + origin); };

    EXPECT_EQ(row0.height(), TrackRowPainter::kHeight);
    // Current row: surface fill, accent bar at its leading edge, darkened cover with the accent symbol.
    EXPECT_TRUE(near(at(QPoint(row0.center().x(), row0.top() + 4)), SC::surface(), 4));
    EXPECT_TRUE(near(at(QPoint(row0.left() + 1, row0.center().y())), SC::accent(), 40));
    EXPECT_TRUE(holds(image, TrackRowPainter::artworkRect(row0).toRect().translated(origin), SC::accent()));
    // Hovered row: surface at 60 %, between the background and the surface.
    const QColor hovered = at(QPoint(row1.center().x(), row1.top() + 4));
    // The hover fill must differ from the current row and also from the idle row 2, which shows a
    // third shade without pinning the exact blend.
    EXPECT_FALSE(near(hovered, SC::surface(), 2));
    EXPECT_FALSE(near(hovered, at(QPoint(row2.center().x(), row2.top() + 4)), 2));
    // The covers are the generated pictures, not placeholders: row 2's cover centre is a
    // plain colour of one of them.
    const QColor cover = at(TrackRowPainter::artworkRect(row2).center().toPoint());
    // The gap between the strongest and weakest channel tells a colour from a grey: (200, 60, 60)
    // gives 140, any grey gives 0.
    EXPECT_GT(std::max({cover.red(), cover.green(), cover.blue()}) - std::min({cover.red(), cover.green(), cover.blue()}), 60);
    // No title is cut: each fits the room left of the duration.
    const QFontMetricsF metrics(SV::poppins(QFont::Medium, 13.5));
    for (const Track& track : library().tracks())
        EXPECT_LT(metrics.horizontalAdvance(track.title), row0.width() - 300) << track.title.toStdString();
}

TEST_F(Screenshots, TheAlbumGridAtTwoWidthsAndTheSearchResults)
{
    LibraryView view(model());
    view.resize(700, 460);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.setTab(LibraryView::Tab::albums);
    for (const int width : {700, 1000}) {
        view.resize(width, 460);
        // The shot comes before the grid is read, because it delivers the events that lay the grid
        // out at the new width.
        const QImage image = shot(view, QStringLiteral("library-albums-%1.png").arg(width));
        AlbumGridView* grid = view.grid();
        ASSERT_NE(grid, nullptr);
        const QPoint origin = grid->viewport()->mapTo(&view, QPoint(0, 0));
        // Cards stay 150 wide, so extra width turns into columns: 3 at 700, 5 at 1000.
        EXPECT_EQ(grid->layout().columns(), width == 700 ? 3 : 5);
        for (int i = 0; i < library().albums().size(); ++i) {
            const QRectF card = grid->layout().cardRect(i);
            EXPECT_DOUBLE_EQ(card.width(), 150);
            // 75 by 75 is the middle of the square at the top of a 150 wide card, where the cover
            // is drawn.
            const QColor centre = image.pixelColor((card.topLeft() + QPointF(75, 75)).toPoint() + origin);
            EXPECT_GT(std::max({centre.red(), centre.green(), centre.blue()})
                    - std::min({centre.red(), centre.green(), centre.blue()}),
                60);
        }
    }

    view.resize(900, 520);
    QSignalSpy published(&view.search(), &LibrarySearch::resultsChanged);
    view.setQuery(QStringLiteral("tam"));
    // wait() counts only signals that arrive after it is called, so the results have to come
    // through the event loop and not from inside setQuery.
    ASSERT_TRUE(published.wait(3000));
    shot(view, QStringLiteral("library-search.png"));
    // Artist head and row, album head and row, songs head and two songs.
    EXPECT_EQ(view.list()->model()->rowCount(), 7);
}

TEST_F(Screenshots, TheQueuePanelWhilePausedWithTheRemoveControlHovered)
{
    player().load(library().tracks(), 0, false);
    QueuePanel panel(model());
    panel.resize(QueuePanel::kWidth, 520);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    UpNextListView& list = panel.upNext();
    const QRect remove = QueueRowPainter::removeRect(list.rowRect(1)).toRect();
    hover(list.viewport(), remove.center());
    ASSERT_EQ(list.hoveredRemove(), 1);
    const QImage image = shot(panel, QStringLiteral("queue-panel.png"));
    const QPoint origin = list.viewport()->mapTo(&panel, QPoint(0, 0));
    EXPECT_TRUE(holds(image, remove.translated(origin), SC::destructive(), 30));
    // Row 2 is not hovered, so finding no destructive colour there shows that the hover brought it
    // out in row 1.
    EXPECT_FALSE(holds(image, QueueRowPainter::removeRect(list.rowRect(2)).toRect().translated(origin), SC::destructive(), 30));
    EXPECT_EQ(panel.currentLabel().text(), L("queue_paused"));
    EXPECT_TRUE(panel.currentRow().isVisible());
}
