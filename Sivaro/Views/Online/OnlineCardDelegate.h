#pragma once

#include <QStyledItemDelegate>

namespace sivaro {

class CoverLoader;

// Paints the cards of an OnlineItemModel<OnlineMediaCard>, each followed by a gap.
class OnlineCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    OnlineCardDelegate(qreal gap, CoverLoader& loader, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    qreal gap_;
    CoverLoader& loader_;
};

}  // namespace sivaro
