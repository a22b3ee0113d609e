#pragma once

#include "Views/Library/AlbumGridLayout.h"
#include "Views/Online/OnlineMediaCard.h"

#include <QList>
#include <QWidget>

namespace sivaro {

class CoverLoader;

// A grid of cards that does not scroll itself: it takes the height its cards need at the width
// it is given, inside the page's scroll area. As many columns as fit at their narrowest, widened
// to their widest, then centred; each card centred in its cell. Only the cards in the exposed
// part are painted, and only they ask for their covers.
class AdaptiveGrid : public QWidget {
    Q_OBJECT
public:
    AdaptiveGrid(qreal minCell, qreal maxCell, qreal spacing, QWidget* parent = nullptr);
    AdaptiveGrid(qreal minCell, qreal maxCell, qreal spacing, CoverLoader& loader, QWidget* parent = nullptr);

    void setCards(QList<OnlineMediaCard> cards);
    // Rows set further apart than the columns; by default both take the spacing given.
    void setRowSpacing(qreal spacing);
    [[nodiscard]] const QList<OnlineMediaCard>& cards() const { return cards_; }

    [[nodiscard]] AlbumGridLayout layout(qreal width) const;
    [[nodiscard]] QRectF cardRect(int index) const { return layout(width()).cardRect(index); }
    [[nodiscard]] int hoveredCard() const { return hovered_; }

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

signals:
    void itemClicked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setHovered(int card);
    [[nodiscard]] QSizeF cardSize() const;

    qreal minCell_;
    qreal maxCell_;
    qreal spacing_;
    qreal rowSpacing_;
    CoverLoader& loader_;
    QList<OnlineMediaCard> cards_;
    int hovered_ = -1;
    int pressed_ = -1;
};

}  // namespace sivaro
