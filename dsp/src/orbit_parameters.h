#pragma once

namespace sivaro::dsp {

// The 8D orbit as the listener sets it. A positive azimuth, and a clockwise turn seen from
// above, move the source toward the listener's right.
struct OrbitParameters {
    float rpm = 6.0f;           // turns per minute, 0..24; 0 holds the source at azimuthDeg
    float radius = 1.0f;        // metres, 0.5..5; the level falls as 1 / radius
    float elevationDeg = 0.0f;  // -90..+90
    float azimuthDeg = 0.0f;    // -180..+180, the resting direction when rpm is 0
    bool clockwise = true;

    bool operator==(const OrbitParameters&) const = default;
};

}  // namespace sivaro::dsp
