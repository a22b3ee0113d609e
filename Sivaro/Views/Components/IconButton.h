#pragma once

#include <QAbstractButton>

// A bare symbol in a 32 x 32 clickable frame: accent while active, bright while the pointer is
// over it, muted otherwise. Its label is both the tooltip and the accessible name.
class IconButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kFrame = 32;

    IconButton(const QString& symbol, const QString& label, qreal size, bool active = false, QWidget* parent = nullptr);

    void setSymbol(const QString& symbol);
    [[nodiscard]] QString symbol() const { return symbol_; }
    void setLabel(const QString& label);
    void setActive(bool active);
    [[nodiscard]] bool active() const { return active_; }
    [[nodiscard]] bool hover() const { return hover_; }
    // The colour the symbol is drawn in now.
    [[nodiscard]] QColor ink() const;

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString symbol_;
    qreal size_;
    bool active_;
    bool hover_ = false;
};
