#include "Views/Online/ServerCardGrid.h"

#include "Views/Components/Theme.h"
#include "Views/Online/ServerCardModel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cmath>

namespace sivaro {

namespace {
constexpr int kColumnSpacing = 14;
constexpr int kRowSpacing = 16;
constexpr int kFittedRowSpacing = 14;
constexpr int kStripSpacing = 12;
constexpr int kPadding = 24;
constexpr int kVerticalPadding = 8;
constexpr int kTextGap = 8;

class CardDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const ServerCard card = index.data(ServerCardModel::CardRole).value<ServerCard>();
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        const qreal size = std::min<qreal>(card.size, option.rect.width());
        const QRectF cover(option.rect.left() + (option.rect.width() - size) / 2, option.rect.top(), size, size);
        const QPainterPath shape = card.circular ? [&] {
            QPainterPath circle;
            circle.addEllipse(cover);
            return circle;
        }()
                                                 : Theme::rounded(cover, 12);
        p->fillPath(shape, SC::surface());
        const QRectF text(cover.left(), cover.bottom() + kTextGap, cover.width(), option.rect.bottom() - cover.bottom());
        const Qt::Alignment align = card.circular ? Qt::AlignHCenter : Qt::AlignLeft;
        p->setFont(SV::bodyMedium());
        p->setPen(SC::text());
        const QFontMetrics title(SV::bodyMedium());
        p->drawText(text, align | Qt::AlignTop, title.elidedText(card.title, Qt::ElideRight, int(text.width())));
        p->setFont(SV::small());
        p->setPen(SC::textMuted());
        p->drawText(text.adjusted(0, title.height() + 2, 0, 0), align | Qt::AlignTop,
            QFontMetrics(SV::small()).elidedText(card.subtitle, Qt::ElideRight, int(text.width())));
        p->restore();
    }
};
} // namespace

ServerCardGrid::ServerCardGrid(Shape shape, Columns columns, QWidget* parent)
    : QListView(parent)
    , shape_(shape)
    , columns_(columns)
    , model_(new ServerCardModel(this))
{
    setModel(model_);
    setItemDelegate(new CardDelegate(this));
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover);
    viewport()->setAutoFillBackground(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (shape_ == Shape::strip) {
        setFlow(QListView::LeftToRight);
        setWrapping(false);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else if (shape_ == Shape::fitted) {
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    } else {
        setViewportMargins(kPadding, kVerticalPadding, kPadding, kVerticalPadding);
    }
    connect(this, &QListView::clicked, this,
        [this](const QModelIndex& index) { emit opened(model_->card(index.row()).route); });
}

void ServerCardGrid::setCards(const QList<ServerCard>& cards)
{
    model_->setCards(cards);
    relayout();
}

int ServerCardGrid::cardHeight() const
{
    const int size = model_->cards().isEmpty() ? ServerCard::kAlbumSize : model_->cards().first().size;
    return size + kTextGap + QFontMetrics(SV::bodyMedium()).height() + 2 + QFontMetrics(SV::small()).height();
}

int ServerCardGrid::columnsFor(int width) const
{
    return std::max(1, (width + kColumnSpacing) / (columns_.minimum + kColumnSpacing));
}

int ServerCardGrid::cellFor(int width) const
{
    const int n = columnsFor(width);
    return std::min(columns_.maximum, (width - kColumnSpacing * (n - 1)) / n);
}

int ServerCardGrid::heightForWidth(int width) const
{
    const int n = columnsFor(width);
    const int rows = int((model_->rowCount() + n - 1) / n);
    return rows == 0 ? 0 : rows * (cardHeight() + kFittedRowSpacing) - kFittedRowSpacing;
}

QSize ServerCardGrid::sizeHint() const
{
    if (shape_ == Shape::strip)
        return {ServerCard::kStripArtistSize, cardHeight() + 4};
    return QListView::sizeHint();
}

void ServerCardGrid::relayout()
{
    if (shape_ == Shape::strip) {
        cell_ = model_->cards().isEmpty() ? ServerCard::kStripArtistSize : model_->cards().first().size;
        setGridSize(QSize(cell_ + kStripSpacing, cardHeight()));
        setFixedHeight(cardHeight() + 4);
        return;
    }
    const int width = viewport()->width();
    cell_ = cellFor(width);
    const int rowSpacing = shape_ == Shape::fitted ? kFittedRowSpacing : kRowSpacing;
    setGridSize(QSize(cell_ + kColumnSpacing, cardHeight() + rowSpacing));
    if (shape_ == Shape::fitted)
        updateGeometry();
}

void ServerCardGrid::resizeEvent(QResizeEvent* event)
{
    QListView::resizeEvent(event);
    relayout();
}

void ServerCardGrid::wheelEvent(QWheelEvent* event)
{
    // A grid without its own scrolling leaves the wheel to the page around it.
    if (shape_ == Shape::fitted) {
        event->ignore();
        return;
    }
    QListView::wheelEvent(event);
}

QWidget* ServerCardGrid::show(const QList<ServerCard>& cards, Columns columns, QWidget* current, const Open& open)
{
    auto* grid = qobject_cast<ServerCardGrid*>(current);
    if (!grid) {
        grid = new ServerCardGrid(Shape::scrolling, columns);
        connect(grid, &ServerCardGrid::opened, grid, open);
    }
    grid->setCards(cards);
    return grid;
}

template <typename T, typename Make>
static QList<ServerCard> cardsOf(const QList<T>& items, Make make)
{
    QList<ServerCard> cards;
    cards.reserve(items.size());
    for (const T& item : items)
        cards.append(make(item));
    return cards;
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
    return show(cardsOf(artists, [](const ServerArtist& a) { return ServerCard::artist(a); }), kArtistColumns, current,
        open);
}

QWidget* ServerCardGrid::playlists(const QList<ServerPlaylist>& playlists, QWidget* current, const Open& open)
{
    return show(cardsOf(playlists, &ServerCard::playlist), kAlbumColumns, current, open);
}

}  // namespace sivaro
