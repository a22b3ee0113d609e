#include "Views/Online/OnlineTrackRowDelegate.h"

#include "Views/Online/OnlineItemModel.h"
#include "Views/Online/OnlineTrackRow.h"

#include <QAbstractItemView>
#include <QPainter>

#include <cmath>

namespace sivaro {

OnlineTrackRowDelegate::OnlineTrackRowDelegate(qreal gap, Current current, CoverLoader& loader,
                                               QAbstractItemView* view)
    : QStyledItemDelegate(view)
    , gap_(gap)
    , current_(std::move(current))
    , loader_(loader)
    , view_(view)
{
}

void OnlineTrackRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    const auto& row = static_cast<const OnlineItemModel<OnlineTrackRow>*>(index.model())->item(index.row());
    const QRectF box(option.rect.left(), option.rect.top(), option.rect.width(), OnlineTrackRow::kHeight);
    row.paint(*painter, box, row.isCurrent(current_()), option.state & QStyle::State_MouseOver, loader_);
}

QSize OnlineTrackRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // As wide as the view, so the whole row is the click target.
    return {view_->viewport()->width(), int(std::ceil(OnlineTrackRow::kHeight + gap_))};
}

}  // namespace sivaro
