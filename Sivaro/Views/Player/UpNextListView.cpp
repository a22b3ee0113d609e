/*
 * Shows the upcoming entries and turns mouse input into calls on the player, without changing its
 * own rows. Presses are remembered in the pressed fields and judged on release or movement, which
 * yields a removal or a drag. A drag carries the row's offset as text under a private MIME type,
 * and the drag handlers read it back and track the insertion line. Positions are worked out in
 * viewport coordinates by indexAt and visualRect, so they follow scrolling. Row numbers hold until
 * setEntries replaces the list, while entry ids serve for jumps and removals.
 */
#include "Views/Player/UpNextListView.h"

#include "Audio/PlaybackControl.h"
#include "Data/L10n.h"
#include "Views/Components/Theme.h"
#include "Views/Player/QueueRowPainter.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace sivaro {

namespace {

// Paints a row from the view's own entry list, not through the model's data roles, so the list
// must match the model's rows. The view is both parent and source: the const_cast serves the
// parent pointer, which ties the delegate's life to the view.
class UpNextDelegate : public QStyledItemDelegate {
public:
    explicit UpNextDelegate(const UpNextListView& view)
        : QStyledItemDelegate(const_cast<UpNextListView*>(&view))
        , view_(view)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QRectF row = option.rect.adjusted(UpNextListView::kSidePadding, 0, -UpNextListView::kSidePadding, 0);
        QueueRowPainter::paint(*painter, row, view_.entries().entries()[index.row()].track, false);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        QueueRowPainter::paintRemove(*painter, row, view_.hoveredRemove() == index.row());
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return {260, QueueRowPainter::kHeight};
    }

private:
    const UpNextListView& view_;
};

// Reads the row offset from a drag, or gives nothing for foreign data and for text that is not a
// number. The range is not checked here; dropEvent does that against the current rows.
std::optional<qsizetype> draggedOffset(const QMimeData* data)
{
    if (!data || !data->hasFormat(UpNextListView::kMimeType))
        return std::nullopt;
    bool ok = false;
    const qsizetype offset = data->data(UpNextListView::kMimeType).toLongLong(&ok);
    return ok ? std::optional(offset) : std::nullopt;
}

}  // namespace

UpNextListView::UpNextListView(PlaybackControl& player, QWidget* parent)
    : QListView(parent)
    , player_(player)
{
    setModel(&model_);
    setItemDelegate(new UpNextDelegate(*this));
    setSelectionMode(NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(NoFrame);
    setMouseTracking(true);
    setUniformItemSizes(true);
    setVerticalScrollMode(ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEditTriggers(NoEditTriggers);
    viewport()->setAutoFillBackground(false);
    // Only our own rows are taken: file drops belong to the window.
    setDragDropMode(DropOnly);
    viewport()->setAcceptDrops(true);
    setAutoScroll(true);
}

void UpNextListView::setEntries(const QList<QueueEntry>& entries)
{
    // The model reset sends the list back to the top, so the position is saved and put back. The
    // scroll bar clamps it if the new list is shorter.
    const int scroll = verticalScrollBar()->value();
    // A row number from the old list could mark a different entry in the new one.
    hoveredRemove_ = -1;
    model_.setEntries(entries);
    verticalScrollBar()->setValue(scroll);
}

QRect UpNextListView::rowRect(int row) const
{
    return visualRect(model_.index(row)).adjusted(kSidePadding, 0, -kSidePadding, 0);
}

qsizetype UpNextListView::destinationFor(QPoint point) const
{
    const QModelIndex index = indexAt(point);
    // Outside the rows a point above the viewport means the front, and one below the last row
    // means the end.
    if (!index.isValid())
        return point.y() < 0 || model_.rowCount() == 0 ? 0 : model_.rowCount();
    // With rows 48 high and no scrolling, row 2 covers 96 to 143 and its centre is 119: a point at
    // 119 inserts at 2, one at 120 inserts at 3.
    return index.row() + (point.y() > visualRect(index).center().y() ? 1 : 0);
}

int UpNextListView::removeAt(QPoint point) const
{
    const QModelIndex index = indexAt(point);
    if (!index.isValid())
        return -1;
    // Tested against the padded row, the same rectangle the delegate paints the control in; the
    // two have to stay alike for clicks to land on it.
    return QueueRowPainter::removeRect(rowRect(index.row())).contains(point) ? index.row() : -1;
}

void UpNextListView::setHoveredRemove(int row)
{
    if (row == hoveredRemove_)
        return;
    hoveredRemove_ = row;
    viewport()->setToolTip(row >= 0 ? Theme::plainToolTip(L("queue_remove_from_queue")) : QString());
    viewport()->update();
}

void UpNextListView::setDropIndicator(qsizetype offset)
{
    if (offset == dropIndicator_)
        return;
    dropIndicator_ = offset;
    viewport()->update();
}

void UpNextListView::paintEvent(QPaintEvent* event)
{
    QListView::paintEvent(event);
    if (dropIndicator_ < 0)
        return;
    const int rows = model_.rowCount();
    // An offset equal to the row count has no row of its own, so the line goes below the last one.
    // In an empty list the invalid index gives an empty rectangle with bottom -1, which puts the
    // line at 0.
    const int y = dropIndicator_ < rows ? visualRect(model_.index(int(dropIndicator_))).top()
                                        : visualRect(model_.index(rows - 1)).bottom() + 1;
    QPainter p(viewport());
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(Theme::capsule(QRectF(kSidePadding, y - 1, viewport()->width() - 2 * kSidePadding, 2)), SC::accent());
}

void UpNextListView::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    const QModelIndex index = indexAt(point);
    // The base class is not called, so its own press handling stays out of the way and these
    // fields alone decide what the press becomes.
    pressedRow_ = event->button() == Qt::LeftButton && index.isValid() ? index.row() : -1;
    pressedRemove_ = event->button() == Qt::LeftButton ? removeAt(point) : -1;
    pressedAt_ = point;
    event->accept();
}

void UpNextListView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    setHoveredRemove(removeAt(point));
    // A press on the remove control never starts a drag, and small movements below the platform's
    // drag distance still count as a click.
    if ((event->buttons() & Qt::LeftButton) && pressedRow_ >= 0 && pressedRemove_ < 0
        && (point - pressedAt_).manhattanLength() >= QApplication::startDragDistance()) {
        const int row = pressedRow_;
        // Cleared before the drag, because exec runs its own event loop and the release that ends
        // the drag may not reach mouseReleaseEvent.
        pressedRow_ = -1;
        dragRow(row);
    }
}

void UpNextListView::dragRow(int row)
{
    auto* payload = new QMimeData;
    payload->setData(kMimeType, QByteArray::number(row));
    auto* drag = new QDrag(this);
    drag->setMimeData(payload);
    // Sized in device pixels: a row of 300 by 48 at a ratio of 2 needs 600 by 96. Setting the
    // ratio afterwards lets the painting go on in row coordinates.
    QPixmap image(rowRect(row).size() * devicePixelRatioF());
    image.setDevicePixelRatio(devicePixelRatioF());
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box(QPointF(0, 0), QSizeF(rowRect(row).size()));
        p.fillPath(Theme::rounded(box, 10), SC::withAlpha(SC::surface(), 0.9));
        QueueRowPainter::paint(p, box.adjusted(6, 0, -6, 0), model_.entries()[row].track, false);
    }
    drag->setPixmap(image);
    // Blocks until the drag is over, and a drop on this list runs dropEvent in the meantime, so
    // row may no longer name the same entry afterwards.
    drag->exec(Qt::MoveAction);
}

void UpNextListView::mouseReleaseEvent(QMouseEvent* event)
{
    const int remove = removeAt(event->position().toPoint());
    // Press and release must hit the control of the same row; sliding off it before letting go
    // cancels the removal.
    const bool clicked = event->button() == Qt::LeftButton && remove >= 0 && remove == pressedRemove_;
    pressedRow_ = -1;
    pressedRemove_ = -1;
    event->accept();
    if (clicked)
        player_.remove(model_.entries()[remove].id);
}

void UpNextListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    const QModelIndex index = indexAt(point);
    event->accept();
    // Two quick clicks on the remove control must not jump to the entry.
    if (event->button() == Qt::LeftButton && index.isValid() && removeAt(point) < 0)
        player_.jump(model_.entries()[index.row()].id);
}

void UpNextListView::contextMenuEvent(QContextMenuEvent* event)
{
    const QModelIndex index = indexAt(event->pos());
    event->accept();
    if (!index.isValid())
        return;
    // The queue can change while the menu is open, so its actions hold the entry's id and not its
    // row.
    const QUuid id = model_.entries()[index.row()].id;
    auto* menu = new QMenu(this);
    // popup returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    PlaybackControl& player = player_;
    menu->addAction(L("component_play"), menu, [&player, id] { player.jump(id); });
    menu->addAction(L("queue_remove_from_queue"), menu, [&player, id] { player.remove(id); });
    menu->popup(event->globalPos());
}

void UpNextListView::leaveEvent(QEvent* event)
{
    setHoveredRemove(-1);
    QListView::leaveEvent(event);
}

void UpNextListView::dragEnterEvent(QDragEnterEvent* event)
{
    if (draggedOffset(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void UpNextListView::dragMoveEvent(QDragMoveEvent* event)
{
    if (!draggedOffset(event->mimeData())) {
        event->ignore();
        return;
    }
    setDropIndicator(destinationFor(event->position().toPoint()));
    QListView::dragMoveEvent(event);
    // Has to follow the base call, which handles scrolling near the edges but may ignore the
    // event, as the model declares no drop support.
    event->acceptProposedAction();
}

void UpNextListView::dragLeaveEvent(QDragLeaveEvent* event)
{
    setDropIndicator(-1);
    event->accept();
}

void UpNextListView::dropEvent(QDropEvent* event)
{
    setDropIndicator(-1);
    const std::optional<qsizetype> source = draggedOffset(event->mimeData());
    // The offset comes from outside as text, so it is checked against the present rows before the
    // player sees it.
    if (!source || *source < 0 || *source >= model_.rowCount()) {
        event->ignore();
        return;
    }
    const qsizetype destination = destinationFor(event->position().toPoint());
    // The player moves the entry and the list is refilled from its queue; the drag itself
    // removes nothing.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    // Dropping row 0 on the lower half of row 2 passes 0 and 3, with row 0 still counted in the
    // destination.
    player_.moveUpNext({*source}, destination);
}

}  // namespace sivaro
