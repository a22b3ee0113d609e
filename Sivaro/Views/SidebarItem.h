#pragma once

#include <QAbstractButton>
#include <QString>

// One section row of the sidebar: symbol, title and, when checked, the selection fill. The
// sidebar drives the checked state from the model; a click only reports itself.
class SidebarItem : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int kHeight = 36;

    SidebarItem(const QString& symbol, const QString& title, QWidget* parent = nullptr);

    // The title's pixel size after shrinking to fit the width (at most to 80 %).
    [[nodiscard]] int titlePixels() const;
    // Where the title is drawn; it is cut only when it is wider than this at its smallest size.
    [[nodiscard]] QRectF titleRect() const;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override { }

private:
    QString symbol_;
};
