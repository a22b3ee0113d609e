#pragma once

#include <QScrollArea>

namespace sivaro {

// A row of controls wider than its place, scrolled sideways without scroll bars: a mouse
// wheel's vertical turn scrolls it horizontally, as a trackpad's swipe would.
class HorizontalStrip : public QScrollArea {
    Q_OBJECT
public:
    explicit HorizontalStrip(QWidget* content, QWidget* parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void wheelEvent(QWheelEvent* event) override;
};

}  // namespace sivaro
