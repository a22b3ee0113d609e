#pragma once

#include <QWidget>

namespace sivaro {

// The rounded surface the tab buttons sit on, in a row with a small inset.
class OnlineTabStrip : public QWidget {
    Q_OBJECT

public:
    static constexpr int kInset = 4;
    static constexpr int kSpacing = 4;

    explicit OnlineTabStrip(QWidget* parent = nullptr);

    void addButton(QWidget* button);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace sivaro
