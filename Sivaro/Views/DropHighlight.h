#pragma once

#include <QWidget>

// The dashed frame around the window while files are dragged over it. Clicks go through it.
class DropHighlight : public QWidget {
    Q_OBJECT

public:
    static constexpr int kInset = 8;

    explicit DropHighlight(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
