#pragma once

#include "equalizer.h"
#include "limiter.h"
#include "orbit_parameters.h"
#include "reverb.h"
#include "spatial/constants.h"
#include "surround_parameters.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace sivaro::dsp {

class OrbitRenderer;
class SurroundRenderer;

// Which path the chain renders. Any other value renders as off.
enum class Mode : int32_t {
    off = 0,
    orbit = 1,
    surround = 2,
};

// The whole stereo signal chain: equalizer with bass shelf and pre-amp; then the plain path,
// the orbit renderer and the virtual 7.1 renderer mixed by an equal-power 20 ms crossfade; the
// reverb of the aligned processed signal; the look-ahead limiter; and the A/B bypass that
// crossfades to the untouched input. Every path is delayed by exactly kLatencyFrames, so the
// crossfades always mix time-aligned signals.
//
// Threading: the setters run on any thread (usually the main thread) and only store atomic
// words, which `process` reads once at the start of each block. `process` and `reset` run on
// the audio thread and neither allocate nor lock. `configure` allocates and must never overlap
// `process` or `reset`.
class Engine {
public:
    // The renderers' one block plus the limiter's look-ahead.
    static constexpr int kLatencyFrames = kBlockFrames + Limiter::kLookAheadFrames;
    static constexpr double kCrossfadeSeconds = 0.02;
    static constexpr int kGainRampFrames = 256;

    // The values of the parameter words, as the setters stored them, grouped as the parts
    // take them.
    struct Parameters {
        std::array<float, Equalizer::kBandCount> eqGainDb {};
        float preampDb = 0.0f;
        float bassDb = 0.0f;
        bool eqEnabled = true;
        bool limiterEnabled = true;
        bool bypass = false;
        Mode mode = Mode::off;
        OrbitParameters orbit;
        SurroundParameters surround;
        ReverbPreset reverbPreset = ReverbPreset::none;

        bool operator==(const Parameters&) const = default;
    };

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Prepares the chain for a rate (44100, 48000, 88200 or 96000 Hz) and the largest block
    // the caller will pass. The same rate with no larger block only clears the audio state;
    // anything else rebuilds the renderers, and a failure leaves the engine unconfigured.
    bool configure(double sampleRate, int maxFrames);
    // Clears every delay line, filter, renderer and reverb state; gains jump to their targets.
    void reset();
    // Processes `frames` interleaved stereo pairs in place; does nothing before configure.
    void process(float* interleaved, int frames);

    // Each setter clamps its value and maps a non-finite one to its default.
    void setEqGainDb(std::size_t band, float gainDb);
    void setPreampDb(float gainDb);
    void setBassDb(float gainDb);
    void setEqEnabled(bool enabled);
    void setLimiterEnabled(bool enabled);
    void setBypass(bool bypass);
    void setMode(Mode mode);
    void setOrbitRpm(float rpm);
    void setOrbitRadius(float radius);
    void setOrbitElevationDeg(float elevationDeg);
    void setOrbitDirection(bool clockwise);
    void setOrbitAzimuthDeg(float azimuthDeg);
    void setSurroundLevels(float frontDb, float centerDb, float surroundDb, float rearDb, float lfeDb);
    void setSurroundRoom(int room);
    void setSurroundListener(float x, float y);
    void setSurroundRotation(bool enabled, float rpm, bool clockwise);
    void setReverbPreset(ReverbPreset preset);

    Parameters parameters() const;

    bool configured() const { return m_configured; }
    double sampleRate() const { return m_sampleRate; }
    int maxFrames() const { return m_maxFrames; }
    const OrbitRenderer* orbitRenderer() const { return m_orbit.get(); }
    const SurroundRenderer* surroundRenderer() const { return m_surround.get(); }

private:
    // Written by the setters, read once per block. Each is one lock-free word, so a block
    // sees every word either old or new; a multi-word setter may be seen half applied for one
    // block, which no listener can hear.
    struct Words {
        std::array<std::atomic<float>, Equalizer::kBandCount> eqGainDb {};
        std::atomic<float> preampDb { 0.0f };
        std::atomic<float> bassDb { 0.0f };
        std::atomic<bool> eqEnabled { true };
        std::atomic<bool> limiterEnabled { true };
        std::atomic<bool> bypass { false };
        std::atomic<Mode> mode { Mode::off };
        std::atomic<float> orbitRpm { 6.0f };
        std::atomic<float> orbitRadius { 1.0f };
        std::atomic<float> orbitElevationDeg { 0.0f };
        std::atomic<float> orbitAzimuthDeg { 0.0f };
        std::atomic<bool> orbitClockwise { true };
        std::atomic<float> surroundFrontDb { 0.0f };
        std::atomic<float> surroundCenterDb { 0.0f };
        std::atomic<float> surroundSideDb { 0.0f };
        std::atomic<float> surroundRearDb { 0.0f };
        std::atomic<float> surroundLfeDb { 0.0f };
        std::atomic<int32_t> surroundRoom { 1 };
        std::atomic<float> listenerX { 0.0f };
        std::atomic<float> listenerY { 0.0f };
        std::atomic<bool> stageRotate { false };
        std::atomic<float> stageRotationRpm { 0.0f };
        std::atomic<bool> stageRotationClockwise { true };
        std::atomic<ReverbPreset> reverbPreset { ReverbPreset::none };
    };
    static_assert(std::atomic<float>::is_always_lock_free && std::atomic<Mode>::is_always_lock_free
        && std::atomic<ReverbPreset>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

    using Frame = std::array<float, 2>;

    // The crossfade weights of a gain pair, recomputed only while a fade moves.
    struct ModeWeights {
        double plain = 1.0;
        double spatial = 0.0;
        double surroundShare = 0.0;
    };
    struct BypassWeights {
        double processed = 1.0;
        double dry = 0.0;
    };

    void readParameters();
    void finishFrame(int chunkIndex, float* frame, double orbitTarget, double surroundTarget, double bypassTarget);
    // The per-frame step of the pre-gain and equalizer mix ramps.
    void stepGainRamps();
    void clearAudioState();
    void updateModeWeights();
    void updateBypassWeights();

    Words m_words;

    Equalizer m_equalizer;
    Limiter m_limiter;
    Reverb m_reverb;
    std::unique_ptr<OrbitRenderer> m_orbit;
    std::unique_ptr<SurroundRenderer> m_surround;

    double m_sampleRate = 0.0;
    int m_maxFrames = 0;
    bool m_configured = false;

    std::array<float, Equalizer::kBandCount> m_appliedEqGainDb {};
    float m_appliedBassDb = 0.0f;
    double m_preGain = 1.0;
    double m_preGainTarget = 1.0;
    double m_preGainStep = 0.0;
    double m_eqMix = 1.0;
    double m_eqMixTarget = 1.0;
    double m_eqMixStep = 0.0;
    int m_rampRemaining = 0;
    bool m_limiterActive = true;
    bool m_bypassActive = false;
    Mode m_modeActive = Mode::off;

    // The plain path waits as long as the renderers buffer.
    static constexpr int kProcessedDelayFrames = kBlockFrames;
    std::array<Frame, kProcessedDelayFrames> m_processedDelay {};
    int m_processedIndex = 0;
    std::array<Frame, kLatencyFrames> m_dryDelay {};
    int m_dryIndex = 0;

    // The equalizer and the orbit renderer take a chunk at a time; the rest of the chain goes
    // frame by frame.
    static constexpr int kChunkFrames = kBlockFrames;
    std::array<Frame, kChunkFrames> m_dryChunk {};
    std::array<Frame, kChunkFrames> m_processedChunk {};
    std::array<Frame, kChunkFrames> m_orbitChunk {};

    double m_rampStep = 0.0;
    double m_orbitGain = 0.0;
    double m_surroundGain = 0.0;
    double m_bypassGain = 0.0;
    ModeWeights m_modeWeights;
    BypassWeights m_bypassWeights;
    bool m_resetPending = true;
};

} // namespace sivaro::dsp
