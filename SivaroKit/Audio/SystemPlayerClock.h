#pragma once

#include "Audio/PlayerClock.h"

#include <QObject>

#include <map>
#include <memory>

class QTimer;

namespace sivaro {

// The steady clock and Qt timers of the thread it was made on.
class SystemPlayerClock final : public PlayerClock {
public:
    SystemPlayerClock();
    ~SystemPlayerClock() override;

    [[nodiscard]] TimePoint now() const override;
    TimerId schedule(std::chrono::milliseconds interval, bool repeating, std::function<void()> action) override;
    void cancel(TimerId id) override;

private:
    QObject owner_;
    std::map<TimerId, QTimer*> timers_;
    TimerId nextId_ = 1;
};

}  // namespace sivaro
