/*
 * Runs SVRenderer with its calls spread over several threads. The first test sends ten seconds of
 * a computed signal from a writer thread through the ring to a render thread, while the main
 * thread reads the tap and sets parameters, then checks the output frame by frame once the threads
 * are joined. The second reconfigures the renderer again and again while another thread renders.
 */
#include "Bridge/SVRenderer.h"
#include "Platform/OfflineOutput.h"

#include "AllocationGuard.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

using sivaro::SVRenderer;

namespace {

constexpr double kRate = 48000.0;
constexpr int kLatency = 320;
constexpr int kFade = 256;

// The value depends on nothing but the frame index, so the writer and the final checks compute the
// same signal without sharing a buffer.
float leftSignal(int64_t i)
{
    return 0.5f * float(std::sin(double(i) * 0.0731));
}

float rightSignal(int64_t i)
{
    return 0.4f * float(std::cos(double(i) * 0.0117));
}

}  // namespace

TEST(SVRendererThreads, OutputIsTheWrittenAudioDelayedByTheChain)
{
    constexpr int64_t kFrames = 10 * int64_t(kRate);
    constexpr int64_t kOutputFrames = kFrames + kLatency;

    SVRenderer renderer;
    ASSERT_TRUE(renderer.configure(kRate));
    renderer.setPaused(false);
    sivaro::OfflineOutput output;
    output.attach(renderer.makeSourceNode(), kRate);
    ASSERT_TRUE(output.start());

    std::atomic<bool> writerDone{false};
    std::thread writer([&] {
        // Uneven blocks, and whatever fits when the ring is nearly full.
        const int blockSizes[] = {300, 4096, 17, 2500, 1024, 777};
        std::vector<float> left(4096);
        std::vector<float> right(4096);
        int64_t next = 0;
        for (size_t b = 0; next < kFrames; ++b) {
            const int64_t block = std::min<int64_t>(blockSizes[b % std::size(blockSizes)], kFrames - next);
            for (int64_t i = 0; i < block; ++i) {
                left[size_t(i)] = leftSignal(next + i);
                right[size_t(i)] = rightSignal(next + i);
            }
            int64_t done = 0;
            while (done < block) {
                // write may take part of a block, so the pointers and the remaining count move on
                // by what it accepted.
                done += renderer.write(left.data() + done, right.data() + done, block - done);
                if (done < block)
                    std::this_thread::yield();
            }
            next += block;
        }
        writerDone.store(true);
    });

    // The last quantum may overshoot the target, by less than the largest quantum of 4096. Here
    // the render loop ends at 481107 frames for a target of 480320.
    std::vector<float> outLeft(size_t(kOutputFrames) + 4096);
    std::vector<float> outRight(outLeft.size());
    int64_t allocations = 0;
    std::thread render([&] {
        const sivaro::test::AllocationGuard guard;
        const int quanta[] = {1024, 2500, 37, 480, 4096};
        int64_t rendered = 0;
        for (size_t q = 0; rendered < kOutputFrames; ++q) {
            const int quantum = quanta[q % std::size(quanta)];
            // A device never waits; the test does, so that the writer's pace cannot cause gaps.
            while (!writerDone.load() && renderer.writtenFrames() - renderer.playedFrames() < quantum)
                std::this_thread::yield();
            output.pull(outLeft.data() + rendered, outRight.data() + rendered, quantum);
            rendered += quantum;
        }
        allocations = guard.allocations();
    });

    // Meanwhile the main thread reads the tap and sets parameters, as the views do.
    std::vector<float> latest(2048);
    // Volume 1 and mode 0 leave the sound as it is. Other values would exercise the setters too,
    // but break the comparison with the written signal.
    while (!writerDone.load()) {
        renderer.readLatest(latest.data(), int64_t(latest.size()));
        renderer.setVolume(1.0f);
        renderer.setMode(0);
        std::this_thread::yield();
    }
    writer.join();
    // The joins come before the checks because the output vectors and allocations are plain data
    // written by the render thread.
    render.join();

    for (int64_t n = 0; n < kLatency; ++n)
        ASSERT_EQ(outLeft[size_t(n)], 0.0f) << n;
    // The fade-in is left out of the comparison, so the first frame checked is 576, which must
    // match written frame 256.
    for (int64_t n = kLatency + kFade; n < kOutputFrames; ++n) {
        ASSERT_NEAR(outLeft[size_t(n)], leftSignal(n - kLatency), 1e-4f) << n;
        ASSERT_NEAR(outRight[size_t(n)], rightSignal(n - kLatency), 1e-4f) << n;
    }
    if (sivaro::test::AllocationGuard::available()) {
        EXPECT_EQ(allocations, 0) << "the render thread allocated";
    }
}

TEST(SVRendererThreads, ConfigureNeverOverlapsARenderCall)
{
    SVRenderer renderer;
    ASSERT_TRUE(renderer.configure(kRate));
    renderer.setPaused(false);
    std::atomic<bool> stop{false};
    std::thread render([&] {
        std::vector<float> left(1024);
        std::vector<float> right(1024);
        while (!stop.load()) {
            // A failed assertion below ends this thread's lambda alone; the main thread still
            // finishes its loop and joins.
            renderer.render(left.data(), right.data(), 1024);
            for (size_t i = 0; i < left.size(); ++i)
                ASSERT_TRUE(std::isfinite(left[i]) && std::abs(left[i]) <= 1.0f);
        }
    });
    const std::vector<float> block(512, 0.3f);
    for (int i = 0; i < 200; ++i) {
        (void)renderer.write(block.data(), block.data(), 512);
        // The rate changes on each pass, starting with 96000 for i = 0, so no call repeats the
        // rate already set.
        EXPECT_TRUE(renderer.configure(i % 2 ? 44100.0 : 96000.0));
    }
    stop.store(true);
    render.join();
}
