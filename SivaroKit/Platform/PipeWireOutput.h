#pragma once

#include "Platform/AudioOutput.h"
#include "Platform/EffectSink.h"

#include <QString>

#include <atomic>
#include <memory>

namespace sivaro {

class PipeWireCore;

// The player's output on PipeWire: one playback stream (planar 32-bit float, two channels at
// the attached rate) on the process's one PipeWire connection, whose real-time process
// callback pulls the source for exactly the frames the graph asks for. When the connection is
// lost the stream goes with it and deviceLost() is emitted.
//
// Lifecycle and threads as AudioOutput says; prepare() returns once the stream is connected
// or has failed (bounded by about a second). stop() destroys the stream under the loop's lock,
// which PipeWire completes only after the data thread has left the process callback.
class PipeWireOutput final : public AudioOutput {
    Q_OBJECT

public:
    // The node name of Sivaro's system-wide effect sink: the player never plays into it, or the
    // effect would render the player's audio a second time.
    static constexpr const char* kEffectSinkName = EffectSink::kName;

    // `target` names the sink node to play on; empty (or the effect sink) follows the default.
    explicit PipeWireOutput(QString target = {}, QObject* parent = nullptr);
    ~PipeWireOutput() override;

    void attach(std::shared_ptr<AudioSource> source, double sampleRate) override;
    bool prepare() override;
    bool start() override;
    void pause() override;
    void stop() override;
    [[nodiscard]] bool isRunning() const override;

    // The sink this output asks for, empty for the default.
    [[nodiscard]] QString target() const { return m_target; }

private:
    struct Connection;

    QString m_target;
    std::shared_ptr<AudioSource> m_source;
    double m_sampleRate = 0.0;
    std::shared_ptr<PipeWireCore> m_core;
    std::unique_ptr<Connection> m_connection;
    std::atomic<bool> m_running{false};
};

}  // namespace sivaro
