/*
 * Draws songs as two-line rows and reports a click as a row number. The delegate paints straight
 * from rows_, while the item model holds just the titles and gives the view its row count and
 * indexes, so setRows must fill both in the same order. The list then fixes its own height to fit
 * the rows and leaves scrolling to the page around it. A queue change in the player repaints the
 * viewport, and the mark is worked out again at each paint.
 */
#include "Views/Online/ServerSongList.h"

#include "App/AppModel.h"
#include "Views/Components/Theme.h"

#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QWheelEvent>

namespace sivaro {

namespace {
class RowDelegate : public QStyledItemDelegate {
public:
    RowDelegate(const ServerSongList& list, QObject* parent)
        : QStyledItemDelegate(parent)
        , list_(list)
    {
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The index comes from the item model but is used on rows_, so a row count that differs
        // between the two would read past the end here.
        const ServerSongList::Row& row = list_.rows().at(index.row());
        const bool current = list_.isCurrent(index.row());
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        const QRectF box = option.rect;
        // The current row gets the full surface colour and a hovered one 70 percent of it; when
        // both apply, current wins.
        if (current || (option.state & QStyle::State_MouseOver))
            p->fillPath(Theme::rounded(box, 12), current ? SC::surface() : SC::withAlpha(SC::surface(), 0.7));
        if (current)
            p->fillPath(Theme::capsule(QRectF(box.left(), box.center().y() - 17, 3, 34)), SC::accent());
        const QRectF text = box.adjusted(16, 8, -16, -8);
        p->setFont(SV::bodyMedium());
        p->setPen(current ? SC::accent() : SC::text());
        p->drawText(text, Qt::AlignLeft | Qt::AlignTop,
            QFontMetrics(SV::bodyMedium()).elidedText(row.title, Qt::ElideRight, int(text.width())));
        p->setFont(SV::small());
        p->setPen(SC::textMuted());
        p->drawText(text, Qt::AlignLeft | Qt::AlignBottom,
            QFontMetrics(SV::small()).elidedText(row.subtitle, Qt::ElideRight, int(text.width())));
        p->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        // The width is left at 0 because the view stretches rows to its viewport; the height alone
        // matters.
        return {0, ServerSongList::kRowHeight};
    }

private:
    const ServerSongList& list_;
};
} // namespace

ServerSongList::ServerSongList(AppModel& model, int spacing, QWidget* parent)
    : QListView(parent)
    , model_(model)
    , spacing_(spacing)
    , items_(new QStandardItemModel(this))
{
    setModel(items_);
    setItemDelegate(new RowDelegate(*this, this));
    // Half the gap on each side of every row.
    setSpacing(spacing_ / 2);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover);
    viewport()->setAutoFillBackground(false);
    connect(this, &QListView::clicked, this, [this](const QModelIndex& index) { emit played(index.row()); });
    // The viewport is the receiver, since an item view paints there and not on its own frame.
    connect(&model_.player().changes(), &PlaybackNotifier::queueChanged, viewport(), qOverload<>(&QWidget::update));
}

void ServerSongList::setRows(const QList<Row>& rows)
{
    rows_ = rows;
    items_->clear();
    for (const Row& row : rows)
        items_->appendRow(new QStandardItem(row.title));
    setFixedHeight(sizeHint().height());
}

bool ServerSongList::isCurrent(int row) const
{
    const std::optional<Track> current = model_.player().current();
    // With nothing playing no row is current. The row must be a valid position in rows_.
    return current && current->path == rows_.at(row).path;
}

QSize ServerSongList::sizeHint() const
{
    // Halves first, as setSpacing does, so an odd gap rounds the same way: a spacing of 5 adds 4
    // to each row. Three rows at spacing 2 give 3 * 58 = 174.
    return {0, int(rows_.size()) * (kRowHeight + 2 * (spacing_ / 2))};
}

// An ignored wheel event goes on to the parent, which lets the surrounding page scroll while the
// pointer is over the rows.
void ServerSongList::wheelEvent(QWheelEvent* event) { event->ignore(); }

}  // namespace sivaro
