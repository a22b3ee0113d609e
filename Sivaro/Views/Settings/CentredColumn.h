#pragma once

#include <QWidget>

class QScrollArea;
class QVBoxLayout;

// Scrolled page content on the window background: a column of items at the leading edge of a
// frame at most maxWidth wide (padding included), the frame centred in the width offered.
class CentredColumn : public QWidget {
    Q_OBJECT
public:
    CentredColumn(int maxWidth, int padding, int spacing, QWidget* parent = nullptr);

    // Where the items go, top to bottom.
    [[nodiscard]] QVBoxLayout* items() const { return items_; }
    [[nodiscard]] QWidget* frame() const { return frame_; }

    // Becomes the scroll area's content: it scrolls vertically and follows the area's width.
    void install(QScrollArea& scroll);

private:
    QWidget* frame_;
    QVBoxLayout* items_;
};
