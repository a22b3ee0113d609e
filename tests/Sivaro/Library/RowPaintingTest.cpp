/*
 * Checks the drawing helpers of the library screen through the values they return, without a
 * window or any painting. Tables of cases cover the symbol laid over a cover and the number of
 * grid columns, and the name texts are compared with the localised strings.
 */
#include "Views/Components/Theme.h"
#include "Views/Library/AlbumGridLayout.h"
#include "Views/Library/ListRowPainter.h"
#include "Views/Library/TrackRowPainter.h"

#include "Data/L10n.h"

#include <gtest/gtest.h>

using namespace sivaro;

TEST(TrackRowPainter, TheCoverSymbolFollowsCurrentPlayingAndHover)
{
    struct Case {
        TrackRowState state;
        const char* symbol;
        QColor colour;
    };
    // Flags are in the order current, playing, hover. Playing matters only on the current row:
    // another row under the pointer offers play even while music runs, and the current row shows
    // pause only when it is both playing and hovered.
    const Case cases[] = {
        {{true, true, false}, "waveform", SC::accent()},
        {{true, true, true}, "pause.fill", SC::accent()},
        {{true, false, false}, "play.fill", SC::accent()},
        {{true, false, true}, "play.fill", SC::accent()},
        {{false, true, true}, "play.fill", Qt::white},
        {{false, false, true}, "play.fill", Qt::white},
    };
    for (const Case& c : cases) {
        const auto overlay = TrackRowPainter::overlay(c.state);
        ASSERT_TRUE(overlay) << c.symbol;
        EXPECT_EQ(overlay->symbol, QString::fromLatin1(c.symbol));
        EXPECT_EQ(overlay->colour, c.colour);
    }
    EXPECT_FALSE(TrackRowPainter::overlay({false, true, false}));
}

TEST(ListRowPainter, EmptyNamesShowTheUnknownTexts)
{
    const Album album {QString(), QString(), 2, std::nullopt};
    EXPECT_EQ(ListRowPainter::title(album), L("data_unknown_album"));
    // Checked with contains because the album's subtitle may hold more than the artist.
    EXPECT_TRUE(ListRowPainter::subtitle(album).contains(L("data_unknown_artist")));
    Track track;
    EXPECT_EQ(TrackRowPainter::subtitle(track), L("shared_artist_album", L("data_unknown_artist"), L("data_unknown_album")));
}

TEST(AlbumGridLayout, CardsStayOneHundredFiftyWideAndCentredInTheirCells)
{
    struct Case {
        double width;
        int columns;
    };
    for (const Case c : {Case{700, 3}, Case{1000, 5}, Case{1400, 8}, Case{2400, 14}, Case{120, 1}}) {
        const AlbumGridLayout grid(c.width, 200, 40);
        EXPECT_EQ(grid.columns(), c.columns) << c.width;
        EXPECT_GE(grid.columnWidth(), AlbumGridLayout::kCard);
        EXPECT_LE(grid.columnWidth(), AlbumGridLayout::kMaxColumn);
        const QRectF first = grid.cardRect(0);
        const QRectF last = grid.cardRect(c.columns - 1);
        EXPECT_DOUBLE_EQ(first.width(), AlbumGridLayout::kCard);
        // The grid sits in the middle of the width, whatever the column width.
        if (c.width > 2 * AlbumGridLayout::kSideMargin + AlbumGridLayout::kCard) {
            // Half the spare column width lies on either side of a card, so with a column 10 wider
            // than the card, the cell starts 5 before it. Taking that off at both ends compares
            // the outer margins of the whole row of cells. Widths without room for one card
            // between the side margins are left out.
            EXPECT_NEAR(first.left() - (grid.columnWidth() - first.width()) / 2,
                c.width - (last.right() + (grid.columnWidth() - last.width()) / 2), 1e-6) << c.width;
        }
        // Looking up a card's centre must give back its number. With 3 columns this is card 4, the
        // second card of the second row, so both row and column are tested.
        EXPECT_EQ(grid.cardAt(grid.cardRect(c.columns + 1).center()), c.columns + 1);
        // One pixel left of the first card is no card, even where its cell extends further.
        EXPECT_EQ(grid.cardAt(QPointF(first.left() - 1, first.top() + 5)), -1);
    }
}
