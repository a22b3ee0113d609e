#pragma once

#include "Audio/AudioOutputRoute.h"

// An output device that never changes: 48 kHz, headphones on.
class FixedRoute final : public sivaro::AudioOutputRoute {
public:
    std::optional<double> sampleRate() const override { return 48000; }
    bool headphonesConnected() const override { return true; }
};
