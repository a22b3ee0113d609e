#pragma once

#include <QPointF>
#include <QRectF>

#include <utility>

namespace sivaro {

// Where the cards of a grid of covers go: as many columns as the width holds at their
// narrowest, widened up to their widest, the grid centred once the columns reach that width,
// each card centred at the top of its cell. Shared by every grid of album or collection cards;
// each grid brings its own numbers (the library's albums: cards of 150 in columns of 150 to 210,
// 18 apart).
class AlbumGridLayout {
public:
    static constexpr double kCard = 150;
    static constexpr double kMaxColumn = 210;
    static constexpr double kColumnGap = 18;
    static constexpr double kRowGap = 20;
    static constexpr double kSideMargin = 24;
    static constexpr double kTopMargin = 8;

    struct Metrics {
        double card = kCard;  // may exceed minColumn: the gaps then shrink, centred
        double minColumn = kCard;
        double maxColumn = kMaxColumn;
        double columnGap = kColumnGap;
        double rowGap = kRowGap;
        double sideMargin = kSideMargin;
        double topMargin = kTopMargin;
    };

    // The library's album numbers.
    AlbumGridLayout(double width, double cardHeight, int count);
    AlbumGridLayout(double width, double cardHeight, int count, Metrics metrics);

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
    Metrics metrics_;
    double cardHeight_;
    int count_;
    int columns_;
    double columnWidth_;
    double left_;
};

}  // namespace sivaro
