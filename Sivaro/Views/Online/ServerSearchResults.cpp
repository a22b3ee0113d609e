/*
 * Shows one search answer as three captioned groups on a scrolling page: songs, albums and
 * artists. setResult stores the account and the answer, fills the three views and hides empty
 * groups. Clicks come back as positions, which are looked up in the stored lists: a song starts
 * playback through the service, while an album or artist emits its route. The static update is the
 * way in for a caller that wants to reuse the widget already on display.
 */
#include "Views/Online/ServerSearchResults.h"

#include "Data/L10n.h"
#include "Online/OnlineService.h"
#include "Online/Streams.h"
#include "Views/Components/SectionLabel.h"
#include "Views/Online/AdaptiveGrid.h"
#include "Views/Online/CardStrip.h"
#include "Views/Online/ServerCardGrid.h"
#include "Views/Online/TrackList.h"

#include <QVBoxLayout>

namespace sivaro {

namespace {
constexpr int kSongSpacing = 6;
constexpr int kStripSpacing = 12;
} // namespace

ServerSearchResults::ServerSearchResults(AppModel& model, OnlineService& online, QWidget* parent)
    : QScrollArea(parent)
    , online_(online)
    , songs_(new TrackList(model, kSongSpacing))
    , albums_(new AdaptiveGrid(
          ServerCardGrid::kAlbumColumns.minimum, ServerCardGrid::kAlbumColumns.maximum, ServerCardGrid::kSpacing))
    , artists_(new CardStrip(kStripSpacing))
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* page = new QWidget;
    page->setAutoFillBackground(false);
    // Page and viewport both skip their own fill, so the background behind the results shows
    // through.
    viewport()->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(24, 0, 24, 28);
    column->setSpacing(22);
    songsGroup_ = group(L("server_songs_group").toUpper(), songs_, kSongSpacing);
    albumsGroup_ = group(L("server_albums_group").toUpper(), albums_, 10);
    artistsGroup_ = group(L("server_artists_group").toUpper(), artists_, 10);
    column->addWidget(songsGroup_);
    column->addWidget(albumsGroup_);
    column->addWidget(artistsGroup_);
    // Keeps the groups at the top when they are shorter than the view.
    column->addStretch(1);
    setWidget(page);

    // Rows are built one per track in the same order, so the row is also the index into
    // found_.tracks, and the whole list goes along with it.
    connect(songs_, &TrackList::itemClicked, this, [this](int row) { online_.play(account_, found_.tracks, row); });
    // albumCards_ must stay in step with the cards given to the grid, since the clicked index is
    // looked up here; the same holds for artistCards_ below.
    connect(albums_, &AdaptiveGrid::itemClicked, this, [this](int index) { emit opened(albumCards_.at(index).route); });
    connect(artists_, &CardStrip::itemClicked, this, [this](int row) { emit opened(artistCards_.at(row).route); });
}

QWidget* ServerSearchResults::group(const QString& caption, QWidget* content, int spacing)
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    column->addWidget(new SectionLabel(caption, box));
    column->addWidget(content);
    return box;
}

// Replaces everything shown. The stored copies are needed later by the click handlers, after the
// caller's arguments may be gone.
void ServerSearchResults::setResult(const ServerAccount& account, const ServerSearch& found)
{
    account_ = account;
    found_ = found;
    QList<OnlineTrackRow> rows;
    for (const ServerSong& song : found.tracks) {
        OnlineTrackRow row;
        row.title = song.title;
        row.subtitle = L("shared_artist_album", song.artist, song.album);
        row.coverUrl = song.coverUrl;
        row.seed = song.album + song.title;
        row.durationMs = song.durationMs;
        row.path = Streams::serverPath(account, song);
        // Cover requests for these rows may follow redirects within the same origin only.
        row.coverRedirects = OnlineRequest::Redirects::sameOrigin;
        rows.append(row);
    }
    songs_->setRows(rows);
    albumCards_.clear();
    for (const ServerAlbum& album : found.albums)
        albumCards_.append(ServerCard::album(album));
    albums_->setCards(ServerCard::cardsOf(albumCards_));
    artistCards_.clear();
    for (const ServerArtist& artist : found.artists)
        artistCards_.append(ServerCard::artist(artist, ServerCard::kStripArtistSize));
    artists_->setCards(ServerCard::cardsOf(artistCards_));
    // Hides a group together with its caption, so an empty kind leaves no heading behind.
    songsGroup_->setVisible(!found.tracks.isEmpty());
    albumsGroup_->setVisible(!found.albums.isEmpty());
    artistsGroup_->setVisible(!found.artists.isEmpty());
}

// Returns current, refilled, when it is already such a view, else a new widget without a parent,
// which the caller has to place.
QWidget* ServerSearchResults::update(AppModel& model, OnlineService& online, const ServerAccount& account,
    const ServerSearch& found, QWidget* current, const Open& open)
{
    // The cast also gives null for a null current, so a first call takes the creation path.
    auto* results = qobject_cast<ServerSearchResults*>(current);
    if (!results) {
        results = new ServerSearchResults(model, online);
        // Connected at creation only; doing so on each update would run the handler several times
        // per click. A reused widget therefore keeps the handler it was created with.
        connect(results, &ServerSearchResults::opened, results, open);
    }
    results->setResult(account, found);
    return results;
}

}  // namespace sivaro
