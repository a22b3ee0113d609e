/*
 * Lists tracks, albums, artists and headings from one rows model and handles the mouse itself
 * instead of using the item view's selection. rowAt() turns a point into a row for every mouse
 * event, and hovered_ and pressed_ remember rows between events. The delegate asks back through
 * two callbacks, for a track's playback state and for the hovered row, each time it paints.
 */
#include "Views/Library/LibraryListView.h"

#include "App/AppModel.h"
#include "Views/Library/LibraryRowDelegate.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QScrollBar>

namespace sivaro {

LibraryListView::LibraryListView(AppModel& model, QWidget* parent)
    : QListView(parent)
    , actions_(model)
{
    setModel(&rows_);
    setItemDelegate(new LibraryRowDelegate(
        rows_, [this](const Track& track, bool hovered) { return actions_.state(track, hovered); },
        [this](const QModelIndex& index) { return hovered_.isValid() && index.row() == hovered_.row(); }, this));
    setSelectionMode(NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(NoFrame);
    setMouseTracking(true);
    setVerticalScrollMode(ScrollPerPixel);
    verticalScrollBar()->setSingleStep(24);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEditTriggers(NoEditTriggers);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_Hover);
    setLayoutMode(Batched);
    // Rows are laid out 2000 at a time with events handled in between, so a list of 10000 takes
    // five passes without freezing the window.
    setBatchSize(2000);

    const PlaybackNotifier& changes = model.player().changes();
    // The delegate reads the playback state while painting, so a repaint is enough to move the
    // marking to another row.
    connect(&changes, &PlaybackNotifier::queueChanged, viewport(), qOverload<>(&QWidget::update));
    connect(&changes, &PlaybackNotifier::isPlayingChanged, viewport(), qOverload<>(&QWidget::update));
    // A reset replaces the rows, so a press made before it must not become a click on whatever row
    // is there afterwards.
    connect(&rows_, &QAbstractItemModel::modelReset, this, [this] {
        hovered_ = QPersistentModelIndex();
        pressed_ = QPersistentModelIndex();
    });
}

QModelIndex LibraryListView::rowAt(QPoint point) const
{
    const QModelIndex index = indexAt(point);
    if (!index.isValid() || rows_.kind(index.row()) == LibraryRowsModel::Kind::head)
        return {};
    // A heading, or a point in the item's cell but outside the box from rowRect(), counts as no
    // row.
    return LibraryRowDelegate::rowRect(visualRect(index)).contains(point) ? index : QModelIndex();
}

void LibraryListView::setHovered(const QModelIndex& index)
{
    if (index == hovered_)
        return;
    // The old row's area is requested before hovered_ is overwritten. update() only schedules the
    // painting, so both rows are drawn with the new value.
    if (hovered_.isValid())
        viewport()->update(visualRect(hovered_));
    hovered_ = index;
    if (index.isValid())
        viewport()->update(visualRect(index));
    viewport()->setCursor(index.isValid() ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void LibraryListView::mouseMoveEvent(QMouseEvent* event)
{
    setHovered(rowAt(event->position().toPoint()));
    // Passes over the item view's own handler, which would deal with drags and selection.
    QAbstractScrollArea::mouseMoveEvent(event);
}

void LibraryListView::leaveEvent(QEvent* event)
{
    setHovered({});
    QListView::leaveEvent(event);
}

void LibraryListView::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton ? rowAt(event->position().toPoint()) : QModelIndex();
    event->accept();
}

void LibraryListView::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    const QModelIndex index = rowAt(point);
    // The validity test is needed because two empty indexes compare equal, as after a press and
    // release on a heading.
    const bool clicked = event->button() == Qt::LeftButton && index.isValid() && index == pressed_;
    pressed_ = QPersistentModelIndex();
    event->accept();
    if (!clicked)
        return;
    const int row = index.row();
    const QRectF box = LibraryRowDelegate::rowRect(visualRect(index));
    switch (rows_.kind(row)) {
    case LibraryRowsModel::Kind::track:
        // On a track row a single click acts only on the artwork or the menu button; elsewhere it
        // does nothing, and playing takes a double click.
        if (TrackRowPainter::artworkRect(box).contains(point))
            actions_.artworkClicked(rows_.track(row));
        else if (TrackRowPainter::menuRect(box).contains(point))
            actions_.showMenu(rows_.track(row),
                viewport()->mapToGlobal(TrackRowPainter::menuRect(box).bottomLeft().toPoint()), this);
        break;
    case LibraryRowsModel::Kind::album:
        actions_.play(rows_.album(row));
        break;
    case LibraryRowsModel::Kind::artist:
        actions_.play(rows_.artist(row));
        break;
    // rowAt() filters headings out, so this case only completes the switch.
    case LibraryRowsModel::Kind::head:
        break;
    }
}

void LibraryListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends a double click in place of the second press. pressed_ stays empty after the first
    // release, so the closing release does nothing and a double-clicked album starts once.
    const QModelIndex index = rowAt(event->position().toPoint());
    event->accept();
    if (event->button() == Qt::LeftButton && index.isValid()
        && rows_.kind(index.row()) == LibraryRowsModel::Kind::track)
        actions_.play(rows_.track(index.row()));
}

void LibraryListView::contextMenuEvent(QContextMenuEvent* event)
{
    const QModelIndex index = rowAt(event->pos());
    // Albums, artists and headings have no menu, but the event is accepted for them too, so it
    // does not travel on to the parent.
    if (index.isValid() && rows_.kind(index.row()) == LibraryRowsModel::Kind::track)
        actions_.showMenu(rows_.track(index.row()), event->globalPos(), this);
    event->accept();
}

}  // namespace sivaro
