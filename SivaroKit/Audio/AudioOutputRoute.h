#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace sivaro {

// What the player needs of the output device: its rate, whether headphones are on, word of
// changes, and a chance to prepare before playback starts. The application's output-device
// watcher implements it; tests use a route of their own.
class AudioOutputRoute {
public:
    virtual ~AudioOutputRoute() = default;

    // The device's nominal rate in hertz; nothing when unknown.
    [[nodiscard]] virtual std::optional<double> sampleRate() const = 0;
    [[nodiscard]] virtual bool headphonesConnected() const = 0;

    // Called on the main thread after the device or one of its watched properties changed.
    [[nodiscard]] const std::function<void()>& onChange() const { return onChange_; }
    void setOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

    // Prepares the route before the output starts; the error's description when it cannot.
    virtual std::optional<QString> activate() { return std::nullopt; }

protected:
    // For implementations: tells the player, if it listens.
    void notifyChange() const
    {
        if (onChange_)
            onChange_();
    }

private:
    std::function<void()> onChange_;
};

}  // namespace sivaro
