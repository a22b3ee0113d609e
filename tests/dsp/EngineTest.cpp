/*
 * Tests the complete audio engine as a caller uses it: set parameters, configure a rate and
 * largest block, then process interleaved stereo in place. Expected output is built from the same
 * input by a plain delay, by the renderers and reverb run on their own, or by a formula for the
 * fade under test. Many comparisons are bit for bit, so the timing of each path must be exact to
 * the frame. The remaining tests cover parameter limits, bad input, reset and allocation while
 * processing.
 */
#include "engine.h"

#include "AllocationGuard.h"
#include "denormal_guard.h"
#include "orbit_renderer.h"
#include "surround_renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

using sivaro::dsp::DenormalGuard;
using sivaro::dsp::Engine;
using sivaro::dsp::Mode;
using sivaro::dsp::OrbitParameters;
using sivaro::dsp::OrbitRenderer;
using sivaro::dsp::Reverb;
using sivaro::dsp::ReverbPreset;
using sivaro::dsp::SurroundParameters;
using sivaro::dsp::SurroundRenderer;
using sivaro::test::AllocationGuard;

namespace {

// 320 frames in total, of which kBlock accounts for 256 and the limiter's look-ahead for the
// remaining 64; the expected delays below are put together from these two constants.
constexpr int kLatency = Engine::kLatencyFrames;
constexpr int kBlock = sivaro::dsp::kBlockFrames;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Interleaved stereo.
using Signal = std::vector<float>;

int frameCount(const Signal& s) { return static_cast<int>(s.size() / 2); }

// The generator is seeded anew on each call, so equal arguments give the same signal and separate
// runs can be compared sample by sample.
Signal noise(int frames, float amplitude, unsigned seed = 5)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> uniform(-amplitude, amplitude);
    Signal s(static_cast<std::size_t>(2 * frames));
    for (float& x : s)
        x = uniform(random);
    return s;
}

Signal constant(int frames, float left, float right)
{
    Signal s(static_cast<std::size_t>(2 * frames));
    for (int n = 0; n < frames; ++n) {
        s[static_cast<std::size_t>(2 * n)] = left;
        s[static_cast<std::size_t>(2 * n + 1)] = right;
    }
    return s;
}

float sample(const Signal& s, int frame, int channel) { return s[static_cast<std::size_t>(2 * frame + channel)]; }

// Processes in blocks the way an audio callback does; `beforeBlock` may change settings.
Signal run(Engine& engine, Signal signal, int block = kBlock, const std::function<void(int)>& beforeBlock = {})
{
    // `signal` is the function's own copy and is processed in place, so the caller's input stays
    // available for comparison. The last block may be short: 300 frames in blocks of 256 run as
    // 256 and 44.
    for (int start = 0; start < frameCount(signal); start += block) {
        if (beforeBlock)
            beforeBlock(start);
        engine.process(signal.data() + 2 * start, std::min(block, frameCount(signal) - start));
    }
    return signal;
}

// Puts `frames` silent frames in front and drops as many from the end, keeping the length. The
// signal must hold at least that many frames.
Signal delayed(const Signal& s, int frames)
{
    Signal out(s.size(), 0.0f);
    std::copy(s.begin(), s.end() - 2 * frames, out.begin() + 2 * frames);
    return out;
}

// What each renderer makes of the signal on its own, fed one frame at a time as the engine
// feeds it.
Signal orbitAlone(double rate, const Signal& input)
{
    // Stays in scope for the whole render: the result is compared bit for bit with the engine's,
    // and the handling of denormals can change low bits.
    const DenormalGuard guard;
    OrbitRenderer orbit;
    EXPECT_TRUE(orbit.configure(rate, kBlock));
    orbit.setParameters(OrbitParameters {});
    Signal out(input.size());
    for (int n = 0; n < frameCount(input); ++n)
        orbit.process(input.data() + 2 * n, out.data() + 2 * n, 1);
    return out;
}

Signal surroundAlone(double rate, const Signal& input)
{
    const DenormalGuard guard;
    SurroundRenderer surround;
    EXPECT_TRUE(surround.configure(rate));
    surround.setParameters(SurroundParameters {});
    Signal out(input.size());
    for (int n = 0; n < frameCount(input); ++n) {
        surround.processFrame(sample(input, n, 0), sample(input, n, 1), 0.0f, 0.0f,
            out[static_cast<std::size_t>(2 * n)], out[static_cast<std::size_t>(2 * n + 1)]);
    }
    return out;
}

// The reverb's part of the mix: it hears the processed signal aligned with the plain path,
// with `preset` chosen from `fromFrame` on.
Signal reverbAlone(double rate, ReverbPreset preset, const Signal& input, int fromFrame = 0)
{
    const DenormalGuard guard;
    Reverb reverb;
    reverb.configure(rate);
    // The reverb's input is already 256 frames late here, so the 64 frames that callers add bring
    // it to the same 320 as the plain path.
    const Signal aligned = delayed(input, kBlock);
    Signal out(input.size(), 0.0f);
    for (int n = 0; n < frameCount(input); ++n) {
        if (n == fromFrame)
            reverb.setPreset(preset);
        // While the reverb is inactive, `out` keeps the zeros it was created with, so the result
        // can be added to a dry signal throughout.
        if (reverb.active()) {
            reverb.process(sample(aligned, n, 0), sample(aligned, n, 1), out[static_cast<std::size_t>(2 * n)],
                out[static_cast<std::size_t>(2 * n + 1)]);
        }
    }
    return out;
}

// Takes its length from `a`; `b` must be at least as long.
Signal sum(const Signal& a, const Signal& b)
{
    Signal out(a.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        out[i] = a[i] + b[i];
    return out;
}

// Compares values exactly and stops at the first difference, so a shifted signal reports one frame
// instead of thousands. A NaN on either side fails as well. ASSERT leaves only this helper; the
// calling test carries on after it.
void expectIdentical(const Signal& actual, const Signal& expected, const std::string& what)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        ASSERT_EQ(actual[i], expected[i]) << what << ", frame " << i / 2 << " channel " << i % 2;
}

} // namespace

TEST(Engine, UnconfiguredLeavesTheSamplesAsTheyAre)
{
    Engine engine;
    // An amplitude of 2 goes beyond full scale, so any limiting or clamping by an unconfigured
    // engine would show.
    const Signal input = noise(512, 2.0f);
    expectIdentical(run(engine, input), input, "unconfigured");
}

TEST(Engine, ConfigureAcceptsOnlyTheRenderersRatesAndAPositiveBlock)
{
    const struct {
        double rate;
        int maxFrames;
        bool accepted;
    } cases[] = {
        { 44100, 1024, true },
        { 48000, 1, true },
        { 88200, 4096, true },
        { 96000, 1024, true },
        { 22050, 1024, false },
        { 32000, 1024, false },
        { 0, 1024, false },
        { 999, 1024, false },
        { -48000, 1024, false },
        { std::nan(""), 1024, false },
        { INFINITY, 1024, false },
        { 48000, 0, false },
        { 48000, -1, false },
    };
    for (const auto& c : cases) {
        Engine engine;
        EXPECT_EQ(engine.configure(c.rate, c.maxFrames), c.accepted) << c.rate << " / " << c.maxFrames;
        EXPECT_EQ(engine.configured(), c.accepted);
        if (!c.accepted) {
            // A refused engine must hand the samples back at once, without even the latency of a
            // configured one.
            const Signal input = noise(300, 1.0f);
            expectIdentical(run(engine, input), input, "after a refused configure");
        }
    }
}

TEST(Engine, ReconfiguringTheSameRateWithNoLargerBlockKeepsTheRenderers)
{
    const struct {
        double rate;
        int maxFrames;
        bool kept;
    } cases[] = {
        { 48000, 1024, true },
        { 48000, 512, true },
        { 48000, 2048, false },
        { 44100, 1024, false },
    };
    for (const auto& c : cases) {
        Engine engine;
        ASSERT_TRUE(engine.configure(48000, 1024));
        // The addresses are noted before the second configure() so that afterwards they tell
        // whether the renderers are still the same objects. A smaller block keeps them; a larger
        // block or another rate does not.
        const OrbitRenderer* orbit = engine.orbitRenderer();
        const SurroundRenderer* surround = engine.surroundRenderer();
        // Fills the delays and histories with noise, so the silent run after the second
        // configure() would let any remainder be heard.
        run(engine, noise(1000, 0.5f));

        ASSERT_TRUE(engine.configure(c.rate, c.maxFrames));
        EXPECT_EQ(engine.orbitRenderer() == orbit, c.kept) << c.rate << " / " << c.maxFrames;
        EXPECT_EQ(engine.surroundRenderer() == surround, c.kept) << c.rate << " / " << c.maxFrames;
        // Kept or rebuilt, nothing of the earlier signal is heard again.
        const Signal out = run(engine, constant(kLatency, 0.0f, 0.0f));
        expectIdentical(out, constant(kLatency, 0.0f, 0.0f), "after reconfigure");
    }
}

// The earlier valid set-up is not kept as a fallback: after the refusal the input comes back
// undelayed.
TEST(Engine, ARefusedReconfigureLeavesTheEngineUnconfigured)
{
    Engine engine;
    ASSERT_TRUE(engine.configure(48000, 1024));
    EXPECT_FALSE(engine.configure(22050, 1024));
    EXPECT_FALSE(engine.configured());
    const Signal input = noise(300, 1.0f);
    expectIdentical(run(engine, input), input, "after a refused reconfigure");
}

// Every path is delayed by exactly the chain's latency: the plain and bypass paths repeat the
// input 320 frames late; the renderers' own output (with the surround room's reverb) arrives
// 64 frames after they give it.
TEST(Engine, EveryPathIsDelayedByExactly320Frames)
{
    enum class Path { off, orbit, surround, bypass };
    const struct {
        Path path;
        double rate;
        int block;
    } cases[] = {
        { Path::off, 44100, 256 },
        { Path::off, 96000, 100 },
        { Path::orbit, 48000, 256 },
        { Path::orbit, 88200, 1024 },
        { Path::surround, 48000, 256 },
        { Path::surround, 96000, 77 },
        { Path::bypass, 48000, 256 },
        { Path::bypass, 44100, 1000 },
    };
    // 4096 is no multiple of 100, 77 or 1000, so those cases also end on a short block.
    const Signal input = noise(4096, 0.5f);
    for (const auto& c : cases) {
        Engine engine;
        // Mode and bypass are set before configure() and must be in force from the first frame; a
        // crossfade at the start would break the exact comparison. The bypass case runs with the
        // mode off.
        engine.setMode(c.path == Path::orbit ? Mode::orbit : c.path == Path::surround ? Mode::surround : Mode::off);
        engine.setBypass(c.path == Path::bypass);
        // Off, the limiter still delays by its look-ahead but leaves the binaural peaks alone.
        engine.setLimiterEnabled(false);
        ASSERT_TRUE(engine.configure(c.rate, 1024));

        const Signal out = run(engine, input, c.block);
        Signal expected;
        switch (c.path) {
        case Path::off:
        case Path::bypass:
            // With the other settings at their defaults the processed signal has unity gain, so
            // off and bypass share one expectation.
            expected = delayed(input, kLatency);
            break;
        case Path::orbit:
            // The reference has no delay added of its own, so 320 - 256 = 64 frames are all that
            // is missing.
            expected = delayed(orbitAlone(c.rate, input), kLatency - kBlock);
            break;
        case Path::surround:
            // The default surround room brings in its own reverb although no preset was set, so
            // the reference is the sum of both parts.
            expected = delayed(
                sum(surroundAlone(c.rate, input), reverbAlone(c.rate, ReverbPreset::mediumSurroundRoom, input)),
                kLatency - kBlock);
            break;
        }
        expectIdentical(
            out, expected, "path " + std::to_string(static_cast<int>(c.path)) + " at " + std::to_string(c.rate));
    }
}

TEST(Engine, DefaultsRepeatTheInputLateAndLimitOnlyItsPeaks)
{
    // Noise up to 0.8 stays under the limiter's ceiling, while the full-scale samples placed every
    // 997 frames on the left channel exceed it.
    Signal input = noise(9600, 0.8f);
    for (int n = 1000; n < 9000; n += 997)
        input[static_cast<std::size_t>(2 * n)] = 1.0f;
    Engine engine;
    ASSERT_TRUE(engine.configure(48000, 1024));
    const Signal out = run(engine, input);
    const Signal expected = delayed(input, kLatency);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // The ceiling is 10^(-1/20), one decibel below full scale, and it holds for both channels
        // and all frames.
        ASSERT_LE(std::fabs(out[i]), 0.8912509381337456) << i / 2;
        // The first peak enters at frame 1000 and leaves at 1320. The limiter may start to lower
        // its gain one look-ahead earlier, at 1256, so exact equality is required up to there.
        if (i / 2 < 1000 + kLatency - sivaro::dsp::Limiter::kLookAheadFrames) {
            ASSERT_EQ(out[i], expected[i]) << "quiet passages pass untouched, frame " << i / 2;
        }
    }
}

TEST(Engine, BypassFadesAlongTheSineCosineLawAndEndsOnTheExactDrySignal)
{
    const double rate = 48000;
    // 20 ms at 48 kHz are 960 frames.
    const int fadeFrames = static_cast<int>(Engine::kCrossfadeSeconds * rate);
    Engine engine;
    engine.setPreampDb(-6.0f);
    ASSERT_TRUE(engine.configure(rate, 1024));
    const float dry = 0.5f;
    const double processed = 0.5 * std::pow(10.0, -6.0 / 20.0);
    // 640 frames fill the whole chain with the constant, so the coming fade mixes two steady
    // levels: 0.5 dry and about 0.2506 processed.
    run(engine, constant(2 * kLatency, dry, -dry));

    for (bool bypass : { true, false }) {
        engine.setBypass(bypass);
        const Signal out = run(engine, constant(fadeFrames + kBlock, dry, -dry));
        for (int n = 0; n < fadeFrames + kBlock; ++n) {
            // The fade starts with the first frame handed in after setBypass(), not a latency
            // later, and that frame is already 1/960 of the way along.
            const double g = std::min(1.0, (n + 1) / double(fadeFrames));
            const double toDry = bypass ? g : 1.0 - g;
            // The squares of the two weights add up to 1. Both signals have the same shape here,
            // so their amplitudes add and the midpoint rises to 0.7071 * (0.2506 + 0.5), about
            // 0.531, above either end.
            const double expected
                = std::cos(toDry * std::numbers::pi / 2) * processed + std::sin(toDry * std::numbers::pi / 2) * dry;
            ASSERT_NEAR(sample(out, n, 0), expected, 1e-6) << (bypass ? "on" : "off") << ", frame " << n;
            ASSERT_NEAR(sample(out, n, 1), -expected, 1e-6) << (bypass ? "on" : "off") << ", frame " << n;
        }
        if (bypass) {
            // Equality rather than a tolerance: once the fade is over, no trace of the processed
            // signal may remain in the mix.
            EXPECT_EQ(sample(out, fadeFrames, 0), dry) << "bit-exact dry after 20 ms";
            EXPECT_EQ(sample(out, fadeFrames + kBlock - 1, 1), -dry);
        }
        // Frame 479 is the 480th of 960, where both weights are sqrt(0.5).
        EXPECT_NEAR(sample(out, fadeFrames / 2 - 1, 0), std::sqrt(0.5) * (processed + dry), 1e-6)
            << "equal-power midpoint";
    }
}

TEST(Engine, OrbitToSurroundCrossfadesTheRenderersWithoutThePlainPath)
{
    const double rate = 48000;
    const int fadeFrames = static_cast<int>(Engine::kCrossfadeSeconds * rate);
    // A multiple of the block size, so the callback below is called with exactly this frame and
    // the switch happens there.
    const int before = 4 * kBlock;
    const Signal input = noise(before + fadeFrames + kBlock, 0.5f);
    Engine engine;
    engine.setLimiterEnabled(false);
    engine.setMode(Mode::orbit);
    ASSERT_TRUE(engine.configure(rate, 1024));
    const Signal out = run(engine, input, kBlock, [&](int start) {
        if (start == before)
            engine.setMode(Mode::surround);
    });

    const Signal orbit = orbitAlone(rate, input);
    // Rendered from frame 0, not from the switch. The engine's surround renderer must therefore
    // behave as if it had heard the earlier input too, though it was not selected then.
    const Signal surround = surroundAlone(rate, input);
    // The room's reverb, by contrast, starts with the switch and has no memory of the earlier
    // input.
    const Signal wet = reverbAlone(rate, ReverbPreset::mediumSurroundRoom, input, before);
    const int look = kLatency - kBlock;
    // Stops 64 frames early because the output compared lies that far behind frame n.
    for (int n = before; n < frameCount(input) - look; ++n) {
        const double share = std::min(1.0, (n - before + 1) / double(fadeFrames));
        for (int c = 0; c < 2; ++c) {
            // The renderers' shares are linear and add up to 1, unlike the sine and cosine weights
            // of the bypass, and the reverb is added at full level beside them. Halfway, at share
            // 0.5, each renderer contributes half; a dip towards the plain signal would break the
            // sum.
            const double expected
                = (1 - share) * sample(orbit, n, c) + share * sample(surround, n, c) + sample(wet, n, c);
            ASSERT_NEAR(sample(out, n + look, c), expected, 1e-6) << "frame " << n;
        }
    }
}

TEST(Engine, SwitchingTheEqualizerOffGlidesOver256FramesAndKeepsThePreamp)
{
    // Low enough for the limiter: 6 dB of preamp and 12 dB of bass raise 0.05 to about 0.4, well
    // under the ceiling.
    const float dry = 0.05f;
    Engine engine;
    engine.setPreampDb(6.0f);
    engine.setBassDb(12.0f);
    ASSERT_TRUE(engine.configure(48000, 1024));
    // One second of constant input lets the shelf settle, so its last sample is the steady
    // starting level of the glide.
    const Signal settled = run(engine, constant(48000, dry, dry));
    const float equalised = sample(settled, 48000 - 1, 0);
    // The level with the preamp alone, about 0.0998; switching the equalizer off must end here and
    // not at `dry`.
    const float plain = static_cast<float>(std::pow(10.0, 6.0 / 20.0) * dry);
    ASSERT_GT(equalised, 1.5f * plain) << "the bass shelf lifts DC by 12 dB";

    engine.setEqEnabled(false);
    const Signal out = run(engine, constant(kLatency + kBlock + 64, dry, dry));
    // The equalizer sits ahead of the delay, so its glide is heard 320 frames after the switch.
    // Frame 320 + 127 is step 128 of 256, halfway between the two levels.
    EXPECT_NEAR(sample(out, kLatency + kBlock / 2 - 1, 0), 0.5 * (equalised + plain), 1e-4);
    // Step 255 must still differ and step 256 must match exactly, which pins the length of the
    // glide to the frame.
    EXPECT_NE(sample(out, kLatency + kBlock - 2, 0), plain);
    for (int n = kLatency + kBlock - 1; n < frameCount(out); ++n)
        ASSERT_EQ(sample(out, n, 0), plain) << n;
}

TEST(Engine, NonFiniteInputIsSilenceOnEveryPath)
{
    const struct {
        Mode mode;
        bool bypass;
        ReverbPreset reverb;
    } cases[] = {
        { Mode::off, false, ReverbPreset::hall },
        { Mode::orbit, false, ReverbPreset::room },
        { Mode::surround, false, ReverbPreset::none },
        { Mode::surround, true, ReverbPreset::none },
        { Mode::off, true, ReverbPreset::stage },
    };
    for (const auto& c : cases) {
        // `clean` has zeros in exactly the places where `poisoned` gets its bad values. Equal
        // output then proves that a bad sample counts as 0 and leaves nothing behind in later
        // frames.
        Signal clean = noise(3000, 0.5f);
        for (int n = 500; n < 700; ++n)
            clean[static_cast<std::size_t>(2 * n + n % 2)] = 0.0f;
        clean[2 * 900] = clean[2 * 900 + 1] = 0.0f;
        Signal poisoned = clean;
        // n % 2 picks the channel and n % 3 the kind of value, so six frames go through each
        // pairing of channel with NaN, +infinity and -infinity. Frame 900 has both channels bad at
        // once.
        for (int n = 500; n < 700; ++n)
            poisoned[static_cast<std::size_t>(2 * n + n % 2)] = n % 3 == 0 ? kNaN : (n % 3 == 1 ? kInf : -kInf);
        poisoned[2 * 900] = poisoned[2 * 900 + 1] = kNaN;

        const auto render = [&](const Signal& input) {
            Engine engine;
            engine.setMode(c.mode);
            engine.setBypass(c.bypass);
            engine.setReverbPreset(c.reverb);
            // Puts the bass shelf to work as well; a recursive filter that lets in a single NaN
            // would keep it in its state for good.
            engine.setBassDb(6.0f);
            EXPECT_TRUE(engine.configure(48000, 1024));
            return run(engine, input);
        };
        const Signal out = render(poisoned);
        for (float x : out)
            ASSERT_TRUE(std::isfinite(x));
        expectIdentical(out, render(clean), "mode " + std::to_string(static_cast<int>(c.mode)));
    }
}

TEST(Engine, SettersClampAndMapNonFiniteValuesToTheirDefaults)
{
    using P = Engine::Parameters;
    // Angles around the listener wrap, so 270 becomes -90 and -190 becomes 170, while the other
    // numbers clamp to their range and non-finite ones take the default. An unknown band index
    // changes nothing, and an unknown mode is stored as given.
    const struct {
        const char* what;
        std::function<void(Engine&)> set;
        std::function<bool(const P&)> holds;
    } cases[] = {
        { "azimuth 270", [](Engine& e) { e.setOrbitAzimuthDeg(270); },
            [](const P& p) { return p.orbit.azimuthDeg == -90; } },
        { "azimuth -190", [](Engine& e) { e.setOrbitAzimuthDeg(-190); },
            [](const P& p) { return p.orbit.azimuthDeg == 170; } },
        { "azimuth inf", [](Engine& e) { e.setOrbitAzimuthDeg(kInf); },
            [](const P& p) { return p.orbit.azimuthDeg == 0; } },
        { "lfe 10", [](Engine& e) { e.setSurroundLevels(0, 0, 0, 0, 10); },
            [](const P& p) { return p.surround.lfe == 8; } },
        { "levels", [](Engine& e) { e.setSurroundLevels(7, -13, kNaN, 6, -20); },
            [](const P& p) {
                // 7 is cut to 6, -13 is raised to -12, NaN becomes 0, 6 is still allowed and the
                // last level stops at -12. That last one has a higher top than the others: the
                // case above ends at 8.
                return p.surround.front == 6 && p.surround.center == -12 && p.surround.surround == 0
                    && p.surround.rear == 6 && p.surround.lfe == -12;
            } },
        { "bass -3", [](Engine& e) { e.setBassDb(-3); }, [](const P& p) { return p.bassDb == 0; } },
        { "bass 13", [](Engine& e) { e.setBassDb(13); }, [](const P& p) { return p.bassDb == 12; } },
        { "radius NaN", [](Engine& e) { e.setOrbitRadius(kNaN); }, [](const P& p) { return p.orbit.radius == 1; } },
        { "radius 0.1", [](Engine& e) { e.setOrbitRadius(0.1f); }, [](const P& p) { return p.orbit.radius == 0.5f; } },
        { "rpm -5", [](Engine& e) { e.setOrbitRpm(-5); }, [](const P& p) { return p.orbit.rpm == 0; } },
        { "rpm 30", [](Engine& e) { e.setOrbitRpm(30); }, [](const P& p) { return p.orbit.rpm == 24; } },
        { "rpm NaN", [](Engine& e) { e.setOrbitRpm(kNaN); }, [](const P& p) { return p.orbit.rpm == 0; } },
        { "elevation 100", [](Engine& e) { e.setOrbitElevationDeg(100); },
            [](const P& p) { return p.orbit.elevationDeg == 90; } },
        { "preamp 30", [](Engine& e) { e.setPreampDb(30); }, [](const P& p) { return p.preampDb == 24; } },
        { "preamp -inf", [](Engine& e) { e.setPreampDb(-kInf); }, [](const P& p) { return p.preampDb == 0; } },
        { "band 20", [](Engine& e) { e.setEqGainDb(4, 20); }, [](const P& p) { return p.eqGainDb[4] == 12; } },
        { "band NaN", [](Engine& e) { e.setEqGainDb(0, 3), e.setEqGainDb(0, kNaN); },
            [](const P& p) { return p.eqGainDb[0] == 0; } },
        { "band 5", [](Engine& e) { e.setEqGainDb(5, 6); }, [](const P& p) { return p == P {}; } },
        { "room 5", [](Engine& e) { e.setSurroundRoom(5); }, [](const P& p) { return p.surround.room == 2; } },
        { "room -1", [](Engine& e) { e.setSurroundRoom(-1); }, [](const P& p) { return p.surround.room == 0; } },
        { "listener", [](Engine& e) { e.setSurroundListener(kNaN, 3); },
            [](const P& p) { return p.surround.listenerX == 0 && p.surround.listenerY == 1; } },
        { "rotation", [](Engine& e) { e.setSurroundRotation(true, -1, false); },
            [](const P& p) { return p.surround.rotate && p.surround.rotationRpm == 0 && !p.surround.clockwise; } },
        { "rotation 40", [](Engine& e) { e.setSurroundRotation(false, 40, true); },
            [](const P& p) { return !p.surround.rotate && p.surround.rotationRpm == 24 && p.surround.clockwise; } },
        { "mode 7", [](Engine& e) { e.setMode(static_cast<Mode>(7)); },
            [](const P& p) { return p.mode == static_cast<Mode>(7); } },
    };
    for (const auto& c : cases) {
        // A new engine for each case, so the one with band 5 can compare the whole set with the
        // defaults. No configure() is needed: the setters show in parameters() at once.
        Engine engine;
        c.set(engine);
        EXPECT_TRUE(c.holds(engine.parameters())) << c.what;
    }
}

// The setter keeps the unknown value, so it is the rendering that has to fall back to the plain
// delayed path.
TEST(Engine, AModeOutsideTheThreeRendersAsOff)
{
    const Signal input = noise(2048, 0.5f);
    Engine engine;
    engine.setMode(static_cast<Mode>(3));
    ASSERT_TRUE(engine.configure(44100, 1024));
    expectIdentical(run(engine, input), delayed(input, kLatency), "mode 3");
}

TEST(Engine, SurroundRoomChoosesTheReverbWhateverThePresetWord)
{
    // Both the room and the preset are set, and noise() repeats itself, so two renders can differ
    // only through the arguments.
    const auto render = [](int room, ReverbPreset preset) {
        Engine engine;
        engine.setMode(Mode::surround);
        engine.setSurroundRoom(room);
        engine.setReverbPreset(preset);
        EXPECT_TRUE(engine.configure(48000, 1024));
        return run(engine, noise(9600, 0.3f));
    };
    expectIdentical(render(2, ReverbPreset::room), render(2, ReverbPreset::none), "room 2");
    // The counterpart to the line above: with the preset held fixed, a different room must change
    // the output, otherwise equal results would prove nothing.
    EXPECT_NE(render(2, ReverbPreset::room), render(1, ReverbPreset::room));
}

TEST(Engine, ReverbPresetIsHeardInTheOtherModesAndFadesAwayToExactlyThePlainPath)
{
    const Signal input = noise(48000, 0.3f);
    Engine engine;
    engine.setReverbPreset(ReverbPreset::hall);
    ASSERT_TRUE(engine.configure(48000, 1024));
    const Signal wet = run(engine, input);
    EXPECT_NE(wet, delayed(input, kLatency));

    engine.setReverbPreset(ReverbPreset::none);
    // Continues on the same engine without a reset, so the hall's tail is still sounding when its
    // fade begins.
    const Signal fading = run(engine, input);
    // 2400 frames for the fade and 640 for the latency, 3040 together. From there on the samples
    // must be equal, so the reverb has to contribute exactly zero and not just a faint tail.
    const int settled = static_cast<int>(0.05 * 48000) + 2 * kLatency;
    for (int n = settled; n < frameCount(input); ++n)
        ASSERT_EQ(sample(fading, n, 0), sample(input, n - kLatency, 0)) << n;
}

TEST(Engine, ResetSilencesEveryPathAndJumpsTheCrossfades)
{
    Engine engine;
    engine.setReverbPreset(ReverbPreset::hall);
    ASSERT_TRUE(engine.configure(96000, 1024));
    run(engine, noise(9600, 0.5f));
    engine.setMode(Mode::orbit);
    // Called straight after the mode change, so the switch to orbit is completed by the reset and
    // not by a fade.
    engine.reset();
    // Another seed than the noise already played, so leftovers of that signal cannot pass for the
    // expected output.
    const Signal input = noise(4096, 0.5f, 9);
    engine.setReverbPreset(ReverbPreset::none);
    // A tenth of a second of silence lets the reverb fade out after its preset is cleared; the
    // second reset() then has to return the orbit renderer to the state of a new one.
    run(engine, constant(96000 / 10, 0.0f, 0.0f));
    engine.reset();
    expectIdentical(run(engine, input), delayed(orbitAlone(96000, input), kLatency - kBlock), "orbit after reset");
}

TEST(Engine, ProcessAllocatesNothingInAnyModeAfterConfigure)
{
    if (!AllocationGuard::available())
        GTEST_SKIP() << "the sanitizer runtime owns the allocator";
    for (double rate : { 44100.0, 96000.0 }) {
        Engine engine;
        ASSERT_TRUE(engine.configure(rate, 1024));
        Signal buffer = noise(1024, 0.9f);
        // Armed after configure() and after the buffer exists, since both may allocate. From here
        // to the check, the setters, process() and reset() must manage without the heap.
        const AllocationGuard guard;
        int block = 0;
        // The order makes the engine switch between the two renderers in both directions as well
        // as to and from off.
        for (Mode mode : { Mode::off, Mode::orbit, Mode::surround, Mode::orbit, Mode::off }) {
            engine.setMode(mode);
            // `block` runs on across the modes, and the differing divisors below keep the settings
            // from changing in step, so most blocks begin with fades or glides under way. Bypass,
            // for example, is on in blocks 3, 10 and 17.
            for (int i = 0; i < 20; ++i, ++block) {
                engine.setBypass(block % 7 == 3);
                engine.setReverbPreset(static_cast<ReverbPreset>(block % 6));
                engine.setEqGainDb(static_cast<std::size_t>(block % 5), static_cast<float>(block % 13 - 6));
                engine.setBassDb(static_cast<float>(block % 4));
                engine.setEqEnabled(block % 9 != 0);
                engine.setSurroundListener(0.1f * static_cast<float>(block % 11 - 5), 0.3f);
                engine.setSurroundRoom(block % 3);
                engine.setSurroundRotation(block % 2 == 0, 12, true);
                engine.setOrbitRpm(static_cast<float>(block % 25));
                // The buffer is processed in place again and again, so each block's input is the
                // output of the one before.
                engine.process(buffer.data(), 1024);
            }
        }
        engine.reset();
        engine.process(buffer.data(), 1024);
        EXPECT_EQ(guard.allocations(), 0) << rate;
    }
}

TEST(Engine, ConfigureAppliesThePreampAtOnceAndGlidesTheBandsInFromFlat)
{
    const Signal input = noise(2048, 0.3f);
    const double gain = std::pow(10.0, -6.0 / 20.0);

    Engine preamp;
    preamp.setPreampDb(-6.0f);
    ASSERT_TRUE(preamp.configure(48000, 1024));
    const Signal out = run(preamp, input);
    // Starts at the first frame that carries signal: a preamp that glided in would already fail
    // there. The gain is applied in double precision and rounded to float once, as the exact match
    // requires.
    for (int n = kLatency; n < frameCount(input); ++n)
        ASSERT_EQ(sample(out, n, 1), static_cast<float>(gain * sample(input, n - kLatency, 1))) << n;

    // A band's glide from flat shows as a first frame that still equals the input.
    Signal impulse = constant(1024, 0.0f, 0.0f);
    // After silence, the first frame of an impulse's response shows just the gain in force at that
    // moment, with no contribution from earlier samples.
    impulse[0] = 0.5f;
    Engine band;
    band.setEqGainDb(2, 12.0f);
    ASSERT_TRUE(band.configure(48000, 1024));
    const Signal glided = run(band, impulse);
    // That frame leaves after the full latency, at index 320, and must lie within 0.1 per cent of
    // 0.5 even though the band is set to 12 dB.
    EXPECT_NEAR(sample(glided, kLatency, 0), 0.5f, 0.5f * 1e-3) << "one frame into the glide the band is nearly flat";
}
