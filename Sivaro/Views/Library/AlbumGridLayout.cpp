#include "Views/Library/AlbumGridLayout.h"

#include <algorithm>
#include <cmath>

namespace sivaro {

AlbumGridLayout::AlbumGridLayout(double width, double cardHeight, int count)
    : cardHeight_(cardHeight)
    , count_(std::max(0, count))
{
    const double available = std::max(0.0, width - 2 * kSideMargin);
    columns_ = std::max(1, int(std::floor((available + kColumnGap) / (kCard + kColumnGap))));
    const double share = (available - kColumnGap * (columns_ - 1)) / columns_;
    columnWidth_ = std::clamp(share, kCard, kMaxColumn);
    const double gridWidth = columnWidth_ * columns_ + kColumnGap * (columns_ - 1);
    left_ = kSideMargin + std::max(0.0, (available - gridWidth) / 2);
}

int AlbumGridLayout::rows() const
{
    return (count_ + columns_ - 1) / columns_;
}

QRectF AlbumGridLayout::cardRect(int index) const
{
    const int row = index / columns_;
    const int column = index % columns_;
    const double cellLeft = left_ + column * (columnWidth_ + kColumnGap);
    return {cellLeft + (columnWidth_ - kCard) / 2, kTopMargin + row * (cardHeight_ + kRowGap), kCard, cardHeight_};
}

double AlbumGridLayout::contentHeight() const
{
    const int n = rows();
    return 2 * kTopMargin + n * cardHeight_ + std::max(0, n - 1) * kRowGap;
}

int AlbumGridLayout::cardAt(QPointF point) const
{
    const double pitch = cardHeight_ + kRowGap;
    const int row = int(std::floor((point.y() - kTopMargin) / pitch));
    const int column = int(std::floor((point.x() - left_) / (columnWidth_ + kColumnGap)));
    if (row < 0 || column < 0 || column >= columns_)
        return -1;
    const int index = row * columns_ + column;
    return index < count_ && cardRect(index).contains(point) ? index : -1;
}

std::pair<int, int> AlbumGridLayout::visible(double top, double bottom) const
{
    const double pitch = cardHeight_ + kRowGap;
    const int first = std::max(0, int(std::floor((top - kTopMargin) / pitch)));
    const int last = std::max(first, int(std::ceil((bottom - kTopMargin) / pitch)));
    return {std::min(count_, first * columns_), std::min(count_, last * columns_)};
}

}  // namespace sivaro
