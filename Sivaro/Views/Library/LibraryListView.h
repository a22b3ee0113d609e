#pragma once

#include "Views/Library/LibraryActions.h"
#include "Views/Library/LibraryRowsModel.h"

#include <QListView>
#include <QPersistentModelIndex>

namespace sivaro {

class AppModel;

// A lazy list of library rows (songs, artists, search results): only visible rows are painted,
// whatever the length. Clicks, double clicks and menus go to the rows' actions.
class LibraryListView : public QListView {
    Q_OBJECT

public:
    explicit LibraryListView(AppModel& model, QWidget* parent = nullptr);

    [[nodiscard]] LibraryRowsModel& rows() { return rows_; }
    [[nodiscard]] int hoveredRow() const { return hovered_.isValid() ? hovered_.row() : -1; }

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setHovered(const QModelIndex& index);
    // The row under a viewport point that reacts to the pointer (heads do not).
    [[nodiscard]] QModelIndex rowAt(QPoint point) const;

    LibraryActions actions_;
    LibraryRowsModel rows_;
    QPersistentModelIndex hovered_;
    QPersistentModelIndex pressed_;
};

}  // namespace sivaro
