/*
 * Checks that response sets exist for orders 1 and 3 at four rates, have the expected size, and
 * keep the same loudness at each rate. Length and partition count are read from the set and from a
 * decoder built on it. Loudness is measured by decoding a 1 kHz tone and comparing its level with
 * the one at 48000. The remaining tests cover refused requests and the channels whose sign flips
 * for the right ear.
 */
#include "spatial/binaural_decoder.h"
#include "spatial/constants.h"
#include "spatial/hrir_set.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using namespace sivaro::dsp;

namespace {

struct RateCase {
    int rate;
    int frames;
    int partitions;
};

class HrirSetAtRate : public testing::TestWithParam<RateCase> {};

// RMS of the left ear, after the responses have filled, for a 1 kHz tone from straight ahead.
double frontToneLevel(int rate)
{
    const auto hrirs = HrirSet::load(1, rate);
    EXPECT_TRUE(hrirs);
    BinauralDecoder decoder(*hrirs);
    // Planar, with the second and third channels left at zero, so the source has no sideways or
    // vertical part.
    std::vector<float> field(kFirstOrderChannels * kBlockFrames, 0.0f);
    std::vector<float> left(kBlockFrames), right(kBlockFrames);
    const int blocks = rate / kBlockFrames;  // about a second
    double energy = 0.0;
    int counted = 0;
    for (int b = 0; b < blocks; ++b) {
        for (int i = 0; i < kBlockFrames; ++i) {
            // Time comes from the absolute frame number, so the sine runs on across block edges
            // without a jump in phase.
            const double t = static_cast<double>(b * kBlockFrames + i) / rate;
            const float w = static_cast<float>(0.5 * std::sin(2.0 * std::numbers::pi * 1000.0 * t));
            field[i] = w;                                             // W
            field[3 * kBlockFrames + i] = 0.8660254f * w;              // X: straight ahead
        }
        decoder.process(field.data(), left.data(), right.data());
        // Eight blocks are far more than the two partitions of the longest response, so the
        // build-up stays out of the average.
        if (b >= 8) {
            for (float sample : left)
                energy += static_cast<double>(sample) * sample;
            counted += kBlockFrames;
        }
    }
    return std::sqrt(energy / counted);
}

}  // namespace

TEST_P(HrirSetAtRate, CoversTheMeasuredSpanInWholePartitions)
{
    const RateCase& c = GetParam();
    for (int order : {1, 3}) {
        const auto hrirs = HrirSet::load(order, c.rate);
        ASSERT_TRUE(hrirs);
        // An order n set has (n + 1) squared channels: 4 for order 1 and 16 for order 3.
        EXPECT_EQ(hrirs->channels(), (order + 1) * (order + 1));
        EXPECT_EQ(hrirs->frames(), c.frames);
        EXPECT_EQ(BinauralDecoder(*hrirs).partitions(), c.partitions);
    }
}

TEST_P(HrirSetAtRate, PlaysAToneAtTheLevelOfTheMeasuredRate)
{
    const double reference = frontToneLevel(48000);
    const double level = frontToneLevel(GetParam().rate);
    // Doubling the rate doubles the number of taps, so without rescaling them the tone would come
    // out about 6 dB louder. The limit of 0.2 dB is roughly 2 percent in amplitude.
    EXPECT_NEAR(20.0 * std::log10(level / reference), 0.0, 0.2);
}

INSTANTIATE_TEST_SUITE_P(Rates, HrirSetAtRate,
                         testing::Values(RateCase{44100, 236, 1}, RateCase{48000, 256, 1},
                                         RateCase{88200, 471, 2}, RateCase{96000, 512, 2}),
                         [](const auto& param) { return std::to_string(param.param.rate); });

TEST(HrirSet, RefusesOrdersAndRatesItHasNoResponsesFor)
{
    EXPECT_FALSE(HrirSet::load(2, 48000));
    EXPECT_FALSE(HrirSet::load(1, 32000));
    EXPECT_FALSE(HrirSet::load(3, 0));
}

TEST(HrirSet, InvertsExactlyTheChannelsOfNegativeDegreeForTheRightEar)
{
    std::vector<int> antisymmetric;
    for (int acn = 0; acn < kThirdOrderChannels; ++acn)
        if (HrirSet::isAntisymmetric(acn))
            antisymmetric.push_back(acn);
    // Channel numbers follow n * (n + 1) + m, with m from -n to n. For order 2, m = -2 and -1 give
    // 4 and 5; for order 3 the negative degrees give 9, 10 and 11.
    EXPECT_EQ(antisymmetric, (std::vector<int>{1, 4, 5, 9, 10, 11}));
}
