#pragma once

#include "Data/Track.h"

#include <QStyledItemDelegate>

#include <functional>
#include <optional>

class QAbstractItemView;

namespace sivaro {

class CoverLoader;

// Paints the rows of an OnlineItemModel<OnlineTrackRow> across the view's width, each followed
// by a gap; a row is current when its path is the player's current track's.
class OnlineTrackRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using Current = std::function<std::optional<Track>()>;

    OnlineTrackRowDelegate(qreal gap, Current current, CoverLoader& loader, QAbstractItemView* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    qreal gap_;
    Current current_;
    CoverLoader& loader_;
    QAbstractItemView* view_;
};

}  // namespace sivaro
