#pragma once

#include "Views/Online/OnlineItemModel.h"
#include "Views/Online/OnlineMediaCard.h"

#include "Views/Online/OnlineItemView.h"

namespace sivaro {

class CoverLoader;

// A horizontal row of cards that scrolls sideways inside a page that scrolls down: vertical
// wheel turns go on to the page. Only the cards in view are painted, and only they ask for
// their covers.
class CardStrip : public OnlineItemView {
    Q_OBJECT
public:
    explicit CardStrip(qreal spacing, QWidget* parent = nullptr);
    CardStrip(qreal spacing, CoverLoader& loader, QWidget* parent = nullptr);

    void setCards(QList<OnlineMediaCard> cards);
    [[nodiscard]] const QList<OnlineMediaCard>& cards() const { return model_.items(); }
    // Where card `row` lies in the viewport.
    [[nodiscard]] QRect cardRect(int row) const;

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    OnlineItemModel<OnlineMediaCard> model_;
};

}  // namespace sivaro
