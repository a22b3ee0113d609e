#pragma once

#include "Views/Library/TrackRowPainter.h"

#include <QStyledItemDelegate>

#include <functional>

namespace sivaro {

class LibraryRowsModel;

// Paints the rows of a LibraryRowsModel: section heads, artist and album rows, song rows.
class LibraryRowDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    // Room left and right of the rows, and below each one.
    static constexpr int kSideMargin = 18;
    static constexpr int kRowGap = 2;

    // Whether a track is the player's and whether the pointer is on a row are the view's to say.
    using TrackState = std::function<TrackRowState(const Track&, bool hovered)>;
    using Hovered = std::function<bool(const QModelIndex&)>;

    LibraryRowDelegate(const LibraryRowsModel& model, TrackState trackState, Hovered hovered, QObject* parent);

    // The painted row within an item's rectangle.
    [[nodiscard]] static QRect rowRect(const QRect& item);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    const LibraryRowsModel& model_;
    TrackState trackState_;
    Hovered hovered_;
};

}  // namespace sivaro
