#pragma once

#include "Views/Online/OnlineMediaCard.h"

#include <QAbstractButton>

namespace sivaro {

class CoverLoader;

// One card as a widget, for a card that stands alone rather than in a strip or grid. The whole
// card is the click target; hovering lights it as in the item views.
class OnlineMediaCardButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit OnlineMediaCardButton(OnlineMediaCard card, QWidget* parent = nullptr);
    OnlineMediaCardButton(OnlineMediaCard card, CoverLoader& loader, QWidget* parent = nullptr);

    void setCard(OnlineMediaCard card);
    [[nodiscard]] const OnlineMediaCard& card() const { return card_; }
    [[nodiscard]] bool hover() const { return hover_; }

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    OnlineMediaCard card_;
    CoverLoader& loader_;
    bool hover_ = false;
};

}  // namespace sivaro
