/*
 * Puts the radio page into chosen states and checks the picture by sampling pixels and widget
 * rectangles. A test opens a RadioView over the fixture's scripted service, settles the requests
 * it wants settled with answer or fail, then takes an image with shot. Widget positions go through
 * at, so rectangles and image are compared in the page's own coordinates. An image is a snapshot,
 * so a change of state needs a new shot before pixels are read again.
 */
#include "RadioFixture.h"

#include "Views/Components/EmptyState.h"
#include "Views/Components/IconButton.h"
#include "Views/Components/PrimaryButton.h"
#include "Views/Components/SChip.h"
#include "Views/Components/Theme.h"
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

#include <QMouseEvent>
#include <QPushButton>

using namespace sivaro;

namespace {

class RadioScreenshots : public RadioFixture {
protected:
    RadioView& open()
    {
        view_ = std::make_unique<RadioView>(*model_, online_, sleeper_.sleeper());
        // The size is fixed because the checks rest on it: the sides of the failure cards and the
        // centre of the retry button are worked out from this width.
        view_->resize(820, 760);
        view_->show();
        // EXPECT and not ASSERT, because an ASSERT returns without a value and does not compile in
        // a function that returns a reference. A failed wait is therefore recorded and the test
        // goes on.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view_.get()));
        return *view_;
    }

    void TearDown() override
    {
        // The view is a member of this fixture and would otherwise live until after TearDown, so
        // it is destroyed here, before the base fixture takes down what the page works with.
        view_.reset();
        RadioFixture::TearDown();
    }

    QImage shot(const QString& name) { return CatalogueFixture::shot(*view_, name); }

    // A widget's rectangle in the page's coordinates.
    QRect at(const QWidget* widget) const { return QRect(widget->mapTo(view_.get(), QPoint(0, 0)), widget->size()); }

    static void hover(QWidget* widget)
    {
        // The event is made by hand, so the hover does not depend on where the real pointer is.
        // sendEvent delivers it before returning, so the next shot already has it.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)));
        QCoreApplication::sendEvent(widget, &enter);
    }

    // True as soon as one pixel is near the colour, so it proves that the colour occurs, not that
    // it fills the area. Both edges are included, as QRect::bottom() and right() are the last row
    // and column inside; an empty area gives false.
    static bool holds(const QImage& image, const QRect& area, const QColor& colour, int tolerance = 24)
    {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (near(image.pixelColor(x, y), colour, tolerance))
                    return true;
        return false;
    }

    std::unique_ptr<RadioView> view_;
};

}  // namespace

TEST_F(RadioScreenshots, BrowseWithFavouritesAPlayingAndAHoveredRowAndALoadingSection)
{
    // The hovered row's name is markup and a placeholder, to be seen painted as typed.
    const Stations vietnam {station(QStringLiteral("a")), station(QStringLiteral("b")),
        station(QStringLiteral("c"), QStringLiteral("<img src=x> %1"))};
    // b is a favourite and also in Vietnam's list, so it has a row in both sections.
    online_.setRadioFavorites({vietnam.at(1)});
    RadioView& view = open();
    // Popular is left unanswered here, so that its spinner is still there in the shot.
    answer(pending(QStringLiteral("radioVietnam")), vietnam);
    playStation(vietnam.at(0));
    const QList<RadioStationRow*> rows = view.browse()->vietnam()->list()->rows();
    ASSERT_EQ(rows.size(), 3);
    hover(rows.at(2));
    // A widget gets the keyboard focus only in the active window, so the window is made active
    // before setFocus.
    QApplication::setActiveWindow(view_.get());
    rows.at(1)->playArea()->setFocus(Qt::TabFocusReason);
    const QImage image = shot(QStringLiteral("radio-browse.png"));

    const QRect field = at(view.searchField());
    EXPECT_EQ(field.topLeft(), QPoint(24, 12));
    EXPECT_EQ(field.height(), OnlineSearchField::kOnlineHeight);
    EXPECT_LE(field.width(), RadioView::kSearchWidth);
    const QRect firstChip = at(view.chip(RadioGenre::pop));
    const QRect secondChip = at(view.chip(RadioGenre::rock));
    EXPECT_EQ(firstChip.left(), 24);
    // QRect::right() is the last column inside, hence the extra 1: a chip over columns 24 to 63
    // and the next from 72 leave 72 - 63 - 1 = 8 free.
    EXPECT_EQ(secondChip.left() - firstChip.right() - 1, 8);

    const QRect playing = at(rows.at(0));
    const QRect hovered = at(rows.at(2));
    EXPECT_EQ(playing.height(), RadioStationRow::kHeight);
    EXPECT_EQ(playing.left(), 24);
    // Playing: the surface behind the row and the accent mark at its leading edge.
    EXPECT_TRUE(near(image.pixelColor(playing.center().x(), playing.top() + 3), SC::surface(), 4));
    EXPECT_TRUE(near(image.pixelColor(playing.left() + 1, playing.center().y()), SC::accent(), 40));
    // Hovered: a lighter tint than the surface, and the play symbol in white over a shaded icon.
    const QColor tint = image.pixelColor(hovered.center().x(), hovered.top() + 3);
    // In a negated check a small tolerance asks for little: a faint tint passes once it is more
    // than 2 away from both colours.
    EXPECT_FALSE(near(tint, SC::surface(), 2));
    EXPECT_FALSE(near(tint, SC::background(), 2));
    const QRectF icon = rows.at(2)->playArea()->iconRect();
    // iconRect is in the play area's coordinates and has to be moved to the page's before it can
    // be used on the image.
    const QRect iconArea = icon.toRect().translated(at(rows.at(2)->playArea()).topLeft());
    // Cutting 14 pixels off each side leaves the middle of the icon, so white near its border does
    // not count as the symbol.
    EXPECT_TRUE(holds(image, iconArea.adjusted(14, 14, -14, -14), Qt::white, 30));
    // The keyboard's focus rings the play area it is on: its outer pixel row carries the ring,
    // drawn in the accent at 0.8 over the page.
    const QRect focused = at(rows.at(1)->playArea());
    EXPECT_TRUE(near(image.pixelColor(focused.center().x(), focused.top()), SC::accent(), 60));
    EXPECT_TRUE(near(image.pixelColor(focused.center().x(), focused.top() + 4), SC::background(), 4));
    // The favourite's heart is filled in the accent colour in both of its rows.
    const QRect heart = at(view.browse()->favorites()->list()->rows().first()->heart());
    EXPECT_EQ(heart.size(), QSize(34, 34));
    EXPECT_TRUE(holds(image, heart, SC::accent()));
    // Popular waits for its answer: its title over the small spinner.
    QWidget* loading = view.browse()->popular()->loadingRow();
    EXPECT_TRUE(loading->isVisible());
    EXPECT_GT(at(loading).top(), hovered.bottom());
    // Answered only after the shot, so that no request is left waiting when the page is destroyed.
    answer(pending(QStringLiteral("radioPopular")), {});
}

TEST_F(RadioScreenshots, FailureCardsWithFavouritesAndTheFullPageWithout)
{
    // One favourite is enough to keep the two failures as cards in their sections instead of one
    // full page.
    online_.setRadioFavorites(stations({QStringLiteral("f")}));
    RadioView& view = open();
    fail(pending(QStringLiteral("radioVietnam")), QStringLiteral("Can't connect."));
    fail(pending(QStringLiteral("radioPopular")), QStringLiteral("Can't connect."));
    QImage image = shot(QStringLiteral("radio-failure-cards.png"));
    for (RadioSection* section : {view.browse()->vietnam(), view.browse()->popular()}) {
        const QRect card = at(section->failureCard());
        EXPECT_EQ(card.left(), 24);
        // The last column of a card that leaves 24 free: at a width of 820 that is 795, with 796
        // to 819 beside it.
        EXPECT_EQ(card.right(), view.width() - 25);
        EXPECT_TRUE(near(image.pixelColor(card.center().x(), card.top() + 4), SC::surface(), 4));
        // The warning sign at the card's leading edge and the retry text at its trailing edge are accent.
        EXPECT_TRUE(holds(image, QRect(card.left() + 12, card.top() + 8, 18, card.height() - 16), SC::accent()));
        const QRect retry = at(section->retryButton());
        EXPECT_GT(retry.left(), card.center().x());
        EXPECT_TRUE(holds(image, retry, SC::accent(), 40));
        EXPECT_GE(retry.width(), section->retryButton()->sizeHint().width());
    }

    // Taking away the last favourite while the page is open turns the two cards into the single
    // failure page, so a new image is needed.
    online_.setRadioFavorites({});
    image = shot(QStringLiteral("radio-failure-page.png"));
    ASSERT_TRUE(view.browse()->showsFailure());
    const QRect button = at(view.browse()->failure()->button());
    EXPECT_NEAR(button.center().x(), view.width() / 2, 2);
    EXPECT_TRUE(near(image.pixelColor(button.left() + 8, button.center().y()), SC::accent(), 30));
}

TEST_F(RadioScreenshots, GenreSearchAndEmptyResults)
{
    RadioView& view = open();
    answer(pending(QStringLiteral("radioVietnam")), {});
    answer(pending(QStringLiteral("radioPopular")), {});
    view.tapGenre(RadioGenre::jazz);
    answer(pending(QStringLiteral("radio")), stations({QStringLiteral("j1"), QStringLiteral("j2")}));
    shot(QStringLiteral("radio-genre.png"));
    RadioResults* genre = view.genreResults();
    const QRect back = at(genre->backHeader());
    EXPECT_EQ(back.left(), 24);
    const QRect title = at(genre->titleLabel());
    // The 1 steps past the header's last column and 12 is the gap: a header ending at column 123
    // puts the title at 136.
    EXPECT_EQ(title.left(), back.right() + 1 + 12);
    EXPECT_GE(title.width(), genre->titleLabel()->sizeHint().width()) << "the title is not cut";
    EXPECT_EQ(at(genre->list()->rows().first()).left(), 20);
    EXPECT_TRUE(view.chip(RadioGenre::jazz)->selected());

    view.searchField()->setText(QStringLiteral("zz"));
    // The search waits for a pause in typing. Until the sleep is released there is no radioSearch
    // request to answer.
    sleeper_.releaseAll();
    answer(pending(QStringLiteral("radioSearch")), stations({QStringLiteral("s1")}));
    shot(QStringLiteral("radio-search.png"));
    EXPECT_TRUE(view.genreStrip()->isHidden());
    EXPECT_EQ(view.searchResults()->list()->rows().size(), 1);

    view.searchField()->setText(QStringLiteral("zzz"));
    sleeper_.releaseAll();
    // The one station in this answer is an HLS stream, which the page does not list, so an answer
    // that is not empty still ends in the empty look.
    answer(pending(QStringLiteral("radioSearch")), {station(QStringLiteral("h"), {}, true)});
    const QImage image = shot(QStringLiteral("radio-search-empty.png"));
    EXPECT_EQ(view.searchResults()->loadView()->look(), OnlineLoadView::Look::empty);
    const QRect empty = at(view.searchResults()->loadView());
    EXPECT_TRUE(holds(image, QRect(empty.center().x() - 30, empty.top(), 60, empty.height() / 2 + 10), SC::primary()));
}
