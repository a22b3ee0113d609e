#include "spatial/quaternion.h"

#include <algorithm>
#include <cmath>

namespace sivaro::dsp {

namespace {

float dot(const Quaternion& a, const Quaternion& b)
{
    return a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
}

}  // namespace

Quaternion Quaternion::aboutVertical(float radians)
{
    return {std::cos(0.5f * radians), 0.0f, std::sin(0.5f * radians), 0.0f};
}

float angleBetween(const Quaternion& from, const Quaternion& to)
{
    // The rotation from one to the other is conj(from) * to; its angle comes from atan2,
    // which stays accurate near 0 where acos of the dot product does not. q and -q are the
    // same rotation, hence the magnitude of the real part.
    const float w = from.w * to.w + from.x * to.x + from.y * to.y + from.z * to.z;
    const float x = from.w * to.x - from.x * to.w - from.y * to.z + from.z * to.y;
    const float y = from.w * to.y + from.x * to.z - from.y * to.w - from.z * to.x;
    const float z = from.w * to.z - from.x * to.y + from.y * to.x - from.z * to.w;
    return 2.0f * std::atan2(std::sqrt(x * x + y * y + z * z), std::abs(w));
}

Quaternion slerp(const Quaternion& from, const Quaternion& to, float t)
{
    float cosine = dot(from, to);
    const float sign = cosine < 0.0f ? -1.0f : 1.0f;
    cosine *= sign;

    float fromWeight = 1.0f - t;
    float toWeight = t;
    // Nearly equal rotations: the arc is a straight line within float precision.
    if (cosine < 1.0f - 1e-6f) {
        const float theta = std::acos(cosine);
        const float sine = std::sin(theta);
        fromWeight = std::sin((1.0f - t) * theta) / sine;
        toWeight = std::sin(t * theta) / sine;
    }
    toWeight *= sign;
    Quaternion r{fromWeight * from.w + toWeight * to.w, fromWeight * from.x + toWeight * to.x,
                 fromWeight * from.y + toWeight * to.y, fromWeight * from.z + toWeight * to.z};
    const float norm = std::sqrt(dot(r, r));
    return {r.w / norm, r.x / norm, r.y / norm, r.z / norm};
}

}  // namespace sivaro::dsp
