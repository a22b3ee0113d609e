/*
 * Runs the portable and the vector form of each block kernel on identical noise and requires the
 * results to agree. Each form is a table of function pointers, so a test calls the same entry in
 * both and compares whole output buffers. Kernels that add to or update a buffer get two copies of
 * the same starting contents. The tests prove agreement between the forms, not that the portable
 * arithmetic is itself correct.
 */
#include "spatial/constants.h"
#include "spatial/block_kernels.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace sivaro::dsp;

namespace {

std::vector<float> noise(std::size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> uniform(-1.0f, 1.0f);
    std::vector<float> values(size);
    for (float& v : values)
        v = uniform(random);
    return values;
}

// The size check comes first so that b is not read past its end. The absolute tolerance of 1e-5
// leaves room for the two forms to round in a different order.
void expectClose(const std::vector<float>& a, const std::vector<float>& b)
{
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        ASSERT_NEAR(a[i], b[i], 1e-5f) << i;
}

// Both forms of every loop on the same inputs: the processor's form must compute what the
// portable one does, including the bins at the ends that it leaves to scalar code.
class BlockKernelsAgree : public testing::Test {
protected:
    // A skip raised in SetUp keeps gtest from running the test body, so the tests can dereference
    // vector without a check.
    void SetUp() override
    {
        vector = vectorBlockKernels();
        if (!vector)
            GTEST_SKIP() << "no vector unit on this processor";
    }

    const BlockKernels& portable = portableBlockKernels();
    const BlockKernels* vector = nullptr;
};

}  // namespace

TEST_F(BlockKernelsAgree, WhenPackingOneOrTwoBlocks)
{
    const auto a = noise(kBlockFrames, 1), b = noise(kBlockFrames, 2);
    // The second block may be null, and both forms must then handle the first one alone.
    for (const float* second : {b.data(), static_cast<const float*>(nullptr)}) {
        std::vector<float> expected(2 * kBlockFrames), actual(2 * kBlockFrames);
        portable.pack(a.data(), second, expected.data());
        vector->pack(a.data(), second, actual.data());
        expectClose(expected, actual);
    }
}

TEST_F(BlockKernelsAgree, WhenSeparatingAndCombiningSpectra)
{
    // Two floats per entry: the transform z has kFftSize entries, and each separated spectrum has
    // kSpectrumBins.
    const auto z = noise(2 * kFftSize, 3);
    std::vector<float> expectedA(2 * kSpectrumBins), expectedB(2 * kSpectrumBins);
    std::vector<float> actualA(2 * kSpectrumBins), actualB(2 * kSpectrumBins);
    portable.separate(z.data(), expectedA.data(), expectedB.data());
    vector->separate(z.data(), actualA.data(), actualB.data());
    expectClose(expectedA, actualA);
    expectClose(expectedB, actualB);

    // Both buffers start at zero, so entries that combine leaves unwritten still compare equal.
    std::vector<float> expectedY(2 * kFftSize, 0.0f), actualY(2 * kFftSize, 0.0f);
    // Both forms combine the portable spectra, so a difference in separate cannot carry over into
    // this comparison.
    portable.combine(expectedA.data(), expectedB.data(), expectedY.data());
    vector->combine(expectedA.data(), expectedB.data(), actualY.data());
    expectClose(expectedY, actualY);
}

TEST_F(BlockKernelsAgree, WhenMultiplyingAndOverlapping)
{
    const auto x = noise(kMultiplyFloats, 4), real = noise(kMultiplyFloats, 5), imag = noise(kMultiplyFloats, 6);
    // Starting the sum from noise, not zero, exposes a form that overwrites where the other adds.
    auto expectedSum = noise(kMultiplyFloats, 7);
    auto actualSum = expectedSum;
    portable.multiplyAccumulate(expectedSum.data(), x.data(), real.data(), imag.data());
    vector->multiplyAccumulate(actualSum.data(), x.data(), real.data(), imag.data());
    expectClose(expectedSum, actualSum);

    const auto time = noise(2 * kFftSize, 8);
    // The tail is read and then replaced for the next block, so each form needs its own copy and
    // the updated tails are compared along with the ears.
    auto expectedTail = noise(2 * kBlockFrames, 9);
    auto actualTail = expectedTail;
    std::vector<float> expectedLeft(kBlockFrames), expectedRight(kBlockFrames);
    std::vector<float> actualLeft(kBlockFrames), actualRight(kBlockFrames);
    portable.overlapToEars(time.data(), expectedTail.data(), expectedLeft.data(), expectedRight.data());
    vector->overlapToEars(time.data(), actualTail.data(), actualLeft.data(), actualRight.data());
    expectClose(expectedLeft, actualLeft);
    expectClose(expectedRight, actualRight);
    expectClose(expectedTail, actualTail);

    const auto in = noise(kBlockFrames, 10);
    // A full block exercises the main loop, 13 leaves a remainder for any power-of-two vector
    // width above one, and 1 is shorter than a vector.
    for (int frames : {kBlockFrames, 13, 1}) {
        // The output keeps its full length whatever the frame count, so with 13 frames a write to
        // entry 13 or beyond shows up as a difference.
        auto expectedOut = noise(kBlockFrames, 11);
        auto actualOut = expectedOut;
        portable.scaleAccumulate(expectedOut.data(), in.data(), 0.7f, frames);
        vector->scaleAccumulate(actualOut.data(), in.data(), 0.7f, frames);
        expectClose(expectedOut, actualOut);

        // Starting one sample in keeps a preceding sample inside the buffer and shifts the
        // pointer's alignment. The counts become kBlockFrames - 1, 12 and 0, so an empty run is
        // covered too. The outputs still hold the scaled sums from the step above.
        portable.interpolateAccumulate(expectedOut.data(), in.data() + 1, 0.3f, 0.7f, frames - 1);
        vector->interpolateAccumulate(actualOut.data(), in.data() + 1, 0.3f, 0.7f, frames - 1);
        expectClose(expectedOut, actualOut);
    }

    // Mixes 24 rows of kThirdOrderChannels floats, one weight per row, into a single row.
    const auto weights = noise(24, 12), rows = noise(24 * kThirdOrderChannels, 13);
    std::vector<float> expectedMix(kThirdOrderChannels), actualMix(kThirdOrderChannels);
    portable.mixRows(weights.data(), rows.data(), 24, expectedMix.data());
    vector->mixRows(weights.data(), rows.data(), 24, actualMix.data());
    expectClose(expectedMix, actualMix);
}
