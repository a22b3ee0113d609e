/*
 * Works out a centred card grid once, in the constructor, and answers every later question by
 * arithmetic on the stored column count, column width and left edge. Painting asks for the visible
 * index range and each card's rectangle, while hit testing runs the same sums backwards from a
 * point to an index.
 */
#include "Views/Library/AlbumGridLayout.h"

#include <algorithm>
#include <cmath>

namespace sivaro {

AlbumGridLayout::AlbumGridLayout(double width, double cardHeight, int count)
    : AlbumGridLayout(width, cardHeight, count, Metrics {})
{
}

AlbumGridLayout::AlbumGridLayout(double width, double cardHeight, int count, Metrics metrics)
    : metrics_(metrics)
    , cardHeight_(cardHeight)
    , count_(std::max(0, count))
{
    const double gap = metrics_.columnGap;
    const double available = std::max(0.0, width - 2 * metrics_.sideMargin);
    // The added gap makes up for the last column having none after it. At width 800 with the
    // default metrics, 752 is available and 770 / 168 gives 4 columns of 174.5.
    columns_ = std::max(1, int(std::floor((available + gap) / (metrics_.minColumn + gap))));
    const double share = (available - gap * (columns_ - 1)) / columns_;
    // With room for one column only, a share of 300 is cut to 210 and left_ moves in by 45; a
    // share below the minimum is raised, and the grid may then overrun the width.
    columnWidth_ = std::clamp(share, metrics_.minColumn, metrics_.maxColumn);
    const double gridWidth = columnWidth_ * columns_ + gap * (columns_ - 1);
    left_ = metrics_.sideMargin + std::max(0.0, (available - gridWidth) / 2);
}

int AlbumGridLayout::rows() const
{
    return (count_ + columns_ - 1) / columns_;
}

QRectF AlbumGridLayout::cardRect(int index) const
{
    const int row = index / columns_;
    const int column = index % columns_;
    const double cellLeft = left_ + column * (columnWidth_ + metrics_.columnGap);
    return {cellLeft + (columnWidth_ - metrics_.card) / 2, metrics_.topMargin + row * (cardHeight_ + metrics_.rowGap),
        metrics_.card, cardHeight_};
}

double AlbumGridLayout::contentHeight() const
{
    const int n = rows();
    return 2 * metrics_.topMargin + n * cardHeight_ + std::max(0, n - 1) * metrics_.rowGap;
}

int AlbumGridLayout::cardAt(QPointF point) const
{
    const double pitch = cardHeight_ + metrics_.rowGap;
    const int row = int(std::floor((point.y() - metrics_.topMargin) / pitch));
    const int column = int(std::floor((point.x() - left_) / (columnWidth_ + metrics_.columnGap)));
    if (row < 0 || column < 0 || column >= columns_)
        return -1;
    // A row past the end gives an index of at least count_, which the tests below reject.
    const int index = row * columns_ + column;
    if (index < count_ && cardRect(index).contains(point))
        return index;
    // A card wider than its column reaches into the next column's gap.
    for (const int neighbour : {index - 1, index + 1})
        if (neighbour >= row * columns_ && neighbour < std::min(count_, (row + 1) * columns_)
            && cardRect(neighbour).contains(point))
            return neighbour;
    return -1;
}

std::pair<int, int> AlbumGridLayout::visible(double top, double bottom) const
{
    const double pitch = cardHeight_ + metrics_.rowGap;
    // Rounding down and then up keeps partly shown rows. With a pitch of 220 and 4 columns, the
    // band 300 to 900 covers rows 1 to 4, so cards 4 up to 20.
    const int first = std::max(0, int(std::floor((top - metrics_.topMargin) / pitch)));
    const int last = std::max(first, int(std::ceil((bottom - metrics_.topMargin) / pitch)));
    return {std::min(count_, first * columns_), std::min(count_, last * columns_)};
}

}  // namespace sivaro
