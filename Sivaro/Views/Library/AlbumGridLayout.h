#pragma once

#include <QPointF>
#include <QRectF>

#include <utility>

namespace sivaro {

// Where the cards of a grid of covers go: as many columns of 150 to 210 points as the width
// holds, 18 apart, the grid centred once the columns reach their widest, each 150-point card
// centred at the top of its cell. Shared by every grid of album or collection cards.
class AlbumGridLayout {
public:
    static constexpr double kCard = 150;
    static constexpr double kMaxColumn = 210;
    static constexpr double kColumnGap = 18;
    static constexpr double kRowGap = 20;
    static constexpr double kSideMargin = 24;
    static constexpr double kTopMargin = 8;

    AlbumGridLayout(double width, double cardHeight, int count);

    [[nodiscard]] int columns() const { return columns_; }
    [[nodiscard]] double columnWidth() const { return columnWidth_; }
    [[nodiscard]] int rows() const;
    // The card's rectangle in content coordinates.
    [[nodiscard]] QRectF cardRect(int index) const;
    [[nodiscard]] double contentHeight() const;
    // The card under a point, or -1.
    [[nodiscard]] int cardAt(QPointF point) const;
    // First and one past the last card that meets the band [top, bottom).
    [[nodiscard]] std::pair<int, int> visible(double top, double bottom) const;

private:
    double cardHeight_;
    int count_;
    int columns_;
    double columnWidth_;
    double left_;
};

}  // namespace sivaro
