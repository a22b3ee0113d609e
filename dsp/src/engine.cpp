/*
 * Runs the audio chain over interleaved stereo in place: equalizer and pre-amp, then a crossfaded
 * mix of a plain, an orbit and a surround path, then reverb, limiter and bypass. Setters only
 * store limited values in atomic words, and process reads them once at the start of a call and
 * turns them into ramps and fade targets. Work goes through fixed-size chunks, with a last stage
 * that runs frame by frame. A successful configure must come first; until then process leaves the
 * buffer as it is.
 */
#include "engine.h"

#include "denormal_guard.h"
#include "orbit_renderer.h"
#include "surround_renderer.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>

namespace sivaro::dsp {

namespace {

// Each word stands alone and publishes no other data, so atomicity is enough and no ordering is
// needed. A process call may therefore see the first stores of a group setter and pick up the rest
// one call later.
constexpr auto kRelaxed = std::memory_order_relaxed;

// The finite test comes first because std::clamp hands a NaN through. Infinity also gives the
// fallback rather than the nearer limit: an infinite radius becomes 1, not 5.
float clampedOr(float value, float low, float high, float fallback)
{
    return std::isfinite(value) ? std::clamp(value, low, high) : fallback;
}

float finiteOrZero(float sample) { return std::isfinite(sample) ? sample : 0.0f; }

// Stops exactly on the target instead of stepping past it: 0.95 toward 1 with a step of 0.1 gives
// 1. The fades rely on this, as they compare value and target for equality to see that they are
// done.
void moveToward(double& value, double target, double step)
{
    value = value < target ? std::min(value + step, target) : std::max(value - step, target);
}

// The surround rooms bring their own reverb: small, medium and the hall.
ReverbPreset surroundRoomPreset(int32_t room)
{
    switch (room) {
    case 0:
        return ReverbPreset::smallSurroundRoom;
    case 2:
        return ReverbPreset::hall;
    default:
        return ReverbPreset::mediumSurroundRoom;
    }
}

} // namespace

// Constructor and destructor are defined here, where the included headers make the renderer types
// complete, as the owning pointers need for deletion.
Engine::Engine() = default;
Engine::~Engine() = default;

bool Engine::configure(double sampleRate, int maxFrames)
{
    // The same rate with no larger block keeps the existing renderers and allocates nothing; only
    // the audio state is cleared.
    if (m_configured && sampleRate == m_sampleRate && maxFrames <= m_maxFrames) {
        clearAudioState();
        m_resetPending = true;
        return true;
    }
    // Dropped before anything is replaced, so a failure below leaves process and reset doing
    // nothing until a later configure succeeds.
    m_configured = false;
    if (maxFrames < 1 || !std::isfinite(sampleRate) || sampleRate < 1000.0)
        return false;

    try {
        auto orbit = std::make_unique<OrbitRenderer>();
        if (!orbit->configure(sampleRate, kBlockFrames))
            return false;
        m_orbit = std::move(orbit);
        auto surround = std::make_unique<SurroundRenderer>();
        if (!surround->configure(sampleRate))
            return false;
        m_surround = std::move(surround);
        m_reverb.configure(sampleRate);
    } catch (const std::bad_alloc&) {
        return false;
    }

    // Gain change per frame, so a full fade from 0 to 1 lasts kCrossfadeSeconds at whatever rate
    // is in use.
    m_rampStep = 1.0 / (kCrossfadeSeconds * sampleRate);
    m_sampleRate = sampleRate;
    m_maxFrames = maxFrames;
    m_equalizer.configure(sampleRate);
    m_limiter.configure(sampleRate);

    // These remember what the equalizer was last given. Starting them at 0 makes readParameters
    // below hand over just the stored gains that differ from flat.
    m_appliedEqGainDb.fill(0.0f);
    m_appliedBassDb = 0.0f;
    m_preGain = m_preGainTarget = 1.0;
    m_eqMix = m_eqMixTarget = 1.0;
    m_rampRemaining = 0;
    m_configured = true;

    clearAudioState();
    m_resetPending = true;

    // The stored settings take effect at once: bands glide from flat over their first 256
    // frames, but the pre-amp and equalizer mix start where they belong.
    readParameters();
    // readParameters has just started a ramp if the stored values differ from the defaults above;
    // jumping to the targets and clearing the counter cancels it.
    m_preGain = m_preGainTarget;
    m_eqMix = m_eqMixTarget;
    m_rampRemaining = 0;
    return true;
}

void Engine::reset()
{
    if (!m_configured)
        return;
    clearAudioState();
    m_resetPending = true;
}

// Empties delays and processor state so that no earlier sound is heard again. It uses both
// renderers without a test, so it may run only once they exist. The mode and bypass gains are left
// alone; callers raise m_resetPending for those.
void Engine::clearAudioState()
{
    m_processedDelay.fill({});
    m_processedIndex = 0;
    m_dryDelay.fill({});
    m_dryIndex = 0;
    m_equalizer.reset();
    m_limiter.reset();
    m_orbit->reset();
    m_surround->reset();
    m_reverb.reset();
}

Engine::Parameters Engine::parameters() const
{
    const Words& w = m_words;
    Parameters p;
    for (std::size_t band = 0; band < p.eqGainDb.size(); ++band)
        p.eqGainDb[band] = w.eqGainDb[band].load(kRelaxed);
    p.preampDb = w.preampDb.load(kRelaxed);
    p.bassDb = w.bassDb.load(kRelaxed);
    p.eqEnabled = w.eqEnabled.load(kRelaxed);
    p.limiterEnabled = w.limiterEnabled.load(kRelaxed);
    p.bypass = w.bypass.load(kRelaxed);
    p.mode = w.mode.load(kRelaxed);
    p.orbit.rpm = w.orbitRpm.load(kRelaxed);
    p.orbit.radius = w.orbitRadius.load(kRelaxed);
    p.orbit.elevationDeg = w.orbitElevationDeg.load(kRelaxed);
    p.orbit.azimuthDeg = w.orbitAzimuthDeg.load(kRelaxed);
    p.orbit.clockwise = w.orbitClockwise.load(kRelaxed);
    p.surround.front = w.surroundFrontDb.load(kRelaxed);
    p.surround.center = w.surroundCenterDb.load(kRelaxed);
    p.surround.surround = w.surroundSideDb.load(kRelaxed);
    p.surround.rear = w.surroundRearDb.load(kRelaxed);
    p.surround.lfe = w.surroundLfeDb.load(kRelaxed);
    p.surround.listenerX = w.listenerX.load(kRelaxed);
    p.surround.listenerY = w.listenerY.load(kRelaxed);
    p.surround.room = w.surroundRoom.load(kRelaxed);
    p.surround.rotate = w.stageRotate.load(kRelaxed);
    p.surround.rotationRpm = w.stageRotationRpm.load(kRelaxed);
    p.surround.clockwise = w.stageRotationClockwise.load(kRelaxed);
    p.reverbPreset = w.reverbPreset.load(kRelaxed);
    return p;
}

// Brings the audio side up to date with the stored words. Equalizer gains are passed on only when
// changed, so an unchanged word does not start new work in every block.
void Engine::readParameters()
{
    const Parameters p = parameters();

    for (std::size_t band = 0; band < Equalizer::kBandCount; ++band) {
        const float word = p.eqGainDb[band];
        // A NaN never equals itself, so it is handed on (and flattened) rather than kept.
        if (word != m_appliedEqGainDb[band]) {
            m_equalizer.setBandGainDb(band, word);
            m_appliedEqGainDb[band] = word;
        }
    }
    if (p.bassDb != m_appliedBassDb) {
        m_equalizer.setBassDb(p.bassDb);
        m_appliedBassDb = p.bassDb;
    }

    // Decibels to a linear factor: -6 dB gives 10^(-0.3), about 0.50.
    const double preGainTarget = std::pow(10.0, static_cast<double>(p.preampDb) / 20.0);
    const double eqMixTarget = p.eqEnabled ? 1.0 : 0.0;
    if (preGainTarget != m_preGainTarget || eqMixTarget != m_eqMixTarget) {
        m_preGainTarget = preGainTarget;
        m_eqMixTarget = eqMixTarget;
        // Both steps start from the values reached so far, so a change in mid-ramp bends the path
        // without a jump. The two share one counter, so a change to either restarts both over the
        // full length.
        m_preGainStep = (preGainTarget - m_preGain) / kGainRampFrames;
        m_eqMixStep = (eqMixTarget - m_eqMix) / kGainRampFrames;
        m_rampRemaining = kGainRampFrames;
    }

    m_limiterActive = p.limiterEnabled;
    m_bypassActive = p.bypass;
    m_modeActive = p.mode;

    if (m_orbit)
        m_orbit->setParameters(p.orbit);
    if (m_surround)
        m_surround->setParameters(p.surround);

    // In surround mode the room decides the reverb and the chosen preset is set aside; it applies
    // again as soon as the mode changes.
    m_reverb.setPreset(p.mode == Mode::surround ? surroundRoomPreset(p.surround.room) : p.reverbPreset);
}

void Engine::stepGainRamps()
{
    if (m_rampRemaining > 0) {
        m_preGain += m_preGainStep;
        m_eqMix += m_eqMixStep;
        // Landing on the targets removes the rounding of the repeated additions. Without it the
        // pre-gain could settle just beside 1.0 and the exact comparisons in process would fail.
        if (--m_rampRemaining == 0) {
            m_preGain = m_preGainTarget;
            m_eqMix = m_eqMixTarget;
        }
    }
}

// The end points are exact, so a settled path passes bit for bit and the silent paths (whose
// weight is 0) cannot leak anything into the mix. Between the renderers the two gains move in
// opposite steps and their sum drifts below 1 by rounding; the plain path stays out then.
void Engine::updateModeWeights()
{
    constexpr double kSumRounding = 1e-9;
    // From plain to orbit, an orbit gain of 0.5 gives s = 0.5 and both weights 0.707, whose
    // squares add up to 1. From orbit to surround, gains of 0.7 and 0.3 keep s at 1, so plain
    // stays 0 and the surround share is 0.3.
    const double sum = m_orbitGain + m_surroundGain;
    const double s = std::min(sum, 1.0);
    // The test keeps 0 / 0 out of the share while both gains are zero.
    m_modeWeights.surroundShare = s > 0.0 ? m_surroundGain / sum : 0.0;
    if (s <= 0.0) {
        m_modeWeights.plain = 1.0;
        m_modeWeights.spatial = 0.0;
    } else if (s >= 1.0 - kSumRounding) {
        m_modeWeights.plain = 0.0;
        m_modeWeights.spatial = 1.0;
    } else {
        m_modeWeights.plain = std::cos(s * std::numbers::pi / 2.0);
        m_modeWeights.spatial = std::sin(s * std::numbers::pi / 2.0);
    }
}

void Engine::updateBypassWeights()
{
    // The same equal-power curve as for the modes: halfway, both weights are 0.707. The ends are
    // set outright because cos(pi / 2) in floating point is not exactly 0, and finishFrame tests
    // for exact zeros.
    const double g = m_bypassGain;
    if (g <= 0.0)
        m_bypassWeights = { 1.0, 0.0 };
    else if (g >= 1.0)
        m_bypassWeights = { 0.0, 1.0 };
    else
        m_bypassWeights = { std::cos(g * std::numbers::pi / 2.0), std::sin(g * std::numbers::pi / 2.0) };
}

void Engine::process(float* interleaved, int frames)
{
    if (frames <= 0 || interleaved == nullptr || !m_configured)
        return;
    // Must stay a named local, so that flushing lasts until the call returns and the caller's mode
    // is then restored.
    const DenormalGuard denormalGuard;

    readParameters();
    const double orbitTarget = m_modeActive == Mode::orbit ? 1.0 : 0.0;
    const double surroundTarget = m_modeActive == Mode::surround ? 1.0 : 0.0;
    const double bypassTarget = m_bypassActive ? 1.0 : 0.0;
    // After configure or reset the gains jump to their targets, so the first block starts in the
    // chosen mode instead of fading in from an old one.
    if (m_resetPending) {
        m_orbitGain = orbitTarget;
        m_surroundGain = surroundTarget;
        m_bypassGain = bypassTarget;
        m_resetPending = false;
    }
    updateModeWeights();
    updateBypassWeights();

    // Flat settled sections with empty state, unity pre-gain and full mix make the processed
    // pair the dry pair bit for bit; skipping the arithmetic then changes nothing but the cost.
    const bool equalizerTransparent = m_equalizer.transparent();
    // Decided once per call, which is enough: parameters are read only above, so no ramp can start
    // within the block.
    const bool transparent = equalizerTransparent && m_rampRemaining == 0 && m_preGain == 1.0 && m_eqMix == 1.0;

    for (int start = 0; start < frames; start += kChunkFrames) {
        const int count = std::min(kChunkFrames, frames - start);
        float* const chunk = interleaved + 2 * start;
        // A NaN or infinity becomes silence here, before it can enter a recursive filter, where it
        // would stay in the state and spoil later samples.
        for (int i = 0; i < count; ++i) {
            const auto index = static_cast<std::size_t>(i);
            m_dryChunk[index] = { finiteOrZero(chunk[2 * i]), finiteOrZero(chunk[2 * i + 1]) };
        }
        m_processedChunk = m_dryChunk;
        if (!transparent) {
            // The sections run one after the other over the chunk, so their state stays in registers.
            if (!equalizerTransparent)
                m_equalizer.processStereo(m_processedChunk[0].data(), count);
            // Per frame, the mix goes from x at 0 to the equalised sample at 1, and the pre-gain
            // scales the result. With x = 0.2, equalised 0.4 and a mix of 0.5 that is 0.3 before
            // the gain. Ramps step once per frame, so both channels get equal gains.
            for (int i = 0; i < count; ++i) {
                stepGainRamps();
                const auto index = static_cast<std::size_t>(i);
                for (std::size_t c = 0; c < 2; ++c) {
                    const double x = m_dryChunk[index][c];
                    const double equalised = m_processedChunk[index][c];
                    m_processedChunk[index][c] = static_cast<float>(m_preGain * (x + m_eqMix * (equalised - x)));
                }
            }
        }
        // Both renderers run in every mode, so a mode change never starts one cold.
        m_orbit->process(m_processedChunk[0].data(), m_orbitChunk[0].data(), count);
        for (int i = 0; i < count; ++i)
            finishFrame(i, chunk + 2 * i, orbitTarget, surroundTarget, bypassTarget);
    }
}

// Delays, reverb, the surround renderer, the mode mix, the limiter and the bypass of one frame.
void Engine::finishFrame(int chunkIndex, float* frame, double orbitTarget, double surroundTarget, double bypassTarget)
{
    const auto index = static_cast<std::size_t>(chunkIndex);
    const Frame& dry = m_dryChunk[index];
    const Frame& processed = m_processedChunk[index];
    const Frame& orbit = m_orbitChunk[index];

    // A ring read before it is overwritten delays by exactly its length: with three slots, inputs
    // a, b, c, d give 0, 0, 0, a. The bypass uses this copy of the untouched input.
    Frame& drySlot = m_dryDelay[static_cast<std::size_t>(m_dryIndex)];
    const Frame delayedDry = drySlot;
    drySlot = dry;
    if (++m_dryIndex == kLatencyFrames)
        m_dryIndex = 0;

    // The second ring works alike with its own length. Its output feeds the plain path and the
    // reverb, while the renderers take the undelayed signal.
    Frame& processedSlot = m_processedDelay[static_cast<std::size_t>(m_processedIndex)];
    const Frame aligned = processedSlot;
    processedSlot = processed;
    if (++m_processedIndex == kProcessedDelayFrames)
        m_processedIndex = 0;

    // Stays silent while the reverb is inactive. It is added outside the mode weights, so its
    // level does not follow a mode fade.
    Frame wet {};
    if (m_reverb.active())
        m_reverb.process(aligned[0], aligned[1], wet[0], wet[1]);

    Frame surround {};
    m_surround->processFrame(processed[0], processed[1], 0.0f, 0.0f, surround[0], surround[1]);

    // Skips the trigonometry once the fade has settled. If orbit has reached 0.4 when surround is
    // chosen, the gains trade places at a constant sum of 0.4, and then surround climbs alone to
    // 1.
    if (m_orbitGain != orbitTarget || m_surroundGain != surroundTarget) {
        moveToward(m_orbitGain, orbitTarget, m_rampStep);
        moveToward(m_surroundGain, surroundTarget, m_rampStep);
        updateModeWeights();
    }
    const ModeWeights& mode = m_modeWeights;
    Frame out;
    for (std::size_t c = 0; c < 2; ++c) {
        double mixed = mode.plain * aligned[c];
        // Skipped rather than multiplied by 0, because 0 times a NaN or infinity is still NaN.
        if (mode.spatial != 0.0)
            mixed += mode.spatial * ((1.0 - mode.surroundShare) * orbit[c] + mode.surroundShare * surround[c]);
        out[c] = static_cast<float>(mixed) + wet[c];
    }

    // Comes after the reverb is added, so it sees the full sum, and it is called for every frame,
    // with the switch passed along as a flag.
    m_limiter.process(out[0], out[1], m_limiterActive);

    if (m_bypassGain != bypassTarget) {
        moveToward(m_bypassGain, bypassTarget, m_rampStep);
        updateBypassWeights();
    }
    const BypassWeights& bypass = m_bypassWeights;
    // The settled cases copy samples without arithmetic, so a full bypass returns the delayed
    // input bit for bit, apart from non-finite samples already zeroed.
    if (bypass.dry == 0.0) {
        frame[0] = out[0];
        frame[1] = out[1];
    } else if (bypass.processed == 0.0) {
        frame[0] = delayedDry[0];
        frame[1] = delayedDry[1];
    } else {
        frame[0] = static_cast<float>(bypass.processed * out[0] + bypass.dry * delayedDry[0]);
        frame[1] = static_cast<float>(bypass.processed * out[1] + bypass.dry * delayedDry[1]);
    }
}

void Engine::setEqGainDb(std::size_t band, float gainDb)
{
    // A band out of range is ignored, which keeps the store inside the array.
    if (band < Equalizer::kBandCount)
        m_words.eqGainDb[band].store(clampedOr(gainDb, -12.0f, 12.0f, 0.0f), kRelaxed);
}

void Engine::setPreampDb(float gainDb) { m_words.preampDb.store(clampedOr(gainDb, -24.0f, 24.0f, 0.0f), kRelaxed); }

void Engine::setBassDb(float gainDb) { m_words.bassDb.store(clampedOr(gainDb, 0.0f, 12.0f, 0.0f), kRelaxed); }

void Engine::setEqEnabled(bool enabled) { m_words.eqEnabled.store(enabled, kRelaxed); }

void Engine::setLimiterEnabled(bool enabled) { m_words.limiterEnabled.store(enabled, kRelaxed); }

void Engine::setBypass(bool bypass) { m_words.bypass.store(bypass, kRelaxed); }

// Switches nothing by itself: the next process call turns the mode into gain targets and fades
// toward them.
void Engine::setMode(Mode mode) { m_words.mode.store(mode, kRelaxed); }

void Engine::setOrbitRpm(float rpm) { m_words.orbitRpm.store(clampedOr(rpm, 0.0f, 24.0f, 0.0f), kRelaxed); }

void Engine::setOrbitRadius(float radius) { m_words.orbitRadius.store(clampedOr(radius, 0.5f, 5.0f, 1.0f), kRelaxed); }

void Engine::setOrbitElevationDeg(float elevationDeg)
{
    m_words.orbitElevationDeg.store(clampedOr(elevationDeg, -90.0f, 90.0f, 0.0f), kRelaxed);
}

void Engine::setOrbitDirection(bool clockwise) { m_words.orbitClockwise.store(clockwise, kRelaxed); }

void Engine::setOrbitAzimuthDeg(float azimuthDeg)
{
    // An angle wraps where the elevation is clamped: 270 becomes -90 and 190 becomes -170, so the
    // stored value lies within -180 to 180.
    m_words.orbitAzimuthDeg.store(std::isfinite(azimuthDeg) ? std::remainder(azimuthDeg, 360.0f) : 0.0f, kRelaxed);
}

void Engine::setSurroundLevels(float frontDb, float centerDb, float surroundDb, float rearDb, float lfeDb)
{
    m_words.surroundFrontDb.store(clampedOr(frontDb, -12.0f, 6.0f, 0.0f), kRelaxed);
    m_words.surroundCenterDb.store(clampedOr(centerDb, -12.0f, 6.0f, 0.0f), kRelaxed);
    m_words.surroundSideDb.store(clampedOr(surroundDb, -12.0f, 6.0f, 0.0f), kRelaxed);
    m_words.surroundRearDb.store(clampedOr(rearDb, -12.0f, 6.0f, 0.0f), kRelaxed);
    m_words.surroundLfeDb.store(clampedOr(lfeDb, -12.0f, 8.0f, 0.0f), kRelaxed);
}

// Out-of-range rooms go to the nearest end, so 7 is stored as 2, the hall.
void Engine::setSurroundRoom(int room) { m_words.surroundRoom.store(std::clamp(room, 0, 2), kRelaxed); }

void Engine::setSurroundListener(float x, float y)
{
    m_words.listenerX.store(clampedOr(x, -1.0f, 1.0f, 0.0f), kRelaxed);
    m_words.listenerY.store(clampedOr(y, -1.0f, 1.0f, 0.0f), kRelaxed);
}

void Engine::setSurroundRotation(bool enabled, float rpm, bool clockwise)
{
    m_words.stageRotate.store(enabled, kRelaxed);
    m_words.stageRotationRpm.store(clampedOr(rpm, 0.0f, 24.0f, 0.0f), kRelaxed);
    m_words.stageRotationClockwise.store(clockwise, kRelaxed);
}

void Engine::setReverbPreset(ReverbPreset preset) { m_words.reverbPreset.store(preset, kRelaxed); }

} // namespace sivaro::dsp
