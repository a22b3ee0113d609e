#pragma once

#include <QColor>
#include <QWidget>

// One symbol, tinted, centred in a fixed box; optionally on a filled circle (the artist rows'
// badge).
class SymbolView : public QWidget {
    Q_OBJECT
public:
    SymbolView(const QString& symbol, qreal size, const QColor& color, QWidget* parent = nullptr);

    void setSymbol(const QString& symbol);
    void setColor(const QColor& color);
    // A circle behind the symbol, filling the box; an invalid colour draws none.
    void setCircle(const QColor& fill);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString symbol_;
    qreal size_;
    QColor color_;
    QColor circle_;
};
