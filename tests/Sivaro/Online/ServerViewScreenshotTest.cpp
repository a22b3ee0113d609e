/*
 * Walks one media-server page through its states in a single long test and takes a named grab at
 * each stop. The fake service holds each call until the test answers it, which makes loading,
 * failed, empty and filled states stand still for the grab. Beside the grabs, a few rectangles and
 * single pixels are compared with the expected layout and theme colours. The steps build on each
 * other, so moving one changes which calls are pending and which page is on top for those after
 * it.
 */
#include "ServerScreenshots.h"
#include "ServerViewFixture.h"

#include "Views/Components/EmptyState.h"
#include "Views/Components/PrimaryButton.h"
#include "Views/Components/SChip.h"
#include "Views/Components/Theme.h"
#include "Views/Online/CollectionHeader.h"
#include "Views/Online/OnlineSearchField.h"
#include "Views/Online/OnlineWarningBanner.h"
#include "Views/Online/PlainLabel.h"
#include "Views/Online/ServerArtistAlbumsView.h"
#include "Views/Online/ServerHeader.h"
#include "Views/Online/ServerTrackListView.h"

#include <QMessageBox>

using namespace sivaro;
using Albums = LoadState<QList<ServerAlbum>>;
using Artists = LoadState<QList<ServerArtist>>;
using Playlists = LoadState<QList<ServerPlaylist>>;
using Found = LoadState<ServerSearch>;
using Lists = LoadState<ServerTrackList>;

namespace {

class ServerViewScreenshots : public ServerViewFixture {
protected:
    QImage shot(const char* name) { return serverShots::grab(*view_, QString::fromLatin1(name)); }

    // The widget's rectangle in the page's grab.
    QRect placeOf(const QWidget* widget) const { return {widget->mapTo(view_.get(), QPoint()), widget->size()}; }

    // Points from placeOf() are widget coordinates, so the grab must have one pixel per widget
    // unit for them to match.
    static QColor at(const QImage& image, QPoint point) { return image.pixelColor(point); }

    QList<ServerAlbum> albums(int n)
    {
        QList<ServerAlbum> list;
        // Odd numbers get a year and even ones none, so album 3 carries 2003 and album 2 nothing,
        // and one grab shows both kinds of card.
        for (int i = 0; i < n; ++i)
            list.append(album(QString::number(i), i % 2 ? std::optional<qint64>(2000 + i) : std::nullopt));
        return list;
    }
};

} // namespace

TEST_F(ServerViewScreenshots, EveryStateOfTheBrowserAndItsPages)
{
    makeView({});
    QImage empty = shot("no-server");
    const QRect button = placeOf(view_->emptyState()->button());
    // Sampled a little inside the left edge at half height, to hit the button's fill and not its
    // label.
    EXPECT_TRUE(near(at(empty, QPoint(button.left() + 8, button.center().y())), SC::accent(), 12));
    EXPECT_NEAR(button.center().x(), view_->width() / 2, 2);

    // The page is not rebuilt here: it has to notice the new list itself. A comes first and uses
    // http, so it is the active server and brings the banner.
    online_.setServers({account("A", QStringLiteral("http://10.0.0.2")), account("B")});
    QImage loading = shot("albums-loading-cleartext");
    const QRect banner = placeOf(browser().banner());
    const QRect header = placeOf(browser().header());
    const QRect tabs = placeOf(browser().tabChip(Tab::albums));
    EXPECT_TRUE(browser().banner()->isVisible());
    // QRect::bottom() is the last row inside the rectangle, so a strict comparison already means
    // that the two do not overlap.
    EXPECT_GT(banner.top(), header.bottom());
    EXPECT_LT(banner.bottom(), tabs.top());
    EXPECT_EQ(banner.left(), 24);
    EXPECT_GE(placeOf(browser().loadView(Tab::albums)).height(), OnlineLoadView::kMinLoadingHeight);
    const QRect selected = placeOf(browser().sortChip(AlbumSort::newest));
    EXPECT_TRUE(near(at(loading, QPoint(selected.left() + 6, selected.center().y())), SC::primary(), 12));
    const QRect chip = placeOf(browser().header()->serverChips().at(0));
    EXPECT_TRUE(near(at(loading, QPoint(chip.left() + 6, chip.center().y())), SC::primary(), 12));

    answerLast(QStringLiteral("albums"), std::any(Albums::ok(albums(9))));
    shot("albums");
    // Four columns at this width, their rows 16 apart.
    const AdaptiveGrid* albumGrid = grid(Tab::albums)->grid();
    int columns = 1;
    // Counts the cards that share the first card's top. Nine albums fill more than one row of
    // four, so the loop ends at index 4, the first card of the second row.
    while (albumGrid->cardRect(columns).top() == albumGrid->cardRect(0).top())
        ++columns;
    EXPECT_EQ(columns, 4);
    EXPECT_NEAR(albumGrid->cardRect(columns).top() - albumGrid->cardRect(0).bottom(), ServerCardGrid::kRowSpacing, 0.5);
    click(browser().tabChip(Tab::artists));
    answerLast(QStringLiteral("artists"), std::any(Artists::failed(QStringLiteral("Can't connect."))));
    QImage failed = shot("artists-failed");
    const QRect retry = placeOf(browser().loadView(Tab::artists)->failure()->button());
    EXPECT_TRUE(near(at(failed, QPoint(retry.left() + 8, retry.center().y())), SC::accent(), 12));
    // The button sends a second artists call, and the next answer goes to that one because
    // answerLast() takes the newest.
    click(browser().loadView(Tab::artists)->failure()->button());
    answerLast(QStringLiteral("artists"), std::any(Artists::ok({{"r1", "Ana", 1, std::nullopt}, {"r2", "Bo", 3, std::nullopt}})));
    shot("artists");
    click(browser().tabChip(Tab::playlists));
    answerLast(QStringLiteral("playlists"), std::any(Playlists::ok({})));
    EXPECT_EQ(browser().loadView(Tab::playlists)->look(), OnlineLoadView::Look::empty);
    shot("playlists-empty");

    click(browser().tabChip(Tab::search));
    shot("search-blank");
    EXPECT_TRUE(browser().searchBlank()->isVisible());
    EXPECT_EQ(browser().searchField()->height(), OnlineSearchField::kOnlineHeight);
    EXPECT_LE(browser().searchField()->width(), 340);
    browser().searchField()->setText(QStringLiteral("an"));
    // The search call does not exist until the pause after typing ends, and answerLast() needs it.
    sleeper_.releaseAll();
    answerLast(QStringLiteral("serverSearch"),
        std::any(Found::ok({albums(3), {{"r1", "Ana", 1, std::nullopt}}, {song("1"), song("2")}})));
    shot("search-results");

    click(browser().tabChip(Tab::artists));
    answerLast(QStringLiteral("artists"), std::any(Artists::ok({{"r1", "Ana", 1, std::nullopt}})));
    view_->push(ServerRoute::toArtist({"r1", "Ana", 4, std::nullopt}));
    answerLast(QStringLiteral("artistAlbums"), std::any(Albums::ok(albums(4))));
    shot("artist-page");

    view_->push(ServerRoute::toAlbum(QStringLiteral("0")));
    ServerTrackList list {"0", "A long album title that has to wrap onto a second line", QStringLiteral("Ana"),
        std::nullopt, {song("1"), song("2"), song("3")}};
    answerLast(QStringLiteral("album"), std::any(Lists::ok(list)));
    QImage page = shot("album-page");
    auto* albumPage = qobject_cast<ServerTrackListView*>(view_->detailPage());
    ASSERT_NE(albumPage, nullptr);
    auto* head = albumPage->findChild<CollectionHeader*>();
    ASSERT_NE(head, nullptr);
    const QRect play = placeOf(head->playButton());
    EXPECT_TRUE(near(at(page, QPoint(play.left() + 8, play.center().y())), SC::accent(), 12));
    EXPECT_EQ(head->cover()->width(), 170);
    // A wrapped title must get the full height its width asks for, or its second line would be
    // cut.
    EXPECT_GE(head->titleLabel()->height(), head->titleLabel()->heightForWidth(head->titleLabel()->width()));

    // Back to the artist page. The playlist page then lies on top of it, which is why two pops
    // follow its grab.
    view_->pop();
    view_->push(ServerRoute::toPlaylist(QStringLiteral("p")));
    answerLast(QStringLiteral("playlist"), std::any(Lists::ok(ServerTrackList {"p", "Nothing yet", std::nullopt, std::nullopt, {}})));
    shot("playlist-empty");
    view_->pop();
    view_->pop();

    view_->openRemovalAlert();
    QMessageBox* alert = view_->removalAlert();
    ASSERT_NE(alert, nullptr);
    // Lets the alert be shown and laid out before it is grabbed.
    QCoreApplication::processEvents();
    const QImage alertShot = serverShots::grab(*alert, QStringLiteral("removal-alert"));
    EXPECT_GT(alertShot.width(), 200);
    // Closes the alert without removing the server.
    alert->reject();
}
