#pragma once

#include "Audio/OutputDevice.h"
#include "Bridge/SVRenderer.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>
#include <optional>

namespace sivaro {

class EffectPath;
class StreamMover;
class WakeNotifier;

// Applies the signal chain to the sound of every other program: a virtual sink of its own
// takes their streams, its renderer processes them, and a playback stream plays the result on
// the real output device. The user's default device is never changed, and only a user's
// request starts the effect; once on, it rebuilds itself 0.5 s after the last change of the
// default device, of that device's rate, or a wake from sleep.
//
// Threads: everything on the main thread; only the renderer's live block runs on PipeWire's
// real-time thread.
class SystemEffect final : public QObject {
    Q_OBJECT

public:
    struct State {
        enum class Kind {
            off,
            // Kept for the shared status texts; on this platform the path needs no proving
            // step, so a start never stops here.
            waiting,
            active,
            failed,
        };
        Kind kind = Kind::off;
        QString message;  // the failure's message when failed

        static State failed(QString message) { return {Kind::failed, std::move(message)}; }
        bool operator==(const State&) const = default;
    };

    struct Failure {
        QString step;
        int32_t status = 0;
        [[nodiscard]] QString message() const { return step + QStringLiteral(" (") + QString::number(status) + ')'; }
    };

    // `wake` (kept by the caller, or none for logind on the system bus) tells of wake-ups.
    explicit SystemEffect(std::shared_ptr<PipeWireCore> core = PipeWireCore::shared(), WakeNotifier* wake = nullptr,
                          QObject* parent = nullptr);
    ~SystemEffect() override;

    // Tears down, builds, and ends active or failed.
    void start();
    // Releases everything built; leaves the state alone.
    void teardown();
    // What the on and off switches do: start afresh, or stop and show off.
    void switchOn();
    void switchOff();

    [[nodiscard]] const State& state() const { return m_state; }
    void setState(State state);
    [[nodiscard]] int latencyMs() const { return m_latencyMs; }
    [[nodiscard]] SVRenderer& renderer() { return m_renderer; }
    [[nodiscard]] bool restartPending() const { return m_restart.isActive(); }
    void cancelRestart() { m_restart.stop(); }

    // The extra delay of the path: two buffers, the device's safety offset and the 320 frames
    // of the chain's look-ahead, in whole milliseconds (halves away from zero).
    [[nodiscard]] static int latencyMs(int safetyOffset, int bufferFrames, double rate);

signals:
    void stateChanged();
    void latencyMsChanged();
    // After every start(), whatever its outcome.
    void startFinished();

private:
    void build();
    void scheduleRestart();
    void watch(std::optional<uint32_t> device);
    void onWatchedRateMaybeChanged();
    void updateLatency(double rate);

    std::shared_ptr<PipeWireCore> m_core;
    OutputDevice m_output;
    SVRenderer m_renderer;
    std::unique_ptr<EffectPath> m_path;
    std::unique_ptr<StreamMover> m_mover;
    State m_state;
    int m_latencyMs = 0;
    QTimer m_restart;
    std::optional<uint32_t> m_watched;
    double m_builtRate = 0.0;
};

}  // namespace sivaro
