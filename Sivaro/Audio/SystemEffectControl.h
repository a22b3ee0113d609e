#pragma once

#include "Audio/SystemEffect.h"
#include "Data/AudioSettingsTarget.h"

namespace sivaro {

// What the application model needs of the system-wide effect: the renderer every sound settings
// change reaches, the state its status line shows, and the teardown at quit. Main thread only.
class SystemEffectControl {
public:
    virtual ~SystemEffectControl() = default;
    SystemEffectControl(const SystemEffectControl&) = delete;
    SystemEffectControl& operator=(const SystemEffectControl&) = delete;

    [[nodiscard]] virtual AudioSettingsTarget& renderer() = 0;
    [[nodiscard]] virtual SystemEffect::State state() const = 0;
    [[nodiscard]] virtual int latencyMs() const = 0;
    // Cancels a pending restart, releases the capture and playback streams and returns the
    // effect to off. Must not wait for anything: it runs while the application quits.
    virtual void shutDown() = 0;

protected:
    SystemEffectControl() = default;
};

}  // namespace sivaro
