#pragma once

#include <QScrollArea>

class QHBoxLayout;

namespace sivaro {

// A row of chips that scrolls sideways when it is wider than its place, without scroll bars:
// the wheel (or a touchpad's vertical swipe) moves it along.
class ChipStrip : public QScrollArea {
    Q_OBJECT

public:
    ChipStrip(int spacing, int verticalPadding, QWidget* parent = nullptr);

    // Appends a widget (usually a chip) to the row, which becomes its parent.
    void add(QWidget* chip);
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    QHBoxLayout* row_;
};

}  // namespace sivaro
