/*
 * Keeps one QTimer per id in a map, which cancel() uses to find it; ids count up and are not
 * reused.
 */
#include "Audio/SystemPlayerClock.h"

#include <QTimer>

namespace sivaro {

SystemPlayerClock::SystemPlayerClock() = default;

SystemPlayerClock::~SystemPlayerClock() = default;

PlayerClock::TimePoint SystemPlayerClock::now() const
{
    return std::chrono::steady_clock::now();
}

PlayerClock::TimerId SystemPlayerClock::schedule(
    std::chrono::milliseconds interval, bool repeating, std::function<void()> action)
{
    const TimerId id = nextId_++;
    auto* timer = new QTimer(&owner_);
    timer->setInterval(interval);
    timer->setSingleShot(!repeating);
    timers_[id] = timer;
    QObject::connect(timer, &QTimer::timeout, &owner_, [this, id, repeating, action = std::move(action)] {
        // Removed before the action runs, so the action may schedule again and a late cancel of
        // this id does nothing.
        if (!repeating)
            cancel(id);
        action();
    });
    timer->start();
    return id;
}

void SystemPlayerClock::cancel(TimerId id)
{
    const auto found = timers_.find(id);
    if (found == timers_.end())
        return;
    found->second->stop();
    // Deferred because cancel() can run inside this timer's own timeout signal.
    found->second->deleteLater();
    timers_.erase(found);
}

}  // namespace sivaro
