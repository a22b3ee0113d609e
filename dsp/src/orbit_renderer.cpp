/*
 * Encodes stereo frame by frame into first-order planes while speed, level and elevation glide,
 * then turns and decodes the planes each time kBlockFrames have been gathered. Everything that
 * depends on the rate lives in the state that configure builds; without it, process leaves the
 * output untouched. The parameters sit outside that state and survive both configure and reset.
 * One position indexes the planes being filled and the ear signals being played, so a call may
 * have any length and cut across blocks.
 */
#include "orbit_renderer.h"

#include "spatial/aligned_buffer.h"
#include "spatial/binaural_decoder.h"
#include "spatial/constants.h"
#include "spatial/hrir_set.h"
#include "spatial/quaternion.h"
#include "spatial/rotator.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>

namespace sivaro::dsp {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
constexpr double kRadiansPerSecondPerRpm = kTwoPi / 60.0;
constexpr double kMinimumGain = 0.199526231496888;  // -14 dB
constexpr double kMaximumGain = 1.99526231496888;   // +6 dB
constexpr double kSmoothingSeconds = 0.02;
constexpr double kAzimuthPullSeconds = 0.1;
constexpr float kFrontWeight = 0.8660254037844386f;  // X of a source straight ahead

float finiteOr(float value, float fallback)
{
    return std::isfinite(value) ? value : fallback;
}

// One step of a one-pole glide; a double converges onto its target and then stays.
void glide(double& current, double target, double coefficient)
{
    current += coefficient * (target - current);
}

}  // namespace

struct OrbitRenderer::State {
    // Both coefficients are per-frame fractions of the remaining distance. At 48000 Hz the 20 ms
    // smoothing spans 960 frames, giving about 0.00104, and covers 63 % of a step in that time.
    explicit State(double sampleRate, const HrirSet& hrirs)
        : rate(sampleRate)
        , smoothing(1.0 - std::exp(-1.0 / (kSmoothingSeconds * sampleRate)))
        , azimuthPull(1.0 - std::exp(-1.0 / (kAzimuthPullSeconds * sampleRate)))
        , decoder(hrirs)
        , encoded(kFirstOrderChannels * kBlockFrames)
        , rotated(kFirstOrderChannels * kBlockFrames)
        , binaural(kStereoChannels * kBlockFrames)
    {
    }

    void renderBlock()
    {
        // The phase is negated because it grows toward the listener's right while the Y plane is
        // positive to the left. One turn serves the whole block, taken from the phase after its
        // last frame.
        const Quaternion turn = Quaternion::aboutVertical(static_cast<float>(-phase));
        const float* field = rotator.process(turn, encoded.data(), rotated.data()) ? rotated.data() : encoded.data();
        decoder.process(field, binaural.data(), binaural.data() + kBlockFrames);
    }

    // Phase, speed, gain and elevation keep their old values here; the pending start makes the
    // next process call overwrite them with its targets. Until then phase() still reports the old
    // angle.
    void clear()
    {
        encoded.clear();
        rotated.clear();
        binaural.clear();
        decoder.reset();
        rotator.setCurrent(Quaternion{});
        position = 0;
        startPending = true;
    }

    const double rate;
    const double smoothing;
    const double azimuthPull;

    double phase = 0.0;
    double velocity = 0.0;
    double gain = 1.0;
    double elevation = 0.0;
    // The encoder's trigonometry, recomputed only while the elevation glides.
    double encodedElevation = 0.0;
    double sinElevation = 0.0;
    double cosElevation = 1.0;

    int position = 0;
    bool startPending = true;

    Rotator rotator;
    BinauralDecoder decoder;
    AlignedBuffer encoded;   // W, Y, Z, X planes of the block being filled
    AlignedBuffer rotated;
    AlignedBuffer binaural;  // left, right planes of the previous block, being played out
};

OrbitRenderer::OrbitRenderer() = default;
OrbitRenderer::~OrbitRenderer() = default;

bool OrbitRenderer::configure(double sampleRate, int blockFrames)
{
    if (blockFrames != kBlockFrames || !isSupportedRate(sampleRate))
        return false;
    // Loading and allocating may throw, which the caller sees as false. The state is replaced only
    // after the new one is complete, so a failed call leaves the previous one in place.
    try {
        const auto hrirs = HrirSet::load(1, static_cast<int>(sampleRate));
        if (!hrirs)
            return false;
        m_state = std::make_unique<State>(sampleRate, *hrirs);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

void OrbitRenderer::setParameters(const OrbitParameters& parameters)
{
    OrbitParameters p = parameters;
    p.rpm = std::clamp(finiteOr(p.rpm, 0.0f), 0.0f, 24.0f);
    p.radius = std::clamp(finiteOr(p.radius, 1.0f), 0.5f, 5.0f);
    p.elevationDeg = std::clamp(finiteOr(p.elevationDeg, 0.0f), -90.0f, 90.0f);
    // Reduces by whole turns instead of clamping, so 270 becomes -90, the same direction.
    p.azimuthDeg = std::remainder(finiteOr(p.azimuthDeg, 0.0f), 360.0f);
    m_parameters = p;
}

void OrbitRenderer::process(const float* input, float* output, int frames)
{
    if (frames <= 0 || !input || !output || !m_state)
        return;
    State& s = *m_state;
    const OrbitParameters& p = m_parameters;
    const double velocity = (p.clockwise ? 1.0 : -1.0) * p.rpm * kRadiansPerSecondPerRpm;
    // At radius 0.5 the quotient 2.0 is cut to about 1.995; at radius 5 it is 0.2, just above the
    // lower limit.
    const double gain = std::clamp(1.0 / p.radius, kMinimumGain, kMaximumGain);
    const double elevation = p.elevationDeg * kRadiansPerDegree;
    const double azimuth = p.azimuthDeg * kRadiansPerDegree;
    const bool resting = p.rpm == 0.0f;

    // The first frames after configure or reset begin at the targets instead of gliding from stale
    // values, and the rotator is set to the same angle.
    if (s.startPending) {
        s.phase = azimuth;
        s.velocity = velocity;
        s.gain = gain;
        s.elevation = elevation;
        s.rotator.setCurrent(Quaternion::aboutVertical(static_cast<float>(-s.phase)));
        s.startPending = false;
    }

    float* w = s.encoded.data();
    float* y = w + kBlockFrames;
    float* z = y + kBlockFrames;
    float* x = z + kBlockFrames;
    const float* left = s.binaural.data();
    const float* right = left + kBlockFrames;
    for (int frame = 0; frame < frames; ++frame) {
        // Read before writing: the buffers may be the same.
        const float inLeft = input[2 * frame];
        const float inRight = input[2 * frame + 1];
        // These samples were decoded from the previous block at the same position, which makes the
        // delay exactly kBlockFrames however the caller divides the frames.
        output[2 * frame] = left[s.position];
        output[2 * frame + 1] = right[s.position];

        glide(s.velocity, velocity, s.smoothing);
        glide(s.gain, gain, s.smoothing);
        glide(s.elevation, elevation, s.smoothing);
        s.phase += s.velocity / s.rate;
        // The remainder picks the shorter way round: from -170 to a target of 170 degrees it
        // yields -20, not 340, so the source crosses behind the listener. The leftover speed fades
        // out at the same time.
        if (resting)
            s.phase += std::remainder(azimuth - s.phase, kTwoPi) * s.azimuthPull;
        // Steps are far below a half turn, so one wrap reduces the phase to -pi..pi.
        if (s.phase > std::numbers::pi)
            s.phase -= kTwoPi;
        else if (s.phase < -std::numbers::pi)
            s.phase += kTwoPi;

        if (s.elevation != s.encodedElevation) {
            s.encodedElevation = s.elevation;
            s.sinElevation = std::sin(s.elevation);
            s.cosElevation = std::cos(s.elevation);
        }
        // The two channels become sources 30 degrees to either side of the front. With left 1,
        // right 0, gain 1 and no elevation, W is 0.5, Y 0.25 and X 0.433, and 0.25 / 0.433 is the
        // tangent of 30 degrees.
        const float omni = static_cast<float>(0.5 * s.gain) * (inLeft + inRight);
        w[s.position] = omni;
        y[s.position] = static_cast<float>(0.25 * s.gain * s.cosElevation) * (inLeft - inRight);
        z[s.position] = omni * static_cast<float>(s.sinElevation);
        x[s.position] = kFrontWeight * omni * static_cast<float>(s.cosElevation);

        // Rendering overwrites the ear signals, so it has to wait until their last frame has been
        // output above.
        if (++s.position == kBlockFrames) {
            s.renderBlock();
            s.position = 0;
        }
    }
}

void OrbitRenderer::reset()
{
    if (m_state)
        m_state->clear();
}

int OrbitRenderer::latencyFrames() const
{
    return kBlockFrames;
}

double OrbitRenderer::phase() const
{
    return m_state ? m_state->phase : 0.0;
}

}  // namespace sivaro::dsp
