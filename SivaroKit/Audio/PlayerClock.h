#pragma once

#include <chrono>
#include <functional>

namespace sivaro {

// The time the player reads and the timers it sets, as a seam: the program runs on the real
// clock, and a test moves a clock of its own so that seconds of transport take no time.
// Used on the main thread only.
class PlayerClock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    using TimerId = int;

    virtual ~PlayerClock() = default;

    [[nodiscard]] virtual TimePoint now() const = 0;
    // Calls `action` after `interval`, again and again when `repeating`, until cancelled.
    virtual TimerId schedule(std::chrono::milliseconds interval, bool repeating, std::function<void()> action) = 0;
    // An id that is not pending is ignored.
    virtual void cancel(TimerId id) = 0;
};

}  // namespace sivaro
