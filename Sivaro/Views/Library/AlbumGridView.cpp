/*
 * Shows albums as a scrolling grid of cards painted straight onto the viewport, with no widget per
 * card. Painting, hit testing and the scroll range each build a fresh AlbumGridLayout from the
 * current viewport width, so they agree without a cached layout to invalidate. Mouse events become
 * card indexes, which index albums_ directly, and a press and release on the same card plays that
 * album.
 */
#include "Views/Library/AlbumGridView.h"

#include "Views/Components/Theme.h"
#include "Views/Library/ListRowPainter.h"
#include "Views/Library/ThumbnailCache.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <cmath>

namespace sivaro {

namespace {

constexpr double kSpacing = 6;
constexpr double kCoverRadius = 12;

}  // namespace

AlbumGridView::AlbumGridView(AppModel& model, QList<Album> albums, QWidget* parent)
    : QAbstractScrollArea(parent)
    , actions_(model)
    , albums_(std::move(albums))
{
    setFrameShape(NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(24);
    // The scroll value is read while painting, so a change shows only after a repaint; qOverload<>
    // picks the update() that takes no arguments.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
}

double AlbumGridView::cardHeight()
{
    // This sum has to match the stacking in paintEvent: cover, spacing, title line, spacing,
    // subtitle line, in the same two fonts. If they differ, the text runs out of the card or the
    // rows drift apart.
    return AlbumGridLayout::kCard + kSpacing + QFontMetricsF(SV::bodyMedium()).height() + kSpacing
        + QFontMetricsF(SV::small()).height();
}

AlbumGridLayout AlbumGridView::layout() const
{
    return {double(viewport()->width()), cardHeight(), int(albums_.size())};
}

void AlbumGridView::updateScrollRange()
{
    // Rounded up so that the last fraction of a pixel can still be scrolled to. Content shorter
    // than the viewport gives a range of 0 to 0.
    const int content = int(std::ceil(layout().contentHeight()));
    verticalScrollBar()->setRange(0, std::max(0, content - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
}

void AlbumGridView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRange();
}

void AlbumGridView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    const double top = verticalScrollBar()->value();
    // From here on drawing uses content coordinates, the same ones cardRect returns, so no card
    // has to subtract the scroll offset itself.
    painter.translate(0, -top);
    const AlbumGridLayout grid = layout();
    const auto [first, last] = grid.visible(top, top + viewport()->height());
    const QFont titleFace = SV::bodyMedium();
    const QFont subtitleFace = SV::small();
    const QFontMetricsF titleMetrics(titleFace);
    const QFontMetricsF subtitleMetrics(subtitleFace);
    for (int i = first; i < last; ++i) {
        const Album& album = albums_[i];
        const QRectF card = grid.cardRect(i);
        const QRectF cover(card.topLeft(), QSizeF(AlbumGridLayout::kCard, AlbumGridLayout::kCard));
        ThumbnailCache::paint(painter, cover, album.artworkKey, album.title + album.artist, kCoverRadius);
        if (i == hovered_)
            painter.fillPath(Theme::rounded(cover, kCoverRadius), SC::withAlpha(Qt::white, 0.06));
        const QRectF title(card.left(), cover.bottom() + kSpacing, card.width(), titleMetrics.height());
        painter.setFont(titleFace);
        painter.setPen(SC::text());
        painter.drawText(title, Qt::AlignLeft | Qt::AlignVCenter,
            titleMetrics.elidedText(ListRowPainter::title(album), Qt::ElideRight, card.width()));
        const QRectF subtitle(card.left(), title.bottom() + kSpacing, card.width(), subtitleMetrics.height());
        painter.setFont(subtitleFace);
        painter.setPen(SC::textMuted());
        painter.drawText(subtitle, Qt::AlignLeft | Qt::AlignVCenter,
            subtitleMetrics.elidedText(ListRowPainter::subtitle(album), Qt::ElideRight, card.width()));
    }
}

int AlbumGridView::cardAt(QPoint viewportPoint) const
{
    // Adds the scroll offset to turn a viewport point into a content point, the reverse of the
    // translation in paintEvent.
    return layout().cardAt(QPointF(viewportPoint) + QPointF(0, verticalScrollBar()->value()));
}

void AlbumGridView::setHovered(int card)
{
    // Mouse moves arrive far more often than the card changes, so staying on one card costs no
    // repaint.
    if (card == hovered_)
        return;
    hovered_ = card;
    viewport()->setCursor(card >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    viewport()->update();
}

void AlbumGridView::mouseMoveEvent(QMouseEvent* event)
{
    setHovered(cardAt(event->position().toPoint()));
}

void AlbumGridView::leaveEvent(QEvent* event)
{
    setHovered(-1);
    QAbstractScrollArea::leaveEvent(event);
}

void AlbumGridView::mousePressEvent(QMouseEvent* event)
{
    // Another button stores -1, as does a press between cards, so the release that follows cannot
    // count as a click.
    pressed_ = event->button() == Qt::LeftButton ? cardAt(event->position().toPoint()) : -1;
}

void AlbumGridView::mouseReleaseEvent(QMouseEvent* event)
{
    const int card = cardAt(event->position().toPoint());
    // The test for card >= 0 matters because a press and a release that both miss the cards
    // compare equal at -1.
    const bool clicked = event->button() == Qt::LeftButton && card >= 0 && card == pressed_;
    pressed_ = -1;
    if (clicked)
        actions_.play(albums_[card]);
}

}  // namespace sivaro
