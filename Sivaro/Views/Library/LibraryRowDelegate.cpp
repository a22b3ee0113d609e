/*
 * Paints each row of the list model and tells the view how tall it is. The row's kind, read from
 * the model, picks the painter: heads are drawn here, the other kinds by the row painters. Hover
 * and player state are asked for through the two callbacks at each paint, so the delegate holds no
 * copy that could go stale.
 */
#include "Views/Library/LibraryRowDelegate.h"

#include "Data/L10n.h"
#include "Views/Components/Theme.h"
#include "Views/Library/LibraryRowsModel.h"
#include "Views/Library/ListRowPainter.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace sivaro {

namespace {

constexpr int kHeadTop = 14;
constexpr int kHeadBottom = 4;
constexpr int kHeadSide = 10;

QFont headFont()
{
    QFont font = SV::label();
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    return font;
}

int headHeight()
{
    // Title and count share one line, so the taller font sets it.
    const qreal line = std::max(QFontMetricsF(headFont()).height(), QFontMetricsF(SV::small()).height());
    return kHeadTop + int(std::ceil(line)) + kHeadBottom;
}

void paintHead(QPainter& painter, const QRect& row, const LibraryRowsModel::Head& head)
{
    const QRectF text = QRectF(row).adjusted(kHeadSide, kHeadTop, -kHeadSide, -kHeadBottom);
    painter.save();
    painter.setPen(SC::textMuted());
    painter.setFont(SV::small());
    const QString count = LP("count_matches", head.count, head.count);
    painter.drawText(text, Qt::AlignRight | Qt::AlignVCenter, count);
    const qreal countWidth = QFontMetricsF(SV::small()).horizontalAdvance(count);
    painter.setFont(headFont());
    // The count is measured first and the title gets the rest: with 300 of text width and a count
    // 70 wide, it is elided at 222. The floor of 0 covers a row too narrow for its count.
    const qreal titleWidth = std::max(0.0, text.width() - countWidth - 8);
    painter.drawText(QRectF(text.left(), text.top(), titleWidth, text.height()), Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetricsF(headFont()).elidedText(head.title, Qt::ElideRight, titleWidth));
    painter.restore();
}

}  // namespace

LibraryRowDelegate::LibraryRowDelegate(
    const LibraryRowsModel& model, TrackState trackState, Hovered hovered, QObject* parent)
    : QStyledItemDelegate(parent)
    , model_(model)
    , trackState_(std::move(trackState))
    , hovered_(std::move(hovered))
{
}

QRect LibraryRowDelegate::rowRect(const QRect& item)
{
    // The gap comes off the bottom only: an item 400 by 60 gives a row 364 by 58. sizeHint() adds
    // the same gap, so the two must change together.
    return item.adjusted(kSideMargin, 0, -kSideMargin, -kRowGap);
}

void LibraryRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int row = index.row();
    const QRect box = rowRect(option.rect);
    const bool hovered = hovered_(index);
    switch (model_.kind(row)) {
    case LibraryRowsModel::Kind::head:
        paintHead(*painter, box, model_.head(row));
        break;
    case LibraryRowsModel::Kind::artist:
        ListRowPainter::paint(*painter, box, model_.artist(row), hovered);
        break;
    case LibraryRowsModel::Kind::album:
        ListRowPainter::paint(*painter, box, model_.album(row), hovered);
        break;
    case LibraryRowsModel::Kind::track:
        TrackRowPainter::paint(*painter, box, model_.track(row), trackState_(model_.track(row), hovered));
        break;
    }
}

QSize LibraryRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    // Measured on the first call and then reused, as the view asks for sizes row by row.
    static const int head = headHeight();
    const bool isHead = model_.kind(index.row()) == LibraryRowsModel::Kind::head;
    return {320, isHead ? head : TrackRowPainter::kHeight + kRowGap};
}

}  // namespace sivaro
