/*
 * Checks how a first-order sound field is turned by a quaternion, block by block. The rotator
 * remembers its current rotation and moves toward the target passed to process, so a test sets the
 * current rotation first when it wants no sweep. The result of process tells whether the output
 * was written; on false the caller's buffer is left alone. Expected values come from the closed
 * form of a turn about the vertical axis, applied to a field whose direction changes with each
 * frame.
 */
#include "spatial/constants.h"
#include "spatial/quaternion.h"
#include "spatial/rotator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using namespace sivaro::dsp;

namespace {

constexpr float kDegree = std::numbers::pi_v<float> / 180.0f;
// The values are the plane numbers within a block, so the order matters for each index computed
// from them.
enum Channel { W, Y, Z, X };

// A block whose frames are distinct directions, so a wrong matrix entry cannot hide.
std::vector<float> field()
{
    std::vector<float> block(kFirstOrderChannels * kBlockFrames);
    for (int i = 0; i < kBlockFrames; ++i) {
        // Each frame places the source 0.1 radians further round, with X as the cosine and Y as
        // the sine of its azimuth.
        const float a = 0.1f * static_cast<float>(i);
        block[W * kBlockFrames + i] = 1.0f;
        block[Y * kBlockFrames + i] = std::sin(a);
        block[Z * kBlockFrames + i] = 0.3f * std::cos(2.0f * a);
        block[X * kBlockFrames + i] = std::cos(a);
    }
    return block;
}

float at(const std::vector<float>& block, Channel c, int frame)
{
    return block[static_cast<std::size_t>(c * kBlockFrames + frame)];
}

// The turn by -phi about the vertical axis moves a source at azimuth a to a - phi.
void expectYawed(const std::vector<float>& in, const std::vector<float>& out, int frame, float phi)
{
    const float x = at(in, X, frame), y = at(in, Y, frame);
    // This is cos(a - phi) expanded. With phi at 90 degrees, a source at x = 0, y = 1 ends at x =
    // 1, y = 0.
    EXPECT_NEAR(at(out, X, frame), x * std::cos(phi) + y * std::sin(phi), 1e-5f) << frame;
    EXPECT_NEAR(at(out, Y, frame), -x * std::sin(phi) + y * std::cos(phi), 1e-5f) << frame;
    EXPECT_NEAR(at(out, Z, frame), at(in, Z, frame), 1e-5f) << frame;
    // W has no direction, so it must pass through bit for bit, while the other channels may carry
    // rounding.
    EXPECT_EQ(at(out, W, frame), at(in, W, frame)) << frame;
}

class RotatorYaw : public testing::TestWithParam<float> {};

}  // namespace

TEST_P(RotatorYaw, TurnsAHeldRotationByItsClosedForm)
{
    const float phi = GetParam() * kDegree;
    const Quaternion turn = Quaternion::aboutVertical(-phi);
    Rotator rotator;
    // Making the current rotation equal to the target leaves nothing to sweep, so one angle holds
    // for the whole block.
    rotator.setCurrent(turn);
    const auto in = field();
    std::vector<float> out(in.size());
    ASSERT_TRUE(rotator.process(turn, in.data(), out.data()));
    // A stride of 17 lands on different positions within the 32-frame steps.
    for (int i = 0; i < kBlockFrames; i += 17)
        expectYawed(in, out, i, phi);
}

INSTANTIATE_TEST_SUITE_P(Angles, RotatorYaw, testing::Values(5.0f, 90.0f, -45.0f, 180.0f, -170.0f));

TEST(Rotator, SweepsToANewTargetInThirtyTwoFrameSteps)
{
    Rotator rotator;
    const float phi = 40.0f * kDegree;
    const auto in = field();
    std::vector<float> out(in.size());
    // A new rotator starts without any turn, so this block sweeps the full 40 degrees.
    ASSERT_TRUE(rotator.process(Quaternion::aboutVertical(-phi), in.data(), out.data()));
    for (int chunk = 0; chunk < kBlockFrames / 32; ++chunk) {
        // The block has eight steps of 5 degrees. The first 32 frames are already at 5, and the
        // last 32 are at 40.
        const float reached = phi * static_cast<float>(chunk + 1) / 8.0f;
        for (int i = chunk * 32; i < chunk * 32 + 32; i += 7)
            expectYawed(in, out, i, reached);
    }
    // The sweep must end on the target, because the next block starts from the rotation stored
    // here.
    EXPECT_LT(angleBetween(rotator.current(), Quaternion::aboutVertical(-phi)), 1e-4f);
}

TEST(Rotator, HoldsChangesBelowADegreeAndLeavesANearlyIdentityFieldAlone)
{
    const auto in = field();
    // The fill value 7 reveals any write to the output when process returns false.
    std::vector<float> out(in.size(), 7.0f);

    Rotator still;
    // Half a degree from no turn at all is treated as no turn: nothing is written, and the caller
    // can keep using its input.
    EXPECT_FALSE(still.process(Quaternion::aboutVertical(0.5f * kDegree), in.data(), out.data()));
    EXPECT_EQ(out, std::vector<float>(in.size(), 7.0f));

    Rotator held;
    const Quaternion current = Quaternion::aboutVertical(-30.0f * kDegree);
    held.setCurrent(current);
    // The target differs by only 0.6 degrees, so the old 30 degrees are kept. The result is still
    // true, because the held turn itself has to be applied.
    ASSERT_TRUE(held.process(Quaternion::aboutVertical(-30.6f * kDegree), in.data(), out.data()));
    EXPECT_EQ(held.current(), current);
    for (int i = 0; i < kBlockFrames; i += 31)
        expectYawed(in, out, i, 30.0f * kDegree);
}

TEST(Rotator, TiltsAFrontSourceUpUnderATurnAboutTheListenersRightAxis)
{
    // A quarter turn about world x (right) takes forward (-z) to up (+y).
    const float half = 0.25f * std::numbers::pi_v<float>;
    // The real part comes first, and a quaternion holds half the angle: 45 degrees here gives a
    // turn of 90.
    const Quaternion tilt{std::cos(half), std::sin(half), 0.0f, 0.0f};
    Rotator rotator;
    rotator.setCurrent(tilt);
    std::vector<float> in(kFirstOrderChannels * kBlockFrames, 0.0f);
    // Only X is filled, which is a source straight ahead. After the turn all of it must appear in
    // Z, the field's upward channel.
    std::fill_n(in.begin() + X * kBlockFrames, kBlockFrames, 1.0f);
    std::vector<float> out(in.size());
    ASSERT_TRUE(rotator.process(tilt, in.data(), out.data()));
    EXPECT_NEAR(at(out, Z, 5), 1.0f, 1e-6f);
    EXPECT_NEAR(at(out, X, 5), 0.0f, 1e-6f);
    EXPECT_NEAR(at(out, Y, 5), 0.0f, 1e-6f);
}
