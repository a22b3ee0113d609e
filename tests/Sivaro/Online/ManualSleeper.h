#pragma once

#include "Views/Online/SearchRule.h"

#include <gtest/gtest.h>

#include <coroutine>
#include <memory>
#include <utility>
#include <vector>

namespace sivaro {

// The search pause, released by the test instead of a clock. Every pause asked for waits until
// release() or releaseAll(); the test releases them all before it ends.
class ManualSleeper {
public:
    ~ManualSleeper() { EXPECT_EQ(pending(), 0) << "a test left a search pause waiting"; }

    [[nodiscard]] SearchRule::Sleeper sleeper()
    {
        return [this](std::chrono::milliseconds pause) { return sleep(this, pause); };
    }

    [[nodiscard]] int asked() const { return int(gates_.size()); }
    [[nodiscard]] int pending() const
    {
        return int(std::count_if(gates_.begin(), gates_.end(), [](const auto& gate) { return gate->waiter != nullptr; }));
    }
    [[nodiscard]] std::chrono::milliseconds lastPause() const { return gates_.empty() ? std::chrono::milliseconds{} : gates_.back()->pause; }

    void release(int index)
    {
        if (const std::coroutine_handle<> waiter = std::exchange(gates_.at(std::size_t(index))->waiter, {}))
            waiter.resume();
    }
    void releaseAll()
    {
        for (std::size_t i = 0; i < gates_.size(); ++i)
            release(int(i));
    }

private:
    struct Gate {
        std::chrono::milliseconds pause{};
        std::coroutine_handle<> waiter;
    };
    struct Wait {
        std::shared_ptr<Gate> gate;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> waiter) noexcept { gate->waiter = waiter; }
        void await_resume() const noexcept {}
    };

    static QCoro::Task<> sleep(ManualSleeper* self, std::chrono::milliseconds pause)
    {
        auto gate = std::make_shared<Gate>();
        gate->pause = pause;
        self->gates_.push_back(gate);
        // A named awaiter: GCC 12 may end a temporary one before the coroutine resumes.
        Wait wait{gate};
        co_await wait;
    }

    std::vector<std::shared_ptr<Gate>> gates_;
};

}  // namespace sivaro
