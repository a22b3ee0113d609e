#pragma once

#include "Audio/SystemEffect.h"
#include "Audio/SystemEffectControl.h"

#include <memory>

namespace sivaro {

// The system-wide effect as the application model drives it. Main thread only.
class SystemEffectHandle final : public SystemEffectControl {
public:
    explicit SystemEffectHandle(std::unique_ptr<SystemEffect> effect = std::make_unique<SystemEffect>());

    // The effect itself, for the views and commands that switch it and observe its state.
    [[nodiscard]] SystemEffect& effect() { return *effect_; }

    [[nodiscard]] AudioSettingsTarget& renderer() override { return effect_->renderer(); }
    [[nodiscard]] SystemEffect::State state() const override { return effect_->state(); }
    [[nodiscard]] int latencyMs() const override { return effect_->latencyMs(); }
    void shutDown() override;

private:
    std::unique_ptr<SystemEffect> effect_;
};

}  // namespace sivaro
