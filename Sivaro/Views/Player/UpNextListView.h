#pragma once

#include "Views/Player/UpNextModel.h"

#include <QListView>
#include <QPoint>

namespace sivaro {

class PlaybackControl;

// The queue panel's list of what comes next. A double click jumps to an entry, its remove
// control takes it out, and dragging a row moves it: the drop hands the player the row's
// offset and the destination offset, both counted before the move, and leaves the list to be
// refilled from the changed queue.
class UpNextListView : public QListView {
    Q_OBJECT

public:
    static inline const QString kMimeType = QStringLiteral("application/x-sivaro-up-next-offset");
    static constexpr int kSidePadding = 16;

    explicit UpNextListView(PlaybackControl& player, QWidget* parent = nullptr);

    void setEntries(const QList<QueueEntry>& entries);
    [[nodiscard]] const UpNextModel& entries() const { return model_; }

    // Where a drop at this viewport point inserts: the row under it, or the one after it when
    // the point is below the row's middle.
    [[nodiscard]] qsizetype destinationFor(QPoint point) const;
    // The painted row, and its remove control, of an entry.
    [[nodiscard]] QRect rowRect(int row) const;
    [[nodiscard]] int hoveredRemove() const { return hoveredRemove_; }
    // The offset a drop would insert at while a drag is over the list; -1 otherwise.
    [[nodiscard]] qsizetype dropIndicator() const { return dropIndicator_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    [[nodiscard]] int removeAt(QPoint point) const;
    void setHoveredRemove(int row);
    void setDropIndicator(qsizetype offset);
    void dragRow(int row);

    PlaybackControl& player_;
    UpNextModel model_;
    int hoveredRemove_ = -1;
    int pressedRow_ = -1;
    int pressedRemove_ = -1;
    QPoint pressedAt_;
    qsizetype dropIndicator_ = -1;
};

}  // namespace sivaro
