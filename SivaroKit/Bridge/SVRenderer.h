#pragma once

#include "Bridge/LiveIOBlock.h"
#include "Data/AudioSettingsTarget.h"
#include "Platform/AudioSource.h"

#include <cstdint>
#include <memory>

namespace sivaro {

class SVRendererCore;

// The door between decoded audio and the speakers: a ring of decoded stereo frames played
// through the signal chain, with pause and flush fades, a ramped volume, a tap of the output
// for the spectrum display, and a live block for the system-wide effect.
//
// Threads: construction, configure(), the parameter setters, pause, volume, live output and
// readLatest() on the main thread; write(), flush(), writtenFrames() and freeFrames() on the
// decoder thread; the source node on the output's real-time thread, or the live block on the
// effect's, never both for one renderer. configure() belongs where the output is stopped and
// the decoder idle; it drops what is buffered, and a render call that overlaps it anyway plays
// silence instead of a half-rebuilt chain.
class SVRenderer final : public AudioSettingsTarget {
public:
    SVRenderer();
    ~SVRenderer() override;
    SVRenderer(const SVRenderer&) = delete;
    SVRenderer& operator=(const SVRenderer&) = delete;

    // Prepares the chain for a rate (44100, 48000, 88200 or 96000 Hz). On any other rate it
    // returns false, records the rate anyway and plays the ring unprocessed.
    bool configure(double sampleRate);

    // What an audio output pulls; it keeps the renderer's core alive.
    [[nodiscard]] std::shared_ptr<AudioSource> makeSourceNode();
    [[nodiscard]] LiveIOBlock makeLiveIOBlock();

    [[nodiscard]] bool liveOutput() const;
    void setLiveOutput(bool on);
    // True once the live block saw a sample that is not 0 since the last configure().
    [[nodiscard]] bool liveSawSignal() const;

    [[nodiscard]] int64_t freeFrames() const;
    // Takes as many of the planar frames as fit and returns their count.
    int64_t write(const float* left, const float* right, int64_t frames);
    // Playback continues from what is written next, after a fade-out of what is buffered;
    // returns the position where the new audio starts.
    int64_t flush();
    [[nodiscard]] int64_t writtenFrames() const;
    [[nodiscard]] int64_t playedFrames() const;

    [[nodiscard]] bool paused() const;
    void setPaused(bool paused);
    [[nodiscard]] float volume() const;
    // Clamped to 0..1; a value that is not finite mutes.
    void setVolume(float volume);
    [[nodiscard]] double sampleRate() const;

    // The newest `count` samples of the output tap (left and right averaged).
    void readLatest(float* dst, int64_t count) const;

    // One render step into planar buffers, as the source node does.
    void render(float* left, float* right, int64_t frames);

    // The chain's parameters; apply() pushes a whole AudioSettings value through them.
    void setEqGain(float db, int band) override;
    void setPreampDb(float db) override;
    void setBassDb(float db) override;
    void setEqEnabled(bool enabled) override;
    void setLimiterEnabled(bool enabled) override;
    void setBypass(bool bypass) override;
    void setMode(int mode) override;
    void setOrbit(float rpm, float radius, float elevation, float azimuth, bool clockwise) override;
    void setSurround(float front, float center, float surround, float rear, float lfe, int room) override;
    void setSurroundListener(float x, float y) override;
    void setSurroundRotation(bool enabled, float rpm, bool clockwise) override;
    void setReverb(int preset) override;

private:
    std::shared_ptr<SVRendererCore> _core;
};

}  // namespace sivaro
