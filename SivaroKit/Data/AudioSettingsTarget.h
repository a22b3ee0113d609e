#pragma once

namespace sivaro {

struct AudioSettings;

// What sound settings are pushed into: the renderer's parameter setters. Each setter hands its
// value to the audio thread as an atomic word and clamps it there; none blocks. Called on the
// main thread only.
class AudioSettingsTarget {
public:
    virtual ~AudioSettingsTarget() = default;

    virtual void setEqGain(float db, int band) = 0;
    virtual void setPreampDb(float db) = 0;
    virtual void setBassDb(float db) = 0;
    virtual void setEqEnabled(bool enabled) = 0;
    virtual void setLimiterEnabled(bool enabled) = 0;
    // true plays the input untouched.
    virtual void setBypass(bool bypass) = 0;
    // 1 orbit, 2 virtual 7.1, anything else off.
    virtual void setMode(int mode) = 0;
    virtual void setOrbit(float rpm, float radius, float elevation, float azimuth, bool clockwise) = 0;
    virtual void setSurround(float front, float center, float surround, float rear, float lfe, int room) = 0;
    virtual void setSurroundListener(float x, float y) = 0;
    virtual void setSurroundRotation(bool enabled, float rpm, bool clockwise) = 0;
    // 1 room, 2 hall, 3 stage, anything else none.
    virtual void setReverb(int preset) = 0;

    // Pushes the whole value, always all of it and in one fixed order: the target keeps no record
    // of what it was given before, so after every call it plays exactly this value.
    void apply(const AudioSettings& settings);

protected:
    AudioSettingsTarget() = default;
    AudioSettingsTarget(const AudioSettingsTarget&) = default;
    AudioSettingsTarget& operator=(const AudioSettingsTarget&) = default;
};

}  // namespace sivaro
