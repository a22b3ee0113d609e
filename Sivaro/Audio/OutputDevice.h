#pragma once

#include "Audio/AudioOutputRoute.h"
#include "Platform/PipeWireCore.h"

#include <QObject>

#include <memory>
#include <optional>

namespace sivaro {

// Follows the default output device of the PipeWire session: its sample rate, whether
// headphones are connected, and changes of either the device or its active output route
// (headphones plugged into the jack), which it reports as the player's route. Sivaro's own effect sink is never the output device:
// while the session's default names it, the previous real sink stays the device.
//
// Threads: main thread only; change handling runs one event-loop turn after PipeWire
// announced the change.
class OutputDevice final : public QObject, public AudioOutputRoute {
    Q_OBJECT

public:
    explicit OutputDevice(std::shared_ptr<PipeWireCore> core = PipeWireCore::shared(), QObject* parent = nullptr);

    [[nodiscard]] std::optional<double> sampleRate() const override;
    [[nodiscard]] bool headphonesConnected() const override;
    // Makes sure the PipeWire connection is up.
    std::optional<QString> activate() override;

    // The global id of the default sink node; none without one.
    [[nodiscard]] std::optional<uint32_t> defaultID() const;
    // The node whose output route is being followed.
    [[nodiscard]] std::optional<uint32_t> watched() const { return m_watched; }
    void rewatch();

    // The node's running rate, else the forced clock rate, else the session's clock rate: a
    // sink that is idle announces no format at all.
    [[nodiscard]] static std::optional<double> nominalRate(const PipeWireGraph& graph, const PipeWireNode& node);

    [[nodiscard]] const PipeWireCore& core() const { return *m_core; }

signals:
    // The default device became another one (or none).
    void defaultDeviceChanged();

private:
    [[nodiscard]] QString defaultSinkName() const;
    [[nodiscard]] QString outputRouteOf(std::optional<uint32_t> node) const;
    void scheduleCheck();
    void check();

    std::shared_ptr<PipeWireCore> m_core;
    std::optional<uint32_t> m_watched;
    std::optional<uint32_t> m_lastDefault;
    QString m_lastRoute;
    QString m_lastRealSink;
    bool m_checkQueued = false;
};

}  // namespace sivaro
