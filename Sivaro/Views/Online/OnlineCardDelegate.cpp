/*
 * Paints each model item as a card at the top left of its cell and adds the gap to the cell's
 * width.
 */
#include "Views/Online/OnlineCardDelegate.h"

#include "Views/Online/OnlineItemModel.h"
#include "Views/Online/OnlineMediaCard.h"

#include <QPainter>

#include <cmath>

namespace sivaro {

namespace {

const OnlineMediaCard& cardAt(const QModelIndex& index)
{
    // The cast is unchecked, so the view's model must be the OnlineItemModel itself; a proxy model
    // between them would break it.
    return static_cast<const OnlineItemModel<OnlineMediaCard>*>(index.model())->item(index.row());
}

}  // namespace

OnlineCardDelegate::OnlineCardDelegate(qreal gap, CoverLoader& loader, QObject* parent)
    : QStyledItemDelegate(parent)
    , gap_(gap)
    , loader_(loader)
{
}

void OnlineCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const OnlineMediaCard& card = cardAt(index);
    // The card's own size is used, not the cell's, so the hover background leaves the gap free.
    card.paint(*painter, QRectF(option.rect.topLeft(), card.cardSize()), option.state & QStyle::State_MouseOver,
               loader_);
}

QSize OnlineCardDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const QSizeF size = cardAt(index).cardSize();
    return {int(std::ceil(size.width() + gap_)), int(std::ceil(size.height()))};
}

}  // namespace sivaro
