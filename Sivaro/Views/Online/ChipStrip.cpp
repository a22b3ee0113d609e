#include "Views/Online/ChipStrip.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QWheelEvent>

namespace sivaro {

ChipStrip::ChipStrip(int spacing, int verticalPadding, QWidget* parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    viewport()->setAutoFillBackground(false);
    auto* chips = new QWidget(this);
    chips->setAutoFillBackground(false);
    row_ = new QHBoxLayout(chips);
    row_->setContentsMargins(0, verticalPadding, 0, verticalPadding);
    row_->setSpacing(spacing);
    row_->addStretch(1);
    setWidget(chips);
}

void ChipStrip::add(QWidget* chip)
{
    row_->insertWidget(row_->count() - 1, chip);
    updateGeometry();
}

QSize ChipStrip::sizeHint() const
{
    return {widget()->sizeHint().width(), widget()->sizeHint().height()};
}

QSize ChipStrip::minimumSizeHint() const
{
    return {0, widget()->sizeHint().height()};
}

void ChipStrip::wheelEvent(QWheelEvent* event)
{
    // Whichever way the wheel turns, the strip moves along: a swipe says how far in pixels, a
    // wheel in notches of 120.
    const auto along = [](QPoint delta) { return delta.x() != 0 ? delta.x() : delta.y(); };
    QScrollBar* bar = horizontalScrollBar();
    const int pixels = event->pixelDelta().isNull()
        ? along(event->angleDelta()) * bar->singleStep() * QApplication::wheelScrollLines() / 120
        : along(event->pixelDelta());
    const int before = bar->value();
    bar->setValue(before - pixels);
    // At either end the wheel goes on to scroll the page around the strip.
    event->setAccepted(bar->value() != before);
}

}  // namespace sivaro
