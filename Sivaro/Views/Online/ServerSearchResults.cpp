#include "Views/Online/ServerSearchResults.h"

#include "Data/L10n.h"
#include "Online/OnlineService.h"
#include "Online/Streams.h"
#include "Views/Components/SectionLabel.h"
#include "Views/Online/ServerCard.h"
#include "Views/Online/ServerCardGrid.h"
#include "Views/Online/ServerSongList.h"

#include <QVBoxLayout>

namespace sivaro {

namespace {
constexpr int kSongSpacing = 6;
}

ServerSearchResults::ServerSearchResults(AppModel& model, OnlineService& online, QWidget* parent)
    : QScrollArea(parent)
    , online_(online)
    , songs_(new ServerSongList(model, kSongSpacing))
    , albums_(new ServerCardGrid(ServerCardGrid::Shape::fitted, ServerCardGrid::kAlbumColumns))
    , artists_(new ServerCardGrid(ServerCardGrid::Shape::strip, ServerCardGrid::kArtistColumns))
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* page = new QWidget;
    page->setAutoFillBackground(false);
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
    column->addStretch(1);
    setWidget(page);

    connect(songs_, &ServerSongList::played, this,
        [this](int row) { online_.play(account_, found_.tracks, row); });
    connect(albums_, &ServerCardGrid::opened, this, &ServerSearchResults::opened);
    connect(artists_, &ServerCardGrid::opened, this, &ServerSearchResults::opened);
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

void ServerSearchResults::setResult(const ServerAccount& account, const ServerSearch& found)
{
    account_ = account;
    found_ = found;
    QList<ServerSongList::Row> rows;
    for (const ServerSong& song : found.tracks)
        rows.append({song.title, L("shared_artist_album", song.artist, song.album), song.coverUrl,
            song.album + song.title, song.durationMs, std::nullopt, Streams::serverPath(account, song)});
    songs_->setRows(rows);
    QList<ServerCard> albums;
    for (const ServerAlbum& album : found.albums)
        albums.append(ServerCard::album(album));
    albums_->setCards(albums);
    QList<ServerCard> artists;
    for (const ServerArtist& artist : found.artists)
        artists.append(ServerCard::artist(artist, ServerCard::kStripArtistSize));
    artists_->setCards(artists);
    songsGroup_->setVisible(!found.tracks.isEmpty());
    albumsGroup_->setVisible(!found.albums.isEmpty());
    artistsGroup_->setVisible(!found.artists.isEmpty());
}

QWidget* ServerSearchResults::update(AppModel& model, OnlineService& online, const ServerAccount& account,
    const ServerSearch& found, QWidget* current, const Open& open)
{
    auto* results = qobject_cast<ServerSearchResults*>(current);
    if (!results) {
        results = new ServerSearchResults(model, online);
        connect(results, &ServerSearchResults::opened, results, open);
    }
    results->setResult(account, found);
    return results;
}

}  // namespace sivaro
