/*
 * Feeds one list of server cards to Qt item views. A new list replaces the old inside a model
 * reset, and views then read each row back by role.
 */
#include "Views/Online/ServerCardModel.h"

namespace sivaro {

ServerCardModel::ServerCardModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

void ServerCardModel::setCards(const QList<ServerCard>& cards)
{
    if (cards == cards_)
        return;
    beginResetModel();
    cards_ = cards;
    endResetModel();
}

// A flat list has rows under the invisible root only, so a valid parent gives 0.
int ServerCardModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(cards_.size()); }

QVariant ServerCardModel::data(const QModelIndex& index, int role) const
{
    // A row at or past the end yields an empty QVariant.
    if (!index.isValid() || index.row() >= cards_.size())
        return {};
    const ServerCard& card = cards_.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return card.title;
    case Qt::AccessibleDescriptionRole: return card.subtitle;
    case CardRole: return QVariant::fromValue(card);
    default: return {};
    }
}

}  // namespace sivaro
