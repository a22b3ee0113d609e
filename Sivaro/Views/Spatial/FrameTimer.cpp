#include "Views/Spatial/FrameTimer.h"

#include <QEvent>
#include <QWidget>

FrameTimer::FrameTimer(QWidget& owner, std::function<bool()> moving, std::function<void()> frame)
    : QObject(&owner)
    , owner_(owner)
    , moving_(std::move(moving))
{
    timer_.setInterval(kIntervalMs);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this, frame = std::move(frame)] {
        ++frames_;
        frame();
    });
    owner.installEventFilter(this);
}

void FrameTimer::refresh()
{
    const bool run = owner_.isVisible() && moving_();
    if (run && !timer_.isActive())
        timer_.start();
    else if (!run)
        timer_.stop();
}

bool FrameTimer::eventFilter(QObject* watched, QEvent* event)
{
    // A hidden page, a minimised window and a page on its way out all hide the owner.
    if (watched == &owner_ && event->type() == QEvent::Hide)
        timer_.stop();
    else if (watched == &owner_ && event->type() == QEvent::Show)
        refresh();
    return QObject::eventFilter(watched, event);
}
