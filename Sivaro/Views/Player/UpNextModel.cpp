/*
 * Serves a flat list from its own entries, replaced whole within a model reset so that attached
 * views discard their old indexes.
 */
#include "Views/Player/UpNextModel.h"

namespace sivaro {

void UpNextModel::setEntries(const QList<QueueEntry>& entries)
{
    beginResetModel();
    entries_ = entries;
    endResetModel();
}

int UpNextModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(entries_.size());
}

QVariant UpNextModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= entries_.size())
        return {};
    const Track& track = entries_[index.row()].track;
    // Without an artist the separator is left out too.
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return track.artist.isEmpty() ? track.title : track.title + QStringLiteral(", ") + track.artist;
    return {};
}

}  // namespace sivaro
