#pragma once

#include "spatial/quaternion.h"

namespace sivaro::dsp {

// Rotates a first-order sound field (W, Y, Z, X; ACN, SN3D) block by block toward a target
// rotation. Changes below one degree are held, so a slowly turning target costs nothing for
// most blocks; a larger change is swept across the block in 32-frame steps along the
// shortest arc, so the field never jumps. W does not depend on direction and is copied.
// No allocation anywhere.
class Rotator {
public:
    // Rotates one block of kBlockFrames frames (four planes, one after another) from `in`
    // into `out` toward `target`. Returns false, writing nothing, when both the held and the
    // target rotation are within a degree of none: the caller uses the block as it is.
    bool process(const Quaternion& target, const float* in, float* out);

    // Holds `rotation` at once, without a sweep.
    void setCurrent(const Quaternion& rotation) { m_current = rotation; }
    const Quaternion& current() const { return m_current; }

private:
    Quaternion m_current;
};

}  // namespace sivaro::dsp
