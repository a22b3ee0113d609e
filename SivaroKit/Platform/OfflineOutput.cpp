/*
 * Stands in for a device with a source pointer, a prepared flag and an atomic running flag. The
 * lifecycle calls log themselves and move the flags, and the pull calls read them to choose
 * between the source and silence.
 */
#include "Platform/OfflineOutput.h"

#include <algorithm>

namespace sivaro {

void OfflineOutput::attach(std::shared_ptr<AudioSource> source, double sampleRate)
{
    m_events.push_back(Event::attach);
    m_source = std::move(source);
    m_sampleRate = sampleRate;
    // A new source or rate needs a new prepare(), so the next start() goes through it again.
    m_prepared = false;
}

bool OfflineOutput::prepare()
{
    m_events.push_back(Event::prepare);
    m_prepared = m_source != nullptr;
    return m_prepared;
}

bool OfflineOutput::start()
{
    // An implicit prepare() logs its own event, so start() right after attach() records prepare,
    // then start. Without a source only prepare is recorded.
    if (!m_prepared && !prepare())
        return false;
    m_events.push_back(Event::start);
    m_running.store(true, std::memory_order_release);
    return true;
}

void OfflineOutput::pause()
{
    m_events.push_back(Event::pause);
    m_running.store(false, std::memory_order_release);
}

void OfflineOutput::stop()
{
    m_events.push_back(Event::stop);
    m_running.store(false, std::memory_order_release);
    m_prepared = false;
}

bool OfflineOutput::isRunning() const
{
    return m_running.load(std::memory_order_acquire);
}

void OfflineOutput::pull(float* left, float* right, int frames)
{
    if (frames <= 0)
        return;
    if (m_source && isRunning()) {
        m_source->render(left, right, frames);
        return;
    }
    std::fill_n(left, frames, 0.0f);
    std::fill_n(right, frames, 0.0f);
}

void OfflineOutput::pull(int frames)
{
    if (frames <= 0)
        return;
    // Both channels grow together, so one offset serves both.
    const size_t start = m_left.size();
    m_left.resize(start + size_t(frames));
    m_right.resize(start + size_t(frames));
    pull(m_left.data() + start, m_right.data() + start, frames);
}

void OfflineOutput::emitConfigurationChanged()
{
    emit configurationChanged();
}

void OfflineOutput::emitDeviceLost()
{
    // Cleared before the signal, so a directly connected slot already sees isRunning() as false.
    m_running.store(false, std::memory_order_release);
    emit deviceLost();
}

}  // namespace sivaro
