#pragma once

#include <QAbstractListModel>
#include <QList>

#include <utility>

namespace sivaro {

// The items of an online strip, grid or list, as values. The views' delegates paint them; the
// title is the text a screen reader announces for each.
template <typename Item>
class OnlineItemModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    // Unchanged items keep the view as it is (a reset would lose the scroll position and hover).
    void setItems(QList<Item> items)
    {
        if (items == items_)
            return;
        beginResetModel();
        items_ = std::move(items);
        endResetModel();
    }

    [[nodiscard]] const QList<Item>& items() const { return items_; }
    [[nodiscard]] const Item& item(int row) const { return items_.at(row); }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(items_.size()); }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= items_.size())
            return {};
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return items_.at(index.row()).title;
        return {};
    }

private:
    QList<Item> items_;
};

}  // namespace sivaro
