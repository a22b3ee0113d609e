#include "Views/Components/SymbolView.h"

#include "Views/Components/Icon.h"

#include <QPainter>

#include <cmath>

SymbolView::SymbolView(const QString& symbol, qreal size, const QColor& color, QWidget* parent)
    : QWidget(parent)
    , symbol_(symbol)
    , size_(size)
    , color_(color)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void SymbolView::setSymbol(const QString& symbol)
{
    symbol_ = symbol;
    update();
}

void SymbolView::setColor(const QColor& color)
{
    color_ = color;
    update();
}

void SymbolView::setCircle(const QColor& fill)
{
    circle_ = fill;
    update();
}

QSize SymbolView::sizeHint() const
{
    const int edge = int(std::ceil(size_ * 1.2));
    return {edge, edge};
}

void SymbolView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (circle_.isValid()) {
        p.setPen(Qt::NoPen);
        p.setBrush(circle_);
        p.drawEllipse(QRectF(rect()));
    }
    Icon::paint(p, QRectF(rect()).center(), symbol_, size_, color_);
}
