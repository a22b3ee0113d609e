/*
 * Opens the pages of a server view over a fake service and checks the calls they make and the
 * widgets they build from the answers. A test typically opens a page or tab, answers the latest
 * request of a given name with a load state wrapped in std::any, and then reads the resulting
 * content. The search pause runs through the fixture's sleeper and ends only when a test releases
 * it, so typing and sending can be checked apart. Two tests without a view cover the text rules of
 * cards and of the track list's meta line.
 */
#include "ServerViewFixture.h"

#include "Data/L10n.h"
#include "Online/Streams.h"
#include "Views/Components/EmptyState.h"
#include "Views/Components/PrimaryButton.h"
#include "Views/Components/SChip.h"
#include "Views/Online/AdaptiveGrid.h"
#include "Views/Online/CardStrip.h"
#include "Views/Online/CollectionHeader.h"
#include "Views/Online/OnlineSearchField.h"
#include "Views/Online/PlainLabel.h"
#include "Views/Online/ServerCard.h"
#include "Views/Online/ServerHeader.h"
#include "Views/Online/ServerSearchResults.h"
#include "Views/Online/TrackList.h"
#include "Views/Online/ServerTrackListView.h"
#include "Views/Online/ShuffleButton.h"

#include <QMessageBox>

using namespace sivaro;
using Lists = LoadState<ServerTrackList>;
using Artists = LoadState<QList<ServerArtist>>;
using Found = LoadState<ServerSearch>;

namespace {

class ServerPagesTest : public ServerViewFixture {
protected:
    // Returns the page with its own request still pending. The loads the view starts by itself are
    // answered and cleared from the log first, so the log then holds only what the page asks for.
    ServerTrackListView& openList(bool isPlaylist)
    {
        ServerView& view = makeView({account("A")});
        online_.completeAll();
        online_.clearLog();
        view.push(isPlaylist ? ServerRoute::toPlaylist(QStringLiteral("x")) : ServerRoute::toAlbum(QStringLiteral("x")));
        auto* page = qobject_cast<ServerTrackListView*>(view.detailPage());
        // ASSERT_NE leaves the function without a value, so it cannot be used where a reference is
        // returned.
        EXPECT_NE(page, nullptr);
        return *page;
    }

    // Gives the first descendant of that type, or null while the load has no content or the
    // content holds none, so callers assert on it first.
    template <typename T>
    static T* contentOf(OnlineLoadView* load)
    {
        return load->content() ? load->content()->findChild<T*>() : nullptr;
    }
};

// Song ids equal their positions, which makes play orders readable in the log, as in "0 1 2". Song
// 1 alone has an empty artist, to exercise the fallback to the album name.
ServerTrackList list(std::optional<QString> subtitle, int songs)
{
    ServerTrackList made {QStringLiteral("x"), QStringLiteral("Mix"), std::move(subtitle), std::nullopt, {}};
    for (int i = 0; i < songs; ++i)
        made.tracks.append({QString::number(i), QStringLiteral("S%1").arg(i), i == 1 ? QString() : QStringLiteral("Ana"),
            QStringLiteral("First"), 1000, std::nullopt});
    return made;
}

} // namespace

TEST(ServerCard, SubtitlesFollowEachPlacesRule)
{
    // The first two differ in the year and the last two in the song count, so each subtitle can be
    // traced to one field.
    const ServerAlbum dated {"a", "T", "Ana", std::nullopt, 1, 2001};
    const ServerAlbum undated {"b", "T", "Ana", std::nullopt, 1, std::nullopt};
    const ServerAlbum three {"c", "T", "Ana", std::nullopt, 3, std::nullopt};
    EXPECT_EQ(ServerCard::album(dated).card.subtitle, QStringLiteral("Ana · 2001"));
    EXPECT_EQ(ServerCard::album(undated).card.subtitle, QStringLiteral("Ana"));
    // Among one artist's albums the artist is left out: the year stands alone, and without a year
    // the song count takes its place, with a singular form for 1.
    EXPECT_EQ(ServerCard::artistAlbum(dated).card.subtitle, QStringLiteral("2001"));
    EXPECT_EQ(ServerCard::artistAlbum(undated).card.subtitle, QStringLiteral("1 song"));
    EXPECT_EQ(ServerCard::artistAlbum(three).card.subtitle, QStringLiteral("3 songs"));
    EXPECT_EQ(ServerCard::artist({"r", "Bo", 1, std::nullopt}).card.subtitle, QStringLiteral("1 album"));
    EXPECT_EQ(ServerCard::artist({"r", "Bo", 3, std::nullopt}).card.subtitle, QStringLiteral("3 albums"));
    EXPECT_EQ(ServerCard::playlist({"p", "Mix", 1, std::nullopt}).card.subtitle, QStringLiteral("1 song"));
    // The seed is title and artist joined without a separator: "T" and "Ana" give "TAna".
    EXPECT_EQ(ServerCard::album(dated).card.cover.seed, QStringLiteral("TAna"));
    EXPECT_EQ(ServerCard::album(dated).route, ServerRoute::toAlbum(QStringLiteral("a")));
    EXPECT_TRUE(ServerCard::artist({"r", "Bo", 3, std::nullopt}).card.circular);
    EXPECT_EQ(ServerCard::album(dated).card.cover.redirects, OnlineRequest::Redirects::sameOrigin);
}

TEST(ServerTrackListMeta, TheLineJoinsWhatIsThere)
{
    EXPECT_EQ(ServerTrackListView::metaLine(list(QStringLiteral("Ana"), 12)), QStringLiteral("Ana · 12 songs"));
    EXPECT_EQ(ServerTrackListView::metaLine(list(std::nullopt, 12)), QStringLiteral("12 songs"));
    // An empty subtitle is skipped like an absent one, and zero songs give no count, so the line
    // is empty and has no stray separator.
    EXPECT_EQ(ServerTrackListView::metaLine(list(QString(), 0)), QString());
}

TEST_F(ServerPagesTest, AnAlbumAndAPlaylistOfOneIdAreDifferentLoads)
{
    ServerTrackListView& album = openList(false);
    // The key joins account, item id, whether it is a playlist, and the retry count. Without the
    // third part, an album and a playlist of id "x" would share one key.
    EXPECT_EQ(album.key(), QStringLiteral("A|x|false|0"));
    EXPECT_EQ(online_.log(), QStringList {"album(A, x)"});
    // The first view goes before its pending request is answered and the second view is made; the
    // album reference must not be used after this.
    view_.reset();
    online_.completeAll();
    online_.clearLog();
    ServerTrackListView& playlist = openList(true);
    EXPECT_EQ(playlist.key(), QStringLiteral("A|x|true|0"));
    EXPECT_EQ(online_.log(), QStringList {"playlist(A, x)"});
}

TEST_F(ServerPagesTest, RowsPlayTheWholeListFromThemselvesAndFallBackToTheAlbumName)
{
    ServerTrackListView& page = openList(false);
    answerLast(QStringLiteral("album"), std::any(Lists::ok(list(QStringLiteral("Ana"), 3))));
    auto* rows = contentOf<TrackList>(page.loadView());
    ASSERT_NE(rows, nullptr);
    // Row 1 has no artist and shows the album "First" instead, while row 0 shows its artist.
    EXPECT_EQ(rows->rows().at(1).subtitle, QStringLiteral("First"));
    EXPECT_EQ(rows->rows().at(0).subtitle, QStringLiteral("Ana"));
    EXPECT_EQ(rows->rows().at(2).index, 2);
    EXPECT_EQ(rows->rows().at(2).path, Streams::serverPath(account("A"), list({}, 3).tracks.at(2)));
    // A row queues the whole list and starts at its own index, rather than playing one song or
    // cutting off those before it.
    clickRow(rows, 2);
    EXPECT_EQ(online_.log().last(), QStringLiteral("playSongs(A, 0 1 2, 2)"));

    // Reversing stands in for the random shuffle so that the order can be predicted: 0 1 2 becomes
    // 2 1 0, started at index 0.
    page.setShuffler([](QList<ServerSong>& songs) { std::reverse(songs.begin(), songs.end()); });
    auto* header = contentOf<CollectionHeader>(page.loadView());
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->metaLabel()->text(), QStringLiteral("Ana · 3 songs"));
    click(header->shuffleButton());
    EXPECT_EQ(online_.log().last(), QStringLiteral("playSongs(A, 2 1 0, 0)"));
    // Play after a shuffle still sends 0 1 2, so the shuffle must work on a copy of the page's
    // songs.
    click(header->playButton());
    EXPECT_EQ(online_.log().last(), QStringLiteral("playSongs(A, 0 1 2, 0)"));
}

TEST_F(ServerPagesTest, AnEmptyListShowsItsEmptyStateWithoutButtonsAndARetryLoadsAgain)
{
    ServerTrackListView& page = openList(true);
    answerLast(QStringLiteral("playlist"), std::any(Lists::failed(QStringLiteral("<b>down</b>"))));
    ASSERT_EQ(page.loadView()->look(), OnlineLoadView::Look::failed);
    // The retry raises the key's last part from 0 to 1, which makes it a new load, and the page
    // shows loading before any answer arrives.
    click(page.loadView()->failure()->button());
    EXPECT_EQ(page.loadView()->look(), OnlineLoadView::Look::loading);
    EXPECT_EQ(page.key(), QStringLiteral("A|x|true|1"));
    answerLast(QStringLiteral("playlist"), std::any(Lists::ok(list(QString(), 0))));
    auto* header = contentOf<CollectionHeader>(page.loadView());
    ASSERT_NE(header, nullptr);
    // No subtitle and no songs leave the meta line empty, so its label is hidden along with the
    // buttons.
    EXPECT_FALSE(header->metaLabel()->isVisibleTo(header));
    EXPECT_FALSE(header->playButton()->isVisibleTo(header));
    // The empty state sits inside the content below the header, unlike the search tab, where the
    // load view itself takes the empty look.
    EXPECT_NE(contentOf<EmptyState>(page.loadView()), nullptr);
}

TEST_F(ServerPagesTest, TheSearchWaitsForAPauseAndSendsOnlyTheLastText)
{
    makeView({account("A")});
    click(browser().tabChip(Tab::search));
    online_.clearLog();
    OnlineSearchField* field = browser().searchField();
    struct Step {
        const char* text;
        bool blank;
        bool loading;
    };
    // A search needs two characters after trimming, so "a" and three spaces leave the blank page
    // up. From "ab" on the tab shows loading at once, though nothing is sent until the pause ends.
    for (const Step& step : {Step {"a", true, false}, Step {"   ", true, false}, Step {"ab", false, true},
             Step {"abc", false, true}, Step {" abc ", false, true}}) {
        field->setText(QString::fromLatin1(step.text));
        EXPECT_EQ(browser().searchBlank()->isVisible(), step.blank) << step.text;
        EXPECT_EQ(browser().searchResult().isLoading(), step.loading) << step.text;
        EXPECT_TRUE(online_.log().filter(QStringLiteral("serverSearch")).isEmpty()) << step.text;
    }
    EXPECT_EQ(sleeper_.lastPause(), SearchRule::kPause);
    // This ends the waits of the earlier texts too, yet only the newest may send, and it sends "
    // abc " trimmed to "abc".
    sleeper_.releaseAll();
    EXPECT_EQ(online_.log().filter(QStringLiteral("serverSearch")), QStringList {"serverSearch(A, abc)"});
}

TEST_F(ServerPagesTest, ResultsShowOnlyTheirGroupsAndNothingFoundShowsTheEmptyState)
{
    makeView({account("A")});
    click(browser().tabChip(Tab::search));
    browser().searchField()->setText(QStringLiteral("ab"));
    sleeper_.releaseAll();
    // The three lists are albums, artists and songs, in that order; only the songs are filled
    // here.
    answerLast(QStringLiteral("serverSearch"), std::any(Found::ok({{}, {}, {song("s")}})));
    auto* results = qobject_cast<ServerSearchResults*>(browser().loadView(Tab::search)->content());
    ASSERT_NE(results, nullptr);
    EXPECT_TRUE(results->songsGroup()->isVisibleTo(results));
    EXPECT_FALSE(results->albumsGroup()->isVisibleTo(results));
    EXPECT_FALSE(results->artistsGroup()->isVisibleTo(results));
    // A search row names artist and album together, since its songs come from different albums,
    // where a track list row shows the artist alone.
    EXPECT_EQ(results->songs()->rows().at(0).subtitle, L("shared_artist_album", QStringLiteral("Ana"), QStringLiteral("First")));

    browser().searchField()->setText(QStringLiteral("abd"));
    sleeper_.releaseAll();
    // A successful answer with no hits takes the empty look, not the failed one.
    answerLast(QStringLiteral("serverSearch"), std::any(Found::ok({})));
    EXPECT_EQ(browser().loadView(Tab::search)->look(), OnlineLoadView::Look::empty);

    // The cards of the results open their pages; the way back searches again.
    const Found cards = Found::ok({{album("x")}, {{"r", "Bo", 2, std::nullopt}}, {}});
    browser().searchField()->setText(QStringLiteral("abe"));
    sleeper_.releaseAll();
    answerLast(QStringLiteral("serverSearch"), std::any(cards));
    // Fetched again after each answer, because the earlier pointer may no longer be the current
    // content.
    results = qobject_cast<ServerSearchResults*>(browser().loadView(Tab::search)->content());
    ASSERT_NE(results, nullptr);
    EXPECT_FALSE(results->songsGroup()->isVisibleTo(results));
    clickCard(results->albums(), 0);
    EXPECT_EQ(view_->detailStack(), QList {ServerRoute::toAlbum(QStringLiteral("x"))});
    view_->pop();
    // The search made on the way back waits for the pause like a typed one, so it must be released
    // before there is a request to answer.
    sleeper_.releaseAll();
    answerLast(QStringLiteral("serverSearch"), std::any(cards));
    results = qobject_cast<ServerSearchResults*>(browser().loadView(Tab::search)->content());
    ASSERT_NE(results, nullptr);
    clickRow(results->artists(), 0);
    // An artist's route carries the whole artist, while an album's needs only the id.
    EXPECT_EQ(view_->detailStack(), QList {ServerRoute::toArtist({"r", "Bo", 2, std::nullopt})});
}

TEST_F(ServerPagesTest, AFailedArtistsLoadRetriesThroughTheLoadingState)
{
    makeView({account("A")});
    click(browser().tabChip(Tab::artists));
    answerLast(QStringLiteral("artists"), std::any(Artists::failed(QStringLiteral("offline"))));
    ASSERT_EQ(browser().loadView(Tab::artists)->look(), OnlineLoadView::Look::failed);
    // Cleared so that the log shows the retry asks for the artists once and loads nothing else.
    online_.clearLog();
    click(browser().loadView(Tab::artists)->failure()->button());
    EXPECT_EQ(browser().loadView(Tab::artists)->look(), OnlineLoadView::Look::loading);
    EXPECT_EQ(online_.log(), QStringList {"artists(A)"});
    answerLast(QStringLiteral("artists"), std::any(Artists::ok({{"r", "Bo", 2, std::nullopt}})));
    EXPECT_EQ(browser().loadView(Tab::artists)->look(), OnlineLoadView::Look::content);
}

TEST_F(ServerPagesTest, ServerGivenTextShowsAsTyped)
{
    // The tag would vanish if the text were rendered as markup, and the "%1" would be replaced if
    // the text were used as a format string.
    const QString hostile = QStringLiteral("<img src=x> %1");
    ServerAccount named = account("A");
    named.name = hostile;
    ServerView& view = makeView({named});
    EXPECT_EQ(browser().header()->serverChips().at(0)->text(), hostile);
    view.openRemovalAlert();
    QMessageBox* alert = view.removalAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->textFormat(), Qt::PlainText);
    EXPECT_TRUE(alert->text().contains(hostile));
    // Closes the alert before the test goes on to use the view behind it.
    alert->reject();

    // A song's artist keeps its "%1" when it joins the album in the subtitle.
    click(browser().tabChip(Tab::search));
    browser().searchField()->setText(QStringLiteral("ab"));
    sleeper_.releaseAll();
    ServerSong odd = song("s");
    odd.artist = hostile;
    answerLast(QStringLiteral("serverSearch"), std::any(Found::ok({{}, {}, {odd}})));
    auto* results = qobject_cast<ServerSearchResults*>(browser().loadView(Tab::search)->content());
    ASSERT_NE(results, nullptr);
    const QString subtitle = results->songs()->rows().at(0).subtitle;
    // If artist and album were filled in one after the other, the album would land in the artist's
    // own "%1" and the subtitle would start with "<img src=x> First". Filling both at once keeps
    // the artist whole and the album there once.
    EXPECT_TRUE(subtitle.startsWith(hostile)) << subtitle.toStdString();
    EXPECT_EQ(subtitle.count(QStringLiteral("First")), 1) << subtitle.toStdString();

    // The server's name is the back title of its album pages.
    view.push(ServerRoute::toAlbum(QStringLiteral("x")));
    auto* page = qobject_cast<ServerTrackListView*>(view.detailPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(qobject_cast<QAbstractButton*>(page->backButton())->text(), hostile);
}
