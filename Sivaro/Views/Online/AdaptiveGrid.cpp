/*
 * Lays out, paints and hit-tests a grid of cards without a child widget for each. The geometry is
 * not stored: painting, hovering, clicking and the height all ask layout() for a fresh
 * AlbumGridLayout at the width in question, so they agree as long as they pass the same width.
 * Mouse events turn a position into a card index, which drives the hover repaint and the
 * itemClicked signal.
 */
#include "Views/Online/AdaptiveGrid.h"

#include "Views/Online/CoverLoader.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace sivaro {

AdaptiveGrid::AdaptiveGrid(qreal minCell, qreal maxCell, qreal spacing, QWidget* parent)
    : AdaptiveGrid(minCell, maxCell, spacing, CoverLoader::shared(), parent)
{
}

AdaptiveGrid::AdaptiveGrid(qreal minCell, qreal maxCell, qreal spacing, CoverLoader& loader, QWidget* parent)
    : QWidget(parent)
    , minCell_(minCell)
    , maxCell_(maxCell)
    , spacing_(spacing)
    , rowSpacing_(spacing)
    , loader_(loader)
{
    // Without tracking, moves would arrive only while a button is held and hovering would go
    // unnoticed.
    setMouseTracking(true);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The loader may be shared, so a cover loaded for another view also schedules a repaint here.
    connect(&loader_, &CoverLoader::loaded, this, qOverload<>(&QWidget::update));
}

void AdaptiveGrid::setCards(QList<OnlineMediaCard> cards)
{
    if (cards == cards_)
        return;
    cards_ = std::move(cards);
    // Both indices refer to the old list and could point past the end of the new one.
    hovered_ = -1;
    pressed_ = -1;
    updateGeometry();
    update();
}

void AdaptiveGrid::setRowSpacing(qreal spacing)
{
    rowSpacing_ = spacing;
    updateGeometry();
    update();
}

QSizeF AdaptiveGrid::cardSize() const
{
    // The first card stands for all of them, so the cards of one grid are expected to share a
    // size.
    return cards_.isEmpty() ? QSizeF() : cards_.first().cardSize();
}

AlbumGridLayout AdaptiveGrid::layout(qreal width) const
{
    const QSizeF card = cardSize();
    AlbumGridLayout::Metrics metrics;
    metrics.card = card.width();
    metrics.minColumn = minCell_;
    metrics.maxColumn = maxCell_;
    metrics.columnGap = spacing_;
    metrics.rowGap = rowSpacing_;
    metrics.sideMargin = 0;
    metrics.topMargin = 0;
    return {width, card.height(), int(cards_.size()), metrics};
}

int AdaptiveGrid::heightForWidth(int width) const
{
    return int(std::ceil(layout(width).contentHeight()));
}

QSize AdaptiveGrid::sizeHint() const
{
    // Three columns at their widest with two gaps: 210 and 14 give 630 + 28 = 658.
    const int width = int(std::ceil(maxCell_ * 3 + spacing_ * 2));
    return {width, heightForWidth(width)};
}

QSize AdaptiveGrid::minimumSizeHint() const
{
    return {int(std::ceil(cardSize().width())), 0};
}

void AdaptiveGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A new width can move cards to other columns, so the old index may no longer be under the
    // pointer; the next move finds it again.
    hovered_ = -1;
}

void AdaptiveGrid::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const AlbumGridLayout grid = layout(width());
    const QRect exposed = event->rect();
    // QRect::bottom() is the last row inside, hence the + 1 for an exclusive end: 100 rows from 0
    // have bottom 99 and end at 100.
    const auto [first, last] = grid.visible(exposed.top(), exposed.bottom() + 1);
    for (int i = first; i < last; ++i) {
        const QRectF card = grid.cardRect(i);
        if (card.intersects(exposed))
            cards_[i].paint(painter, card, i == hovered_, loader_);
    }
}

void AdaptiveGrid::setHovered(int card)
{
    if (card == hovered_)
        return;
    // Only the card losing the hover and the one gaining it are repainted, not the whole grid.
    const AlbumGridLayout grid = layout(width());
    if (hovered_ >= 0)
        update(grid.cardRect(hovered_).toAlignedRect());
    hovered_ = card;
    if (card >= 0)
        update(grid.cardRect(card).toAlignedRect());
    setCursor(card >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void AdaptiveGrid::mouseMoveEvent(QMouseEvent* event)
{
    setHovered(layout(width()).cardAt(event->position()));
}

void AdaptiveGrid::leaveEvent(QEvent* event)
{
    setHovered(-1);
    QWidget::leaveEvent(event);
}

void AdaptiveGrid::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton ? layout(width()).cardAt(event->position()) : -1;
}

void AdaptiveGrid::mouseReleaseEvent(QMouseEvent* event)
{
    const int card = layout(width()).cardAt(event->position());
    // A click needs press and release on the same card; dragging to another card or into a gap
    // cancels it.
    const bool clicked = event->button() == Qt::LeftButton && card >= 0 && card == pressed_;
    pressed_ = -1;
    if (clicked)
        emit itemClicked(card);
}

}  // namespace sivaro
