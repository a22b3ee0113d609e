#pragma once

#include "Audio/AudioOutputRoute.h"

#include <QString>

#include <optional>

namespace sivaro::test {

// An output route whose rate, headphones and activation failure the test sets, and whose
// change it announces when it likes.
class TestRoute final : public AudioOutputRoute {
public:
    std::optional<double> rate = 44100;
    bool headphones = true;
    std::optional<QString> activationError;

    std::optional<double> sampleRate() const override { return rate; }
    bool headphonesConnected() const override { return headphones; }
    std::optional<QString> activate() override { return activationError; }
    void change() const { notifyChange(); }
};

}  // namespace sivaro::test
