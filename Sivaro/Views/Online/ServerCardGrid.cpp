/*
 * Shows server cards in a scrolling grid and reports the route of a clicked one. The static
 * builders turn a list of records into cards and pass them to show(), which fills the grid already
 * on screen or makes a new one. A click comes back as an index into cards_, so the painted cards
 * and cards_ must be set together, as setCards() does.
 */
#include "Views/Online/ServerCardGrid.h"

#include "Views/Online/AdaptiveGrid.h"

#include <QVBoxLayout>

namespace sivaro {

namespace {
constexpr int kPadding = 24;
constexpr int kVerticalPadding = 8;

template <typename T, typename Make>
QList<ServerCard> cardsOf(const QList<T>& items, Make make)
{
    QList<ServerCard> cards;
    cards.reserve(items.size());
    for (const T& item : items)
        cards.append(make(item));
    return cards;
}
} // namespace

ServerCardGrid::ServerCardGrid(Columns columns, QWidget* parent)
    : QScrollArea(parent)
    , grid_(new AdaptiveGrid(columns.minimum, columns.maximum, kSpacing))
{
    grid_->setRowSpacing(kRowSpacing);
    setFrameShape(QFrame::NoFrame);
    // The page follows the viewport's width, so the grid fits its columns to it and needs no
    // horizontal bar.
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    auto* page = new QWidget;
    page->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(kPadding, kVerticalPadding, kPadding, kVerticalPadding);
    column->addWidget(grid_);
    // Takes the spare height, so a few cards stay at the top.
    column->addStretch(1);
    setWidget(page);
    connect(grid_, &AdaptiveGrid::itemClicked, this, [this](int index) { emit opened(cards_.at(index).route); });
}

void ServerCardGrid::setCards(const QList<ServerCard>& cards)
{
    cards_ = cards;
    grid_->setCards(ServerCard::cardsOf(cards));
}

QWidget* ServerCardGrid::show(const QList<ServerCard>& cards, Columns columns, QWidget* current, const Open& open)
{
    auto* grid = qobject_cast<ServerCardGrid*>(current);
    // The cast gives null for a null or different widget. A reused grid keeps its first columns
    // and its first connection; connecting on each update would make one click call open several
    // times.
    if (!grid) {
        // Has no parent yet: the caller takes it over.
        grid = new ServerCardGrid(columns);
        connect(grid, &ServerCardGrid::opened, grid, open);
    }
    grid->setCards(cards);
    return grid;
}

QWidget* ServerCardGrid::albums(const QList<ServerAlbum>& albums, QWidget* current, const Open& open)
{
    return show(cardsOf(albums, &ServerCard::album), kAlbumColumns, current, open);
}

QWidget* ServerCardGrid::artistAlbums(const QList<ServerAlbum>& albums, QWidget* current, const Open& open)
{
    return show(cardsOf(albums, &ServerCard::artistAlbum), kAlbumColumns, current, open);
}

QWidget* ServerCardGrid::artists(const QList<ServerArtist>& artists, QWidget* current, const Open& open)
{
    // A lambda, because a pointer to artist() would not carry its default size.
    return show(cardsOf(artists, [](const ServerArtist& a) { return ServerCard::artist(a); }), kArtistColumns, current,
        open);
}

QWidget* ServerCardGrid::playlists(const QList<ServerPlaylist>& playlists, QWidget* current, const Open& open)
{
    return show(cardsOf(playlists, &ServerCard::playlist), kAlbumColumns, current, open);
}

}  // namespace sivaro
