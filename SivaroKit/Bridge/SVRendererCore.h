#pragma once

#include "Bridge/FrameRing.h"
#include "Bridge/LiveIOBlock.h"
#include "Bridge/OutputTap.h"

#include "engine.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <span>

namespace sivaro {

// Everything the audio threads touch of one renderer: the engine, the ring of decoded frames,
// the output tap and the fades. SVRenderer, its source node and its live block share it.
//
// Threads: configure() and the parameters on the main thread; the ring's writer side on the
// decoder thread; render() on the output's real-time thread, or processLive() on the live
// effect's real-time thread: one instance serves one of the two, never both, because they
// share the scratch block and the fade. render() and processLive() allocate nothing and take
// no lock. configure() waits until no render call is under way and turns the ones that start
// meanwhile into silence, so a stray callback can never see the engine half rebuilt.
class SVRendererCore {
public:
    static constexpr int kChunkFrames = 1024;
    // Pause, flush and live fades move by one step per sample.
    static constexpr float kFadeStep = 1.0f / 256.0f;

    SVRendererCore() = default;
    SVRendererCore(const SVRendererCore&) = delete;
    SVRendererCore& operator=(const SVRendererCore&) = delete;

    bool configure(double sampleRate);

    void render(float* left, float* right, int64_t frames);
    void processLive(std::span<const LiveInputBuffer> inputs, std::span<const LiveOutputBuffer> outputs);

    dsp::Engine& engine() { return m_engine; }
    FrameRing& ring() { return m_ring; }
    const FrameRing& ring() const { return m_ring; }
    const OutputTap& tap() const { return m_tap; }

    [[nodiscard]] bool paused() const { return m_paused.load(std::memory_order_relaxed); }
    void setPaused(bool paused) { m_paused.store(paused, std::memory_order_relaxed); }
    [[nodiscard]] float volume() const { return m_volume.load(std::memory_order_relaxed); }
    void setVolume(float volume);
    [[nodiscard]] double sampleRate() const { return m_sampleRate.load(std::memory_order_relaxed); }
    [[nodiscard]] bool liveOutput() const { return m_liveOutput.load(std::memory_order_relaxed); }
    void setLiveOutput(bool on) { m_liveOutput.store(on, std::memory_order_relaxed); }
    [[nodiscard]] bool liveSawSignal() const { return m_liveSawSignal.load(std::memory_order_relaxed); }

private:
    // Marks an audio callback as under way for the configure handshake; inactive while a
    // configure is running, and the callback then outputs silence.
    class CallbackScope {
    public:
        explicit CallbackScope(SVRendererCore& core);
        ~CallbackScope();
        CallbackScope(const CallbackScope&) = delete;
        CallbackScope& operator=(const CallbackScope&) = delete;
        [[nodiscard]] bool active() const { return m_active; }

    private:
        SVRendererCore& m_core;
        bool m_active;
    };

    void renderChunk(float* left, float* right, int frames);
    void renderSilentChunk(float* left, float* right, int frames);
    // Fills the scratch block with one chunk of the live input; when the output is to sound,
    // runs the engine and the fade over it in place and returns true.
    bool processLiveChunk(const LiveInputBuffer& input, int offset, int frames, bool run, bool& signal);
    [[nodiscard]] bool engineConfigured() const { return m_configured.load(std::memory_order_relaxed); }
    float nextFade(float target);

    dsp::Engine m_engine;
    FrameRing m_ring;
    OutputTap m_tap;
    std::array<float, kChunkFrames * 2> m_scratch{};
    std::array<float, kChunkFrames> m_tapChunk{};

    std::atomic<bool> m_paused{true};
    std::atomic<float> m_volume{1.0f};
    std::atomic<double> m_sampleRate{48000.0};
    std::atomic<bool> m_configured{false};
    std::atomic<bool> m_liveOutput{false};
    std::atomic<bool> m_liveSawSignal{false};

    std::atomic<bool> m_configuring{false};
    std::atomic<bool> m_inCallback{false};

    // Audio-thread state (reset by configure while no callback runs).
    float m_fade = 0.0f;
    float m_rampedVolume = 1.0f;
    // After a reset the fade-in waits for the new audio: until a frame has been read, and then
    // for the engine's latency, the output is the engine's silence and the fade stays at 0.
    bool m_awaitingAudio = true;
    int m_fadeHoldFrames = 0;
};

}  // namespace sivaro
