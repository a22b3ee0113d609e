#pragma once

#include <functional>
#include <memory>

struct pw_thread_loop;
struct pw_loop;

namespace sivaro {

// A running PipeWire thread loop. Objects created on it (streams, cores) are touched only
// while its lock is held, and the lock is reachable only through Lock, so no path can forget
// to release it.
class PipeWireLoop {
public:
    // Starts the loop's thread; valid() is false when PipeWire could not make one.
    explicit PipeWireLoop(const char* name);
    ~PipeWireLoop();
    PipeWireLoop(const PipeWireLoop&) = delete;
    PipeWireLoop& operator=(const PipeWireLoop&) = delete;

    [[nodiscard]] bool valid() const { return m_loop != nullptr; }
    [[nodiscard]] pw_loop* loop() const;

    class Lock {
    public:
        explicit Lock(PipeWireLoop& loop);
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

        // Releases the lock while waiting for signal() from the loop thread, until `done` holds
        // (checked under the lock) or `milliseconds` pass; returns whether `done` holds.
        bool waitFor(int milliseconds, const std::function<bool()>& done);

    private:
        PipeWireLoop& m_owner;
    };

    // From a callback on the loop's thread: wakes a waiting Lock.
    void signal();

private:
    struct Deleter {
        void operator()(pw_thread_loop* loop) const;
    };
    std::unique_ptr<pw_thread_loop, Deleter> m_loop;
};

}  // namespace sivaro
