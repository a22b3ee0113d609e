/*
 * Checks the block-based binaural decoder against a plain time-domain convolution, for orders 1
 * and 3 at four sample rates. Each case loads a response set, builds a decoder from it and feeds
 * it seeded noise in blocks of kBlockFrames. The decoder carries history from block to block, so
 * blocks must be passed in time order and a reset must clear what earlier ones left. The reference
 * works in double precision, which keeps its own rounding far below the tolerance.
 */
#include "spatial/binaural_decoder.h"
#include "spatial/constants.h"
#include "spatial/hrir_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

using namespace sivaro::dsp;

namespace {

struct DecoderCase {
    int order;
    int rate;
};

// One generator fills the channels in turn, so they all differ and a mixed-up channel order
// changes the result.
std::vector<std::vector<float>> noise(int channels, int frames, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> uniform(-1.0f, 1.0f);
    std::vector<std::vector<float>> signal(static_cast<std::size_t>(channels), std::vector<float>(static_cast<std::size_t>(frames)));
    for (auto& channel : signal)
        for (float& sample : channel)
            sample = uniform(random);
    return signal;
}

// The two ears by direct convolution in double: the oracle the FFT path must match.
std::vector<std::vector<double>> directDecode(const HrirSet& hrirs, const std::vector<std::vector<float>>& input)
{
    const int frames = static_cast<int>(input.front().size());
    std::vector<std::vector<double>> ears(2, std::vector<double>(static_cast<std::size_t>(frames), 0.0));
    for (int c = 0; c < hrirs.channels(); ++c) {
        const auto h = hrirs.channel(c);
        // Both ears share one response per channel. An antisymmetric channel enters the right ear
        // with its sign flipped, which is how left and right come to differ.
        const double sign = HrirSet::isAntisymmetric(c) ? -1.0 : 1.0;
        for (int n = 0; n < frames; ++n) {
            double y = 0.0;
            // Stopping at k <= n treats everything before the first frame as silence, the state of
            // a newly built decoder.
            for (int k = 0; k < static_cast<int>(h.size()) && k <= n; ++k)
                y += static_cast<double>(h[static_cast<std::size_t>(k)]) * input[static_cast<std::size_t>(c)][static_cast<std::size_t>(n - k)];
            ears[0][static_cast<std::size_t>(n)] += y;
            ears[1][static_cast<std::size_t>(n)] += sign * y;
        }
    }
    return ears;
}

// The frame count must be a multiple of kBlockFrames, because a whole block is copied and written
// at each step.
std::vector<std::vector<float>> decodeInBlocks(BinauralDecoder& decoder, const std::vector<std::vector<float>>& input)
{
    const int channels = static_cast<int>(input.size());
    const int frames = static_cast<int>(input.front().size());
    std::vector<std::vector<float>> ears(2, std::vector<float>(static_cast<std::size_t>(frames)));
    // The block is planar: channel c occupies kBlockFrames consecutive floats from c *
    // kBlockFrames.
    std::vector<float> block(static_cast<std::size_t>(channels * kBlockFrames));
    for (int start = 0; start < frames; start += kBlockFrames) {
        for (int c = 0; c < channels; ++c)
            std::copy_n(input[static_cast<std::size_t>(c)].begin() + start, kBlockFrames,
                        block.begin() + c * kBlockFrames);
        decoder.process(block.data(), ears[0].data() + start, ears[1].data() + start);
    }
    return ears;
}

class BinauralDecoderCase : public testing::TestWithParam<DecoderCase> {};

}  // namespace

TEST_P(BinauralDecoderCase, MatchesADirectConvolutionWithTheSameResponses)
{
    const auto hrirs = HrirSet::load(GetParam().order, GetParam().rate);
    // Stops the test before the result is dereferenced, since load can come back empty.
    ASSERT_TRUE(hrirs);
    BinauralDecoder decoder(*hrirs);
    // Six blocks outlast the longest response, which spans two, so the comparison covers the
    // build-up and the steady part.
    const auto input = noise(hrirs->channels(), 6 * kBlockFrames, 7);

    const auto expected = directDecode(*hrirs, input);
    const auto actual = decodeInBlocks(decoder, input);

    double peak = 0.0, error = 0.0;
    for (int ear = 0; ear < 2; ++ear) {
        for (std::size_t n = 0; n < expected[0].size(); ++n) {
            peak = std::max(peak, std::abs(expected[static_cast<std::size_t>(ear)][n]));
            error = std::max(error, std::abs(expected[static_cast<std::size_t>(ear)][n] - actual[static_cast<std::size_t>(ear)][n]));
        }
    }
    // The tolerance below scales with the peak, so a near-silent reference would make the
    // comparison meaningless.
    ASSERT_GT(peak, 0.1);
    // The largest error at either ear may be one part in 100000 of the peak, which is 100 dB below
    // it.
    EXPECT_LE(error, 1e-5 * peak);
}

TEST_P(BinauralDecoderCase, ForgetsItsHistoryOnReset)
{
    const auto hrirs = HrirSet::load(GetParam().order, GetParam().rate);
    ASSERT_TRUE(hrirs);
    BinauralDecoder used(*hrirs);
    BinauralDecoder fresh(*hrirs);
    // The output is dropped; the call only fills the decoder with history for the reset to clear.
    decodeInBlocks(used, noise(hrirs->channels(), 3 * kBlockFrames, 1));
    used.reset();

    const auto input = noise(hrirs->channels(), 3 * kBlockFrames, 2);
    // Equality is exact, so after a reset the decoder must behave bit for bit like a new one. Any
    // remainder of the first noise would show in the opening blocks.
    EXPECT_EQ(decodeInBlocks(used, input), decodeInBlocks(fresh, input));
}

INSTANTIATE_TEST_SUITE_P(OrdersAndRates, BinauralDecoderCase,
                         testing::Values(DecoderCase{1, 44100}, DecoderCase{1, 48000}, DecoderCase{1, 88200},
                                         DecoderCase{1, 96000}, DecoderCase{3, 44100}, DecoderCase{3, 48000},
                                         DecoderCase{3, 88200}, DecoderCase{3, 96000}),
                         [](const auto& param) {
                             // Builds names such as Order3At48000. They contain only letters and
                             // digits because gtest rejects other punctuation and spaces in
                             // parameter names.
                             return "Order" + std::to_string(param.param.order) + "At" + std::to_string(param.param.rate);
                         });
