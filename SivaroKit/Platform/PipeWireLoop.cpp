/*
 * Starts and tears down a PipeWire thread loop and wraps its lock and its timed wait. The
 * constructor stores the handle only once the thread runs, so a non-null m_loop is a started loop
 * that the deleter can stop. Lock and signal() pass the handle on unchecked, so valid() must hold
 * first.
 */
#include "Platform/PipeWireLoop.h"

#include <pipewire/pipewire.h>

namespace sivaro {

void PipeWireLoop::Deleter::operator()(pw_thread_loop* loop) const
{
    // Stopping joins the loop's thread, so this must run without the lock held.
    pw_thread_loop_stop(loop);
    pw_thread_loop_destroy(loop);
    pw_deinit();
}

PipeWireLoop::PipeWireLoop(const char* name)
{
    pw_init(nullptr, nullptr);
    pw_thread_loop* loop = pw_thread_loop_new(name, nullptr);
    if (!loop) {
        pw_deinit();
        return;
    }
    if (pw_thread_loop_start(loop) < 0) {
        pw_thread_loop_destroy(loop);
        pw_deinit();
        return;
    }
    m_loop.reset(loop);
}

PipeWireLoop::~PipeWireLoop() = default;

pw_loop* PipeWireLoop::loop() const
{
    return m_loop ? pw_thread_loop_get_loop(m_loop.get()) : nullptr;
}

void PipeWireLoop::signal()
{
    pw_thread_loop_signal(m_loop.get(), false);
}

PipeWireLoop::Lock::Lock(PipeWireLoop& loop)
    : m_owner(loop)
{
    pw_thread_loop_lock(m_owner.m_loop.get());
}

PipeWireLoop::Lock::~Lock()
{
    pw_thread_loop_unlock(m_owner.m_loop.get());
}

bool PipeWireLoop::Lock::waitFor(int milliseconds, const std::function<bool()>& done)
{
    pw_thread_loop* loop = m_owner.m_loop.get();
    timespec deadline{};
    // One absolute deadline, so repeated wake-ups do not extend the wait.
    pw_thread_loop_get_time(loop, &deadline, int64_t(milliseconds) * SPA_NSEC_PER_MSEC);
    while (!done()) {
        if (pw_thread_loop_timed_wait_full(loop, &deadline) != 0)
            return done();
    }
    return true;
}

}  // namespace sivaro
