#pragma once

#include "Views/Components/IconTitle.h"

#include <QAbstractButton>

namespace sivaro {

// A flat capsule on the surface colour with a thin border and a symbol before its title, as
// wide as its label: the back button of detail pages and the shuffle button share it.
class CapsuleButton : public QAbstractButton {
    Q_OBJECT
public:
    struct Style {
        qreal height = 30;
        qreal padding = 10;
        qreal borderOpacity = 0.6;
        QColor ink;
        QColor iconInk;
    };

    CapsuleButton(IconTitle label, Style style, QWidget* parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    IconTitle label_;
    Style style_;
};

}  // namespace sivaro
