#include "spatial/rotator.h"

#include "spatial/constants.h"

#include <algorithm>
#include <numbers>

namespace sivaro::dsp {

namespace {

constexpr float kHoldRadians = std::numbers::pi_v<float> / 180.0f;
constexpr int kSweepFrames = 32;

// The rotation as a matrix over the field's (Y, Z, X) components. World and field axes
// relate by x = -Y, y = Z, z = -X; the world matrix is conjugated into field axes.
struct FieldMatrix {
    float m[3][3];

    explicit FieldMatrix(const Quaternion& q)
    {
        const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
        const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
        const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
        const float world[3][3] = {{1 - 2 * (yy + zz), 2 * (xy - wz), 2 * (xz + wy)},
                                   {2 * (xy + wz), 1 - 2 * (xx + zz), 2 * (yz - wx)},
                                   {2 * (xz - wy), 2 * (yz + wx), 1 - 2 * (xx + yy)}};
        // Field component i is sign[i] times world axis i: Y = -x, Z = y, X = -z.
        constexpr float sign[3] = {-1.0f, 1.0f, -1.0f};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                m[i][j] = sign[i] * world[i][j] * sign[j];
    }

    void apply(const float* in, float* out, int begin, int count) const
    {
        const float* inY = in + kBlockFrames;
        const float* inZ = in + 2 * kBlockFrames;
        const float* inX = in + 3 * kBlockFrames;
        float* outY = out + kBlockFrames;
        float* outZ = out + 2 * kBlockFrames;
        float* outX = out + 3 * kBlockFrames;
        for (int i = begin; i < begin + count; ++i) {
            const float y = inY[i], z = inZ[i], x = inX[i];
            outY[i] = m[0][0] * y + m[0][1] * z + m[0][2] * x;
            outZ[i] = m[1][0] * y + m[1][1] * z + m[1][2] * x;
            outX[i] = m[2][0] * y + m[2][1] * z + m[2][2] * x;
        }
    }
};

}  // namespace

bool Rotator::process(const Quaternion& target, const float* in, float* out)
{
    const Quaternion identity;
    if (angleBetween(identity, m_current) < kHoldRadians && angleBetween(identity, target) < kHoldRadians)
        return false;

    std::copy_n(in, kBlockFrames, out);
    if (angleBetween(m_current, target) < kHoldRadians) {
        FieldMatrix(m_current).apply(in, out, 0, kBlockFrames);
        return true;
    }
    for (int i = 0; i < kBlockFrames; i += kSweepFrames) {
        const float t = static_cast<float>(i + kSweepFrames) / kBlockFrames;
        FieldMatrix(slerp(m_current, target, t)).apply(in, out, i, kSweepFrames);
    }
    m_current = target;
    return true;
}

}  // namespace sivaro::dsp
