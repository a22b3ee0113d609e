/*
 * Drives an audio output by hand, with no device or clock: a test attaches a source, pulls blocks
 * itself and reads back the captured samples, the event log and the signals. The source writes
 * consecutive numbers, so a captured sample tells how many frames had been rendered by then.
 */
#include "Platform/OfflineOutput.h"

#include <gtest/gtest.h>

#include <memory>

using sivaro::OfflineOutput;

namespace {

// Numbers every frame it renders, so the captured output shows how it was pulled.
class CountingSource final : public sivaro::AudioSource {
public:
    void render(float* left, float* right, int frames) override
    {
        for (int i = 0; i < frames; ++i, ++m_next) {
            left[i] = float(m_next);
            right[i] = -float(m_next);
        }
    }

private:
    // Starts at 1 so that a rendered frame cannot be mistaken for the 0.0 of silence.
    int m_next = 1;
};

}  // namespace

TEST(OfflineOutput, PullsOnlyWhileRunningInChunksOfAnySize)
{
    OfflineOutput output;
    output.attach(std::make_shared<CountingSource>(), 48000.0);
    output.pull(10);
    ASSERT_TRUE(output.start());
    for (const int chunk : {1024, 2500, 37})
        output.pull(chunk);
    output.pause();
    output.pull(5);

    const auto& left = output.capturedLeft();
    ASSERT_EQ(left.size(), size_t(10 + 1024 + 2500 + 37 + 5));
    EXPECT_EQ(left[9], 0.0f) << "not started: silence";
    EXPECT_EQ(left[10], 1.0f);
    // 1024 + 2500 + 37 = 3561 rendered frames follow the 10 silent ones, so the last of them sits
    // at index 10 + 3560 and holds 3561 if no chunk border lost or repeated a frame.
    EXPECT_EQ(left[10 + 3560], 3561.0f);
    EXPECT_EQ(output.capturedRight()[10 + 3560], -3561.0f);
    EXPECT_EQ(left.back(), 0.0f) << "paused: silence";
    EXPECT_FALSE(output.isRunning());

    using E = OfflineOutput::Event;
    EXPECT_EQ(output.events(), (std::vector<E>{E::attach, E::prepare, E::start, E::pause}));
}

TEST(OfflineOutput, RaisesDeviceSignalsOnDemand)
{
    OfflineOutput output;
    output.attach(std::make_shared<CountingSource>(), 48000.0);
    ASSERT_TRUE(output.start());
    int changes = 0;
    int losses = 0;
    QObject::connect(&output, &OfflineOutput::configurationChanged, [&] { ++changes; });
    QObject::connect(&output, &OfflineOutput::deviceLost, [&] { ++losses; });
    output.emitConfigurationChanged();
    EXPECT_TRUE(output.isRunning());
    output.emitDeviceLost();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(losses, 1);
    EXPECT_FALSE(output.isRunning()) << "a lost device pulls no more";
}
