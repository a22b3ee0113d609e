#pragma once

namespace sivaro::dsp {

// A rotation in world coordinates (x right, y up, -z forward), as a unit quaternion.
struct Quaternion {
    float w = 1.0f;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    // A turn by `radians` about the vertical axis, counter-clockwise seen from above.
    static Quaternion aboutVertical(float radians);

    bool operator==(const Quaternion&) const = default;
};

// The angle in radians of the rotation that takes `from` to `to` (0..pi).
float angleBetween(const Quaternion& from, const Quaternion& to);

// The rotation a fraction `t` of the shortest way from `from` to `to`.
Quaternion slerp(const Quaternion& from, const Quaternion& to, float t);

}  // namespace sivaro::dsp
