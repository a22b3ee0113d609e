/*
 * Loads one album or playlist and shows it as a cover header above its songs. The first showing
 * sets the task's key, the task asks the service, and the answer lands in state_, from which
 * showState has the load view draw a page through buildList. Retry raises a counter inside the key
 * and goes the same way again. Play, shuffle and row clicks each hand the service a whole song
 * list, a start position and the account given at construction.
 */
#include "Views/Online/ServerTrackListView.h"

#include "Data/L10n.h"
#include "Online/OnlineService.h"
#include "Online/Streams.h"
#include "Views/Components/EmptyState.h"
#include "Views/Components/Theme.h"
#include "Views/Online/CollectionHeader.h"
#include "Views/Online/FramedCover.h"
#include "Views/Online/OnlineBackHeader.h"
#include "Views/Online/OnlineLoadView.h"
#include "Views/Online/TrackList.h"

#include <QHBoxLayout>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace sivaro {

namespace {
constexpr int kCoverSize = 170;
constexpr int kEmptyHeight = 200;
constexpr int kRowSpacing = 2;

void systemShuffle(QList<ServerSong>& songs) { std::shuffle(songs.begin(), songs.end(), *QRandomGenerator::system()); }
} // namespace

// Draws the initial state but asks for nothing yet; the request waits for the first show event.
ServerTrackListView::ServerTrackListView(AppModel& model, OnlineService& online, ServerAccount account, QString itemId,
    bool isPlaylist, QString backTitle, QWidget* parent)
    : QWidget(parent)
    , model_(model)
    , online_(online)
    , account_(std::move(account))
    , itemId_(std::move(itemId))
    , isPlaylist_(isPlaylist)
    , shuffler_(systemShuffle)
    , back_(new OnlineBackHeader(backTitle, this))
    , load_(new OnlineLoadView(QStringLiteral("music.note"), L("online_empty_collection_title"),
          L("online_empty_collection_desc"), this))
    , task_(this, [this](KeyedTask::Token token) {
        // One task serves both kinds; isPlaylist_ picks the request when the task runs. The token
        // travels with the request so that storeAnswer can tie the answer to the run that asked
        // for it.
        return storeAnswer(std::move(token),
            isPlaylist_ ? online_.playlist(account_, itemId_) : online_.album(account_, itemId_),
            [this](LoadState<ServerTrackList> state) {
                state_ = std::move(state);
                showState();
            });
    })
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* backRow = new QHBoxLayout;
    backRow->setContentsMargins(24, 12, 24, 8);
    backRow->addWidget(back_);
    backRow->addStretch(1);
    column->addLayout(backRow);
    column->addWidget(load_, 1);
    connect(qobject_cast<OnlineBackHeader*>(back_), &OnlineBackHeader::clicked, this, &ServerTrackListView::back);
    connect(load_, &OnlineLoadView::retry, this, [this] {
        // Account, item and kind stay fixed for the life of the page, so the counter is what makes
        // the key differ after a failed load.
        ++retryToken_;
        sync();
    });
    showState();
}

QString ServerTrackListView::metaLine(const ServerTrackList& list)
{
    QStringList parts;
    // A missing subtitle and an empty one are treated alike, so no separator is left dangling.
    // With neither a subtitle nor songs the line is empty.
    if (list.subtitle && !list.subtitle->isEmpty())
        parts.append(*list.subtitle);
    if (!list.tracks.isEmpty())
        parts.append(LP("count_songs", list.tracks.size(), qint64(list.tracks.size())));
    return parts.join(QStringLiteral(" · "));
}

QString ServerTrackListView::key() const
{
    // Album 42 of account a1 gives "a1|42|false|0", and after one retry "a1|42|false|1".
    return QStringList {account_.id, itemId_, isPlaylist_ ? QStringLiteral("true") : QStringLiteral("false"),
        QString::number(retryToken_)}
        .join(u'|');
}

void ServerTrackListView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Show events come again each time the page reappears; only the first may start the load.
    if (started_)
        return;
    started_ = true;
    sync();
}

void ServerTrackListView::sync()
{
    // Does nothing before the first showing, so a page that is built but not shown sends no
    // request.
    if (started_)
        task_.setKey(key());
}

QWidget* ServerTrackListView::buildList(const ServerTrackList& list)
{
    // Made without a parent and handed to the caller. The page inside it becomes the scroll area's
    // own through setWidget.
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto* page = new QWidget;
    page->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(24, 8, 24, 24);
    column->setSpacing(20);

    auto* cover = new FramedCover(CoverSource {list.coverUrl, list.title,
                                      isPlaylist_ ? QStringLiteral("music.note.list") : QStringLiteral("square.stack"),
                                      OnlineRequest::Redirects::sameOrigin},
        kCoverSize, CollectionHeader::kRadius, CollectionHeader::kCoverBorderOpacity);
    auto* header = new CollectionHeader(cover, isPlaylist_ ? L("online_kind_playlist") : L("online_kind_album"),
        list.title, page);
    header->setMeta(metaLine(list));
    // Without songs there is nothing to play at position 0, so both buttons go.
    header->setButtonsVisible(!list.tracks.isEmpty());
    // The songs are captured by value because the list reference need not outlive this call, while
    // the button can be pressed much later. Copying a QList shares its data until one side
    // changes.
    connect(header, &CollectionHeader::playRequested, this, [this, songs = list.tracks] { online_.play(account_, songs, 0); });
    connect(header, &CollectionHeader::shuffleRequested, this, [this, songs = list.tracks] {
        // Shuffles a fresh copy at each press, so the captured order stays that of the page. The
        // shuffler is read at the press too, so one set after the page was built still applies.
        QList<ServerSong> order = songs;
        shuffler_(order);
        online_.play(account_, order, 0);
    });
    column->addWidget(header);

    if (list.tracks.isEmpty()) {
        auto* empty = new EmptyState(
            QStringLiteral("music.note"), L("online_empty_collection_title"), L("online_empty_collection_desc"), {}, page);
        empty->setMinimumHeight(kEmptyHeight);
        column->addWidget(empty);
    } else {
        auto* songs = new TrackList(model_, kRowSpacing, page);
        QList<OnlineTrackRow> rows;
        for (qsizetype p = 0; p < list.tracks.size(); ++p) {
            const ServerSong& song = list.tracks.at(p);
            OnlineTrackRow row;
            row.title = song.title;
            // Falls back to the album name when the artist is unknown; the subtitle is empty if
            // both are.
            row.subtitle = song.artist.isEmpty() ? song.album : song.artist;
            // A song without a cover of its own borrows that of the album or playlist.
            row.coverUrl = song.coverUrl ? song.coverUrl : list.coverUrl;
            row.seed = list.title + song.title;
            row.durationMs = song.durationMs;
            row.index = int(p);
            row.path = Streams::serverPath(account_, song);
            row.coverRedirects = OnlineRequest::Redirects::sameOrigin;
            rows.append(row);
        }
        songs->setRows(rows);
        // Rows were appended in track order, so the clicked row number is also the position in
        // tracks at which playback starts.
        connect(songs, &TrackList::itemClicked, this, [this, tracks = list.tracks](int row) {
            online_.play(account_, tracks, row);
        });
        column->addWidget(songs);
    }
    column->addStretch(1);
    scroll->setWidget(page);
    return scroll;
}

void ServerTrackListView::showState()
{
    // The empty predicate leaves a list without songs to buildList, which still shows its header
    // above the empty message. The namespace is spelled out because QWidget::show would otherwise
    // hide the free function.
    sivaro::show(*load_, state_, std::function<bool(const ServerTrackList&)>(),
        [this](const ServerTrackList& list, QWidget*) { return buildList(list); });
}

}  // namespace sivaro
