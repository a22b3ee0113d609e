#pragma once

#include "Data/Album.h"
#include "Views/Library/AlbumGridLayout.h"
#include "Views/Library/LibraryActions.h"

#include <QAbstractScrollArea>
#include <QList>

namespace sivaro {

// The albums tab: a lazily painted grid of cards (cover, title, artist and song count); a click
// on a card plays the album from its first track.
class AlbumGridView : public QAbstractScrollArea {
    Q_OBJECT

public:
    AlbumGridView(AppModel& model, QList<Album> albums, QWidget* parent = nullptr);

    // Cover, gaps and two lines of text.
    [[nodiscard]] static double cardHeight();
    [[nodiscard]] AlbumGridLayout layout() const;
    [[nodiscard]] int hoveredCard() const { return hovered_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void updateScrollRange();
    [[nodiscard]] int cardAt(QPoint viewportPoint) const;
    void setHovered(int card);

    LibraryActions actions_;
    QList<Album> albums_;
    int hovered_ = -1;
    int pressed_ = -1;
};

}  // namespace sivaro
