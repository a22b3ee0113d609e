#pragma once

#include "Views/Online/ServerCard.h"

#include <QAbstractListModel>
#include <QList>

namespace sivaro {

// The cards of one media-server list for the item views; each row's card under CardRole.
class ServerCardModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { CardRole = Qt::UserRole + 1 };

    explicit ServerCardModel(QObject* parent = nullptr);

    // A list equal to the shown one changes nothing, so a republished answer keeps the scroll.
    void setCards(const QList<ServerCard>& cards);
    [[nodiscard]] const QList<ServerCard>& cards() const { return cards_; }
    [[nodiscard]] const ServerCard& card(int row) const { return cards_.at(row); }

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<ServerCard> cards_;
};

}  // namespace sivaro
