/*
 * Sets up a bare list view and wires two signals: a click leaves as a row number, and a loaded
 * cover repaints the whole viewport.
 */
#include "Views/Online/OnlineItemView.h"

#include "Views/Online/CoverLoader.h"

namespace sivaro {

OnlineItemView::OnlineItemView(CoverLoader& loader, QWidget* parent)
    : QListView(parent)
{
    // The view measures one item and takes its size for all, so the items of a list must be
    // equally large.
    setUniformItemSizes(true);
    setSelectionMode(NoSelection);
    setEditTriggers(NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setMouseTracking(true);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    // Turns on the hover events from which the view learns the item under the pointer.
    viewport()->setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) { emit itemClicked(index.row()); });
    connect(&loader, &CoverLoader::loaded, viewport(), qOverload<>(&QWidget::update));
}

}  // namespace sivaro
