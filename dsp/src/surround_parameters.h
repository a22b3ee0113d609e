#pragma once

namespace sivaro::dsp {

// The virtual 7.1 stage as the listener sets it; the engine clamps every field.
struct SurroundParameters {
    float front = 0.0f;     // front pair level, dB (-12..+6)
    float center = 0.0f;    // dB (-12..+6)
    float surround = 0.0f;  // side pair level, dB (-12..+6)
    float rear = 0.0f;      // rear pair level, dB (-12..+6)
    float lfe = 0.0f;       // dB (-12..+8)
    float listenerX = 0.0f; // listener offset, positive to the right (-1..+1)
    float listenerY = 0.0f; // listener offset, positive to the rear (-1..+1)
    int room = 1;           // 0 small, 1 medium, 2 hall
    bool rotate = false;    // stage rotation on
    float rotationRpm = 0.0f;
    bool clockwise = true;

    bool operator==(const SurroundParameters&) const = default;
};

}  // namespace sivaro::dsp
