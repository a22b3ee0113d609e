#pragma once

#include <QAbstractButton>

struct IconTitle;

// A capsule chip with an optional symbol and a title. Whether it is selected is the owner's
// state: clicking only emits clicked(), and the owner calls setSelected.
class SChip : public QAbstractButton {
    Q_OBJECT
public:
    explicit SChip(const QString& title, const QString& icon = {}, bool selected = false, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    void setSelected(bool selected);
    // The symbol before the title; empty shows none.
    void setSymbol(const QString& icon);
    [[nodiscard]] QString symbol() const { return icon_; }
    [[nodiscard]] bool selected() const { return isChecked(); }

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override { }
    bool hitButton(const QPoint& pos) const override;

private:
    [[nodiscard]] IconTitle label() const;

    QString icon_;
};
