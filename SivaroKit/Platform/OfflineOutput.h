#pragma once

#include "Platform/AudioOutput.h"

#include <atomic>
#include <vector>

namespace sivaro {

// An output without a device, for tests and offline rendering: the caller pulls the source
// in chunks of any size, from any one thread, and the output keeps what it rendered.
//
// The lifecycle calls are recorded in order, so a test can check what its subject asked of
// the output; the two device signals can be raised on demand.
class OfflineOutput final : public AudioOutput {
    Q_OBJECT

public:
    enum class Event { attach, prepare, start, pause, stop };

    using AudioOutput::AudioOutput;

    void attach(std::shared_ptr<AudioSource> source, double sampleRate) override;
    bool prepare() override;
    bool start() override;
    void pause() override;
    void stop() override;
    [[nodiscard]] bool isRunning() const override;

    // Renders `frames` into the caller's buffers: the source's frames while running, silence
    // otherwise, as a device that is not pulling would play. Real-time safe.
    void pull(float* left, float* right, int frames);
    // Renders `frames` and appends them to the captured output (allocates: test thread only).
    void pull(int frames);

    [[nodiscard]] const std::vector<float>& capturedLeft() const { return m_left; }
    [[nodiscard]] const std::vector<float>& capturedRight() const { return m_right; }
    [[nodiscard]] const std::vector<Event>& events() const { return m_events; }
    [[nodiscard]] double sampleRate() const { return m_sampleRate; }

    // Raised as a device would, on the calling (main) thread.
    void emitConfigurationChanged();
    void emitDeviceLost();

private:
    std::shared_ptr<AudioSource> m_source;
    double m_sampleRate = 0.0;
    bool m_prepared = false;
    std::atomic<bool> m_running{false};
    std::vector<Event> m_events;
    std::vector<float> m_left;
    std::vector<float> m_right;
};

}  // namespace sivaro
