#pragma once

#include <QWidget>

// The rounded surface that groups content. Its layout() is a vertical box that keeps the given
// padding from the edge; put the content there.
class Card : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kRadius = 16;

    explicit Card(int padding, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
