/*
 * Paints a faint full ring with a stronger arc turning on it. A timer advances the angle and asks
 * for a repaint, and it runs only between the show and hide events, so a hidden spinner costs
 * nothing.
 */
#include "Views/Library/ActivitySpinner.h"

#include "Views/Components/Theme.h"

#include <QPainter>

ActivitySpinner::ActivitySpinner(int diameter, QWidget* parent)
    : QWidget(parent)
    , diameter_(diameter)
{
    setFixedSize(diameter, diameter);
    turn_.setInterval(40);
    connect(&turn_, &QTimer::timeout, this, [this] {
        angle_ = (angle_ + 30) % 360;
        update();
    });
}

void ActivitySpinner::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal line = std::max(1.5, diameter_ / 9.0);
    const QRectF box = Theme::strokeInside(rect(), line);
    p.setPen(QPen(SC::withAlpha(SC::textMuted(), 0.25), line));
    p.drawEllipse(box);
    p.setPen(QPen(SC::textMuted(), line, Qt::SolidLine, Qt::RoundCap));
    // Qt measures arcs in sixteenths of a degree, anticlockwise from three o'clock, so negating
    // the growing angle turns the arc clockwise.
    p.drawArc(box, -angle_ * 16, 100 * 16);
}

void ActivitySpinner::showEvent(QShowEvent* event)
{
    turn_.start();
    QWidget::showEvent(event);
}

void ActivitySpinner::hideEvent(QHideEvent* event)
{
    turn_.stop();
    QWidget::hideEvent(event);
}
