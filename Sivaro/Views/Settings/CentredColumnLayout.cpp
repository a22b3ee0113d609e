/*
 * Places a single item no wider than the maximum and passes each hint, height and geometry through
 * columnWidth(), so that they agree.
 */
#include "Views/Settings/CentredColumnLayout.h"

#include <algorithm>
#include <utility>

CentredColumnLayout::CentredColumnLayout(int maximumWidth, QWidget* parent)
    : QLayout(parent)
    , maximumWidth_(maximumWidth)
{
    setContentsMargins(0, 0, 0, 0);
}

CentredColumnLayout::~CentredColumnLayout()
{
    // QLayout leaves its items to the subclass, so the layout owns this one.
    delete item_;
}

void CentredColumnLayout::addItem(QLayoutItem* item)
{
    delete item_;
    item_ = item;
    invalidate();
}

int CentredColumnLayout::count() const
{
    return item_ ? 1 : 0;
}

QLayoutItem* CentredColumnLayout::itemAt(int index) const
{
    return index == 0 ? item_ : nullptr;
}

QLayoutItem* CentredColumnLayout::takeAt(int index)
{
    if (index != 0)
        return nullptr;
    // Ownership goes to the caller; clearing item_ keeps the destructor from deleting it again.
    return std::exchange(item_, nullptr);
}

int CentredColumnLayout::columnWidth(int available) const
{
    return std::min(available, maximumWidth_);
}

QSize CentredColumnLayout::sizeHint() const
{
    if (!item_)
        return {};
    const QSize hint = item_->sizeHint();
    return {columnWidth(hint.width()), hint.height()};
}

QSize CentredColumnLayout::minimumSize() const
{
    if (!item_)
        return {};
    const QSize least = item_->minimumSize();
    return {columnWidth(least.width()), least.height()};
}

Qt::Orientations CentredColumnLayout::expandingDirections() const
{
    return Qt::Horizontal | Qt::Vertical;
}

bool CentredColumnLayout::hasHeightForWidth() const
{
    return item_ && item_->hasHeightForWidth();
}

int CentredColumnLayout::heightForWidth(int width) const
{
    // Valid only while hasHeightForWidth() is true, which implies an item. Texts are measured at
    // the width they will get: offered 800 with a maximum of 650, at 650.
    return item_->heightForWidth(columnWidth(width));
}

void CentredColumnLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    if (!item_)
        return;
    const int width = columnWidth(rect.width());
    // Offered 700 with a maximum of 490, the column starts (700 - 490) / 2 = 105 from the left.
    item_->setGeometry(QRect(rect.x() + (rect.width() - width) / 2, rect.y(), width, rect.height()));
}
