#pragma once

#include "Audio/QueueEntry.h"

#include <QAbstractListModel>
#include <QList>

namespace sivaro {

// The entries after the current one, as the queue panel lists them. Read only: the player
// changes the queue and the panel refills this from it.
class UpNextModel : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    void setEntries(const QList<QueueEntry>& entries);
    [[nodiscard]] const QList<QueueEntry>& entries() const { return entries_; }

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<QueueEntry> entries_;
};

}  // namespace sivaro
