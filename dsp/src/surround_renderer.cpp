/*
 * Renders stereo plus two extra inputs as eight virtual speakers with wall reflections and a
 * turning stage, mixed down to two ears. processFrame derives the speaker feeds and either buffers
 * them for renderPending or, while a speaker path glides, encodes the frame at once; both routes
 * fill the same third-order field. A full block is rotated, decoded and played out during the next
 * one, which makes the latency one block. configure builds the State, setParameters gives its
 * ramps new targets, and all calls share it without a lock, so they must not overlap.
 */
#include "surround_renderer.h"

#include "biquad.h"
#include "linear_ramp.h"
#include "spatial/aligned_buffer.h"
#include "spatial/binaural_decoder.h"
#include "spatial/block_kernels.h"
#include "spatial/constants.h"
#include "spatial/hrir_set.h"
#include "tap_delay_line.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <numbers>

namespace sivaro::dsp {

namespace {

constexpr int kSpeakers = SurroundRenderer::kSpeakers;
constexpr int kLfe = 7;
constexpr int kLayers = 3;  // direct sound, side-wall image, front/back-wall image
constexpr int kRooms = 3;
constexpr int kSources = kLayers * kSpeakers;  // every speaker heard directly and in two walls
constexpr int kChannels = kThirdOrderChannels;
constexpr int kTrigFrames = 32;
// Far above float's smallest normal number, about 1.2e-38, so decaying recursive states become
// zero before they reach slow denormal arithmetic.
constexpr float kFlushFloor = 1e-25f;
constexpr double kRadiansPerSecondPerRpm = 2.0 * std::numbers::pi / 60.0;

constexpr float kLevelFactor[kSpeakers] = {0.22749999f, 0.42249995f, 0.42249995f, 0.61749995f,
                                           0.61749995f, 0.715f,       0.715f,       0.097500004f};
// In radians: only the last speaker is off the horizontal plane, 10 degrees below it.
constexpr double kElevation[kSpeakers] = {0, 0, 0, 0, 0, 0, 0, -0.1745329};

// The listener stands in a room whose walls are this far from the centre.
constexpr double kWallDistance = 1.2;
constexpr double kListenerSpan = 0.6;
constexpr double kSecondsPerMetre = 0.0015;
constexpr double kMaximumDelaySeconds = 0.003;
constexpr double kSpeakerLineSeconds = 0.065;
constexpr float kMinimumDistanceGain = 0.3548134f;  // -9 dB
constexpr float kMaximumDistanceGain = 2.818383f;   // +9 dB

// Early reflections per room: the delays of the two taps, a per-speaker spread, and weights.
constexpr double kFirstTapSeconds[kRooms] = {0.007, 0.014, 0.021};
constexpr double kSecondTapSeconds[kRooms] = {0.013, 0.025, 0.037};
constexpr double kFirstTapSpread = 0.00071;
constexpr double kSecondTapSpread = 0.00113;
constexpr float kReflectionWeight[kRooms] = {0.16f, 0.185f, 0.21f};
constexpr float kSecondTapWeight = 0.75f;

// The four decorrelators that make the side and rear feeds from the side signal.
struct DecorrelatorDesign {
    // Alternating signs feed the side signal in antiphase to the two speakers of a pair, while the
    // mid goes to both with the same sign.
    float sideSign;
    double preDelaySeconds;
    float allpassMilliseconds;
    float allpassCoefficient;
};
constexpr DecorrelatorDesign kDecorrelators[4] = {
    {0.8f, 0.011, 3.1f, 0.57f},
    {-0.8f, 0.013, 4.7f, -0.61f},
    {0.8f, 0.019, 6.3f, 0.57f},
    {-0.8f, 0.023, 8.1f, -0.61f},
};
constexpr float kMidInSides = 0.9f;
constexpr float kMidInFronts = 0.35f;

constexpr double kLfeCutoffHz = 120.0;
constexpr double kLowShelfHz = 120.0;
constexpr double kLowShelfDb = -4.0;
constexpr double kHighShelfHz = 3000.0;
constexpr double kHighShelfDb = 3.5;

using Coefficients = std::array<float, kChannels>;

// Third-order real spherical harmonics (ACN, SN3D) of a unit direction.
Coefficients sphericalHarmonics(double x, double y, double z)
{
    const double s3 = std::sqrt(3.0), s15 = std::sqrt(15.0);
    const double s58 = std::sqrt(5.0 / 8.0), s38 = std::sqrt(3.0 / 8.0);
    // In ACN order with x forward, y left and z up. Straight ahead (1, 0, 0) gives 1 in channels 0
    // and 3, -0.5 in channel 6 and about 0.866 in channel 8.
    const double values[kChannels] = {
        1.0,
        y,
        z,
        x,
        s3 * x * y,
        s3 * y * z,
        0.5 * (3.0 * z * z - 1.0),
        s3 * x * z,
        0.5 * s3 * (x * x - y * y),
        s58 * y * (3.0 * x * x - y * y),
        s15 * x * y * z,
        s38 * y * (5.0 * z * z - 1.0),
        0.5 * z * (5.0 * z * z - 3.0),
        s38 * x * (5.0 * z * z - 1.0),
        0.5 * s15 * z * (x * x - y * y),
        s58 * x * (x * x - 3.0 * y * y),
    };
    Coefficients result;
    for (int c = 0; c < kChannels; ++c)
        result[static_cast<std::size_t>(c)] = static_cast<float>(values[c]);
    return result;
}

// The point mirrored about the wall on its side of one axis.
double mirrored(double coordinate)
{
    // With walls at 1.2, a coordinate of 0.5 maps to 1.9 and -0.5 to -1.9; exactly 0 counts as the
    // positive side.
    return coordinate >= 0.0 ? 2.0 * kWallDistance - coordinate : -2.0 * kWallDistance - coordinate;
}

float flushed(float value)
{
    return std::abs(value) < kFlushFloor ? 0.0f : value;
}

std::size_t framesIn(double seconds, double rate)
{
    // Truncates to whole frames: 0.065 s at 44100 Hz is 2866.5, giving 2866.
    return static_cast<std::size_t>(seconds * rate);
}

// Rotates one pair of spherical-harmonic planes frame by frame by the angles whose cosines
// and sines are given.
void turn(float* __restrict p, float* __restrict q, const float* __restrict c, const float* __restrict s)
{
    for (int i = 0; i < kBlockFrames; ++i) {
        // Both inputs are read before either plane is overwritten, since the turn is done in
        // place. A positive angle moves the field from x toward y, counter-clockwise seen from
        // above.
        const float fp = p[i], fq = q[i];
        p[i] = c[i] * fp + s[i] * fq;
        q[i] = c[i] * fq - s[i] * fp;
    }
}

// A plain delay followed by a Schroeder allpass, which smears phase but leaves the level of each
// frequency alone. With coefficient 0.57 an impulse leaves as -0.57, then 0.6751 after
// allpassFrames, then 0.3848, and so on.
struct Decorrelator {
    TapDelayLine preDelay;
    TapDelayLine allpass;
    float sideSign = 0.0f;
    std::size_t preDelayFrames = 0;
    std::size_t allpassFrames = 1;
    float coefficient = 0.0f;

    float process(float input)
    {
        // Written before it is read, so a delay of 0 would return the current input and
        // preDelayFrames counts from this frame.
        preDelay.write(input);
        const float x = preDelay.read(preDelayFrames);
        // v[n - D] before v[n] is written: the newest sample is then v[n - 1].
        const float y = allpass.read(allpassFrames - 1) - coefficient * x;
        allpass.write(flushed(x + coefficient * y));
        return y;
    }
};

}  // namespace

// Everything that depends on the sample rate or changes from frame to frame. It is built whole for
// one rate and replaced, not adjusted, when the rate changes.
class SurroundRenderer::State {
public:
    State(double sampleRate, const HrirSet& hrirs)
        : rate(sampleRate)
        , rampFrames(static_cast<int>(0.05 * sampleRate))
        , soundField(kChannels * kBlockFrames)
        , binaural(kStereoChannels * kBlockFrames)
        , feeds(kSpeakers * kBlockFrames)
        , sources(kSources * kBlockFrames)
        , trig(6 * kBlockFrames)
        , decoder(hrirs)
    {
        // Long enough for the latest reflection of the last speaker read a whole block late.
        const std::size_t latestTap = framesIn(kSecondTapSeconds[kRooms - 1] + kSecondTapSpread * kLfe, rate) + 1;
        // renderPending writes a whole run before reading it back, so the oldest frame of a run
        // needs up to a block of extra history. At 48000 Hz the latest tap is 2156 frames and the
        // fixed length 3120, so the block term decides only for blocks above 964 frames.
        for (auto& line : speakerLines)
            line = TapDelayLine(std::max(framesIn(kSpeakerLineSeconds, rate), latestTap + kBlockFrames) + 2);
        for (int i = 0; i < 4; ++i) {
            const DecorrelatorDesign& design = kDecorrelators[i];
            Decorrelator& d = decorrelators[static_cast<std::size_t>(i)];
            const std::size_t preDelayFrames = framesIn(design.preDelaySeconds, rate);
            d.sideSign = design.sideSign;
            d.preDelay = TapDelayLine(preDelayFrames + 2);
            d.preDelayFrames = preDelayFrames;
            // At least one frame, because process reads at allpassFrames - 1 and an unsigned 0
            // would wrap. At 48000 Hz, 3.1 ms becomes 148 frames.
            d.allpassFrames = std::max<std::size_t>(
                static_cast<std::size_t>(static_cast<double>(design.allpassMilliseconds) * rate * 0.001), 1);
            d.allpass = TapDelayLine(d.allpassFrames + 2);
            d.coefficient = design.allpassCoefficient;
        }
        for (int k = 0; k < kSpeakers; ++k) {
            for (int r = 0; r < kRooms; ++r) {
                // Taps depend only on speaker, room and rate, so they are worked out once. In room
                // 1, speaker 2 at 48000 Hz has its first tap at 0.01542 s, or 740.16 frames; the
                // spread keeps the speakers' echoes from coinciding.
                firstTap[k][r] = TapDelayLine::Tap::at(static_cast<float>(rate * (kFirstTapSeconds[r] + kFirstTapSpread * k)));
                secondTap[k][r] = TapDelayLine::Tap::at(static_cast<float>(rate * (kSecondTapSeconds[r] + kSecondTapSpread * k)));
            }
        }
        // Feedback of a one-pole low-pass, about 0.984 at 48000 Hz; processFrame runs two of them
        // in series.
        lfeCoefficient = static_cast<float>(std::exp(-2.0 * std::numbers::pi * kLfeCutoffHz / rate));
        lowShelf.setCoefficients(Biquad::lowShelf(rate, kLowShelfHz, kLowShelfDb));
        highShelf.setCoefficients(Biquad::highShelf(rate, kHighShelfHz, kHighShelfDb));
        for (int m = 0; m < 3; ++m) {
            cosine[m].jump(1.0f);
            sine[m].jump(0.0f);
        }
        roomWeight[0].jump(0.0f);
        roomWeight[1].jump(1.0f);
        roomWeight[2].jump(0.0f);
        // Jumping to the centred position gives every coefficient and distance ramp a defined
        // start for later glides.
        geometry(0.0f, 0.0f, true);
    }

    // Recomputes gain, delay and encoding direction of each speaker and its wall images for a
    // listener offset. With jump the values hold at once; otherwise they glide over rampFrames,
    // and the caller must then recount the path ramps.
    void geometry(float listenerX, float listenerY, bool jump)
    {
        // Listener offsets count right and rear as positive, while the field has x forward and y
        // left, hence the swap and both minus signs.
        const double px = -kListenerSpan * listenerY;
        const double py = -kListenerSpan * listenerX;
        for (int k = 0; k < kSpeakers; ++k) {
            const double azimuth = kAzimuth[k] * std::numbers::pi / 180.0;
            const double sx = std::cos(azimuth) * std::cos(kElevation[k]);
            const double sy = std::sin(azimuth) * std::cos(kElevation[k]);
            const double sz = std::sin(kElevation[k]);
            // Horizontal speakers lie on a circle of radius 1, and offsets within +-1 keep the
            // listener at most about 0.849 from the centre, so the distance cannot reach zero. The
            // closest approach, about 0.151, would give a gain of 6.6 and is clamped to 2.818.
            const double distance = std::hypot(sx - px, sy - py, sz);
            const float gain = std::clamp(static_cast<float>(1.0 / distance), kMinimumDistanceGain, kMaximumDistanceGain);
            const float delay = static_cast<float>(std::clamp(kSecondsPerMetre * distance, 0.0, kMaximumDelaySeconds))
                * static_cast<float>(rate);
            if (jump) {
                distanceGain[k].jump(gain);
                distanceDelay[k].jump(delay);
            } else {
                distanceGain[k].retarget(gain, rampFrames);
                distanceDelay[k].retarget(delay, rampFrames);
            }

            // Layer 1 mirrors the speaker in a side wall and layer 2 in the front or back wall.
            // Images set only the direction a reflection comes from; its delay and level come from
            // the room's taps.
            const double points[kLayers][3] = {{sx, sy, sz}, {sx, mirrored(sy), sz}, {mirrored(sx), sy, sz}};
            for (int j = 0; j < kLayers; ++j) {
                const double dx = points[j][0] - px, dy = points[j][1] - py, dz = points[j][2];
                const double length = std::hypot(dx, dy, dz);
                const Coefficients harmonics = sphericalHarmonics(dx / length, dy / length, dz / length);
                const std::size_t at = coefficientIndex(j, k);
                for (std::size_t c = 0; c < kChannels; ++c) {
                    target[at + c] = harmonics[c];
                    if (jump) {
                        current[at + c] = harmonics[c];
                        step[at + c] = 0.0f;
                    } else {
                        // Measured from the current value rather than the old target, so a change
                        // in mid-glide bends the path without a jump.
                        step[at + c] = (harmonics[c] - current[at + c]) / static_cast<float>(rampFrames);
                    }
                }
            }
        }
        shRampRemaining = jump ? 0 : rampFrames;
    }

    // Empties the audio history and restarts the block. Ramps and the stage angle keep their
    // values, so a glide under way carries on; feeds, sources and trig need no clearing because
    // they are rewritten before they are read.
    void clear()
    {
        soundField.clear();
        binaural.clear();
        decoder.reset();
        for (auto& line : speakerLines)
            line.clear();
        for (auto& d : decorrelators) {
            d.preDelay.clear();
            d.allpass.clear();
        }
        lfeState[0] = lfeState[1] = 0.0f;
        lowShelf.reset();
        highShelf.reset();
        blockPosition = 0;
        pendingStart = 0;
    }

    // Runs the buffered frames through the speaker lines and the encoder, with the levels,
    // delays, rooms and coefficients that held while they were buffered.
    void renderPending()
    {
        // Zero when the previous frame was encoded on its own, so calling this repeatedly during a
        // glide costs nothing.
        const int count = blockPosition - pendingStart;
        if (count <= 0)
            return;
        int rooms[kRooms];
        float roomScale[kRooms];
        const int audibleRooms = audibleRoomsNow(rooms, roomScale);
        for (int k = 0; k < kSpeakers; ++k) {
            TapDelayLine& line = speakerLines[static_cast<std::size_t>(k)];
            const float* feed = feeds.data() + k * kBlockFrames + pendingStart;
            const float gain = level[k].current;
            for (int i = 0; i < count; ++i)
                line.write(feed[i] * gain);
            float* direct = sourceRow(0, k);
            // readRun adds to its destination, which is what lets several rooms sum into one row,
            // so rows start from zero.
            std::fill_n(direct, count, 0.0f);
            line.readRun(TapDelayLine::Tap::at(distanceDelay[k].current), distanceGain[k].current, count, direct);
            // The LFE rows of both wall layers stay unwritten and hold old data, so the encoder
            // loop below has to leave them out.
            if (k == kLfe)
                continue;
            float* first = sourceRow(1, k);
            float* second = sourceRow(2, k);
            std::fill_n(first, count, 0.0f);
            std::fill_n(second, count, 0.0f);
            for (int i = 0; i < audibleRooms; ++i) {
                const int r = rooms[i];
                line.readRun(firstTap[k][r], roomScale[i], count, first);
                line.readRun(secondTap[k][r], kSecondTapWeight * roomScale[i], count, second);
            }
        }

        const auto scaleAccumulate = blockKernels().scaleAccumulate;
        for (int c = 0; c < kChannels; ++c) {
            float* out = soundField.data() + c * kBlockFrames + pendingStart;
            std::fill_n(out, count, 0.0f);
            for (int j = 0; j < kLayers; ++j) {
                // The LFE has no reflections, so its wall images are always silent.
                for (int k = 0; k < (j == 0 ? kSpeakers : kLfe); ++k) {
                    const float weight = current[coefficientIndex(j, k) + static_cast<std::size_t>(c)];
                    // Horizontal speakers leave the height-dependent harmonics exactly 0.
                    if (weight != 0.0f)
                        scaleAccumulate(out, sourceRow(j, k), weight, count);
                }
            }
        }
        // Moved only after the encoder is done, because sourceRow offsets its rows by
        // pendingStart.
        pendingStart = blockPosition;
    }

    float* sourceRow(int layer, int speaker)
    {
        return sources.data() + (layer * kSpeakers + speaker) * kBlockFrames + pendingStart;
    }

    // The rooms being heard (one, or two while they crossfade) and their reflection weights.
    int audibleRoomsNow(int* rooms, float* scales) const
    {
        // A room change in mid-fade can leave all three weights above zero, so the callers' arrays
        // hold kRooms entries. A half-faded medium room scales its reflections by 0.185 * 0.5 =
        // 0.0925.
        int audible = 0;
        for (int r = 0; r < kRooms; ++r) {
            const float weight = roomWeight[r].current;
            if (weight > 0.0f) {
                rooms[audible] = r;
                scales[audible++] = kReflectionWeight[r] * weight;
            }
        }
        return audible;
    }

    // Frames until the last of the speaker-path ramps lands; recounted whenever one moves.
    void countPathRamps()
    {
        // A ramp added to the speaker path must be counted here and advanced in processFrame;
        // otherwise frames would go back to being buffered while it was still short of its target.
        int longest = 0;
        for (int k = 0; k < kSpeakers; ++k)
            longest = std::max({longest, level[k].remaining, distanceGain[k].remaining, distanceDelay[k].remaining});
        for (const auto& weight : roomWeight)
            longest = std::max(longest, weight.remaining);
        pathRampRemaining = longest;
    }

    // Turns the block's field about the vertical axis, frame by frame.
    void rotateBlock()
    {
        float* f = soundField.data();
        const float* t = trig.data();
        auto plane = [f](int acn) { return f + acn * kBlockFrames; };
        auto angle = [t](int index) { return t + index * kBlockFrames; };
        // Planes pair up as degrees -m and +m of one order, and each pair turns by m times the
        // stage angle. Channels 0, 2, 6 and 12 have degree 0, do not change with a turn about the
        // vertical, and are left out.
        turn(plane(1), plane(3), angle(0), angle(1));
        turn(plane(5), plane(7), angle(0), angle(1));
        turn(plane(11), plane(13), angle(0), angle(1));
        turn(plane(4), plane(8), angle(2), angle(3));
        turn(plane(10), plane(14), angle(2), angle(3));
        turn(plane(9), plane(15), angle(4), angle(5));
    }

    const double rate;
    // In radians, wrapped to -pi..pi whenever the trigonometric ramps get new targets.
    double stagePhase = 0.0;
    bool stageHoming = true;
    const int rampFrames;

    AlignedBuffer soundField;  // 16 planes of the block being filled
    AlignedBuffer binaural;    // left, right planes of the previous block, being played out
    // While nothing glides, frames only keep their eight speaker feeds; the run of them
    // (frames pendingStart..blockPosition) goes through the speaker lines, their reflections
    // and the encoder together when something is about to change or the block is full.
    // That is the same arithmetic, in an order that vectorises.
    AlignedBuffer feeds;
    AlignedBuffer sources;  // per frame of the run, each speaker heard directly and in two walls
    int pathRampRemaining = 0;  // frames until every level, gain, delay and room ramp has landed
    AlignedBuffer trig;        // cos a, sin a, cos 2a, sin 2a, cos 3a, sin 3a per frame
    BinauralDecoder decoder;
    int blockPosition = 0;
    int pendingStart = 0;

    // The spherical-harmonic coefficients of every source, flat so that a glide step and a
    // frame's encoding are single vectorisable loops.
    static std::size_t coefficientIndex(int layer, int speaker)
    {
        return static_cast<std::size_t>((layer * kSpeakers + speaker) * kChannels);
    }
    std::array<float, kSources * kChannels> current{};
    std::array<float, kSources * kChannels> target{};
    // Added to current once per frame while shRampRemaining is above zero.
    std::array<float, kSources * kChannels> step{};
    int shRampRemaining = 0;

    std::array<Decorrelator, 4> decorrelators;
    std::array<TapDelayLine, kSpeakers> speakerLines;
    TapDelayLine::Tap firstTap[kSpeakers][kRooms] = {};
    TapDelayLine::Tap secondTap[kSpeakers][kRooms] = {};

    float lfeCoefficient = 0.0f;
    float lfeState[2] = {0.0f, 0.0f};
    Biquad lowShelf;
    Biquad highShelf;

    LinearRamp level[kSpeakers];
    LinearRamp distanceGain[kSpeakers];
    LinearRamp distanceDelay[kSpeakers];
    LinearRamp roomWeight[kRooms];
    LinearRamp angularVelocity;
    LinearRamp cosine[3];  // cos a, cos 2a, cos 3a of the stage angle
    LinearRamp sine[3];
    int trigCounter = 0;
};

SurroundRenderer::SurroundRenderer() = default;
SurroundRenderer::~SurroundRenderer() = default;

bool SurroundRenderer::configure(double sampleRate)
{
    if (!isSupportedRate(sampleRate))
        return false;
    try {
        const auto hrirs = HrirSet::load(3, static_cast<int>(sampleRate));
        if (!hrirs)
            return false;
        // The old state is replaced only once the new one is complete, so an unsupported rate, a
        // failed load or an exception leaves the renderer running as before.
        m_state = std::make_unique<State>(sampleRate, *hrirs);
    } catch (const std::exception&) {
        return false;
    }
    // Makes the setParameters call below apply every stored value, with levels and room weights
    // jumping since the new state has no earlier sound to glide from.
    m_parametersApplied = false;
    setParameters(m_parameters);
    return true;
}

void SurroundRenderer::setParameters(const SurroundParameters& parameters)
{
    SurroundParameters p = parameters;
    // The room picks arrays of reflections: never index outside them.
    p.room = std::clamp(p.room, 0, kRooms - 1);
    // Before the first successful configure the values are only remembered; configure applies
    // them.
    if (!m_state) {
        m_parameters = p;
        return;
    }
    State& s = *m_state;
    // A reference, not a copy: m_parameters may be overwritten only after the last comparison with
    // old.
    const SurroundParameters& old = m_parameters;

    const bool levelsChanged = p.front != old.front || p.center != old.center || p.surround != old.surround
        || p.rear != old.rear || p.lfe != old.lfe;
    // Unchanged levels are left alone, so repeated calls do not restart a ramp that is already on
    // its way.
    if (!m_parametersApplied || levelsChanged) {
        const float db[kSpeakers] = {p.center, p.front, p.front, p.surround, p.surround, p.rear, p.rear, p.lfe};
        for (int k = 0; k < kSpeakers; ++k) {
            // Decibels to amplitude, times the speaker's fixed share: +6 dB on the centre gives
            // 1.995 * 0.2275, about 0.454.
            const float linear = static_cast<float>(std::pow(10.0, db[k] / 20.0)) * kLevelFactor[k];
            if (m_parametersApplied)
                s.level[k].retarget(linear, s.rampFrames);
            else
                s.level[k].jump(linear);
        }
    }
    if (!m_parametersApplied || p.listenerX != old.listenerX || p.listenerY != old.listenerY)
        s.geometry(p.listenerX, p.listenerY, false);
    if (!m_parametersApplied || p.room != old.room) {
        for (int r = 0; r < kRooms; ++r) {
            const float weight = r == p.room ? 1.0f : 0.0f;
            if (m_parametersApplied)
                s.roomWeight[r].retarget(weight, s.rampFrames);
            else
                s.roomWeight[r].jump(weight);
        }
    }
    const double omega = p.rotate ? p.rotationRpm * kRadiansPerSecondPerRpm : 0.0;
    // Positive angles run counter-clockwise, so clockwise is negative: 10 rpm is about -1.047
    // radians per second. Ramping the speed lets the stage start, stop and reverse smoothly.
    s.angularVelocity.retarget(static_cast<float>(p.clockwise ? -omega : omega), s.rampFrames);
    s.stageHoming = !p.rotate;

    // Has to follow every retarget above, or processFrame would buffer frames while a ramp was
    // still pending.
    s.countPathRamps();
    m_parameters = p;
    m_parametersApplied = true;
}

void SurroundRenderer::processFrame(float inL, float inR, float in3, float in4, float& outL, float& outR)
{
    if (!m_state) {
        outL = inL;
        outR = inR;
        return;
    }
    State& s = *m_state;
    float* field = s.soundField.data();
    const float* binaural = s.binaural.data();
    // Reads the previous block's result before anything below can decode a new one over it. The
    // shelves keep separate histories for channel 0 and 1.
    outL = s.highShelf.process(s.lowShelf.process(binaural[s.blockPosition], 0), 0);
    outR = s.highShelf.process(s.lowShelf.process(binaural[kBlockFrames + s.blockPosition], 1), 1);

    const float mid = (inL + inR) * 0.5f;
    const float side = (inL - inR) * 0.5f;
    float feeds[kSpeakers];
    feeds[0] = mid;
    // A left-only input of 1 gives mid and side 0.5: the centre gets 0.5, the front left 0.825 and
    // the front right -0.175. The decorrelators then receive 0.85 for the left feeds and 0.05 for
    // the right.
    feeds[1] = inL - kMidInFronts * mid;
    feeds[2] = inR - kMidInFronts * mid;
    for (int i = 0; i < 4; ++i) {
        Decorrelator& d = s.decorrelators[static_cast<std::size_t>(i)];
        // in3 joins feeds 3 and 5 and in4 joins 4 and 6, after the decorrelator, so they arrive
        // without its delay or smearing.
        feeds[3 + i] = d.process(d.sideSign * side + kMidInSides * mid) + (i % 2 == 0 ? in3 : in4);
    }
    const float a = s.lfeCoefficient;
    s.lfeState[0] = flushed(mid + a * (s.lfeState[0] - mid));
    // Uses the first stage's new output, not its previous one. Each stage passes a constant input
    // at unity gain.
    s.lfeState[1] = flushed(s.lfeState[0] + a * (s.lfeState[1] - s.lfeState[0]));
    feeds[kLfe] = s.lfeState[1];

    // While anything on the speaker paths glides, every frame goes through on its own, after
    // the frames buffered before it.
    const int position = s.blockPosition;
    // Decided before the counters drop, so the frame on which the last ramp lands still takes the
    // single-frame route and buffering resumes with settled values.
    const bool gliding = s.shRampRemaining > 0 || s.pathRampRemaining > 0;
    if (!gliding) {
        float* buffered = s.feeds.data() + position;
        for (int k = 0; k < kSpeakers; ++k)
            buffered[k * kBlockFrames] = feeds[k];
    } else {
        // Must come before any ramp advances and before the lines are written: the buffered frames
        // are older, and need both their place in the delay lines and the values that held for
        // them.
        s.renderPending();
        if (s.shRampRemaining > 0) {
            if (--s.shRampRemaining == 0)
                s.current = s.target;
            else  // a multiply-add by exactly 1 rounds as the plain sum does
                blockKernels().scaleAccumulate(s.current.data(), s.step.data(), 1.0f, kSources * kChannels);
        }
        if (s.pathRampRemaining > 0)
            --s.pathRampRemaining;
        for (auto& weight : s.roomWeight)
            weight.advance();

        int rooms[kRooms];
        float roomScale[kRooms];
        const int audibleRooms = s.audibleRoomsNow(rooms, roomScale);
        float heard[kLayers][kSpeakers];
        for (int k = 0; k < kSpeakers; ++k) {
            TapDelayLine& line = s.speakerLines[static_cast<std::size_t>(k)];
            s.level[k].advance();
            // Levels apply on the way into the line, so a level change reaches the reflections
            // only after their delay, while distance gain scales just the direct sound.
            line.write(feeds[k] * s.level[k].current);
            s.distanceDelay[k].advance();
            s.distanceGain[k].advance();
            heard[0][k] = line.read(s.distanceDelay[k].current) * s.distanceGain[k].current;
            float first = 0.0f, second = 0.0f;
            if (k != kLfe) {
                for (int i = 0; i < audibleRooms; ++i) {
                    const int r = rooms[i];
                    first += line.read(s.firstTap[k][r]) * roomScale[i];
                    second += line.read(s.secondTap[k][r]) * kSecondTapWeight * roomScale[i];
                }
            }
            heard[1][k] = first;
            heard[2][k] = second;
        }

        float frame[kChannels];
        // Rows run layer by layer, speaker by speaker, matching coefficientIndex; a new source
        // order would have to change both.
        blockKernels().mixRows(&heard[0][0], s.current.data(), kSources, frame);
        for (int c = 0; c < kChannels; ++c)
            field[c * kBlockFrames + position] = frame[c];
        // This frame is already in the field, so the next run starts after it and must not encode
        // it again.
        s.pendingStart = position + 1;
    }

    s.angularVelocity.advance();
    s.stagePhase += s.angularVelocity.current / s.rate;
    if (s.stageHoming && s.stagePhase != 0.0) {
        // Shrinks the angle by a fixed fraction per frame, an exponential return with a time
        // constant of 0.4 s. Since the angle is kept within -pi..pi, the stage goes home the short
        // way; the cutoff below ends a decay that would otherwise take very long to reach zero.
        s.stagePhase -= 2.5 / s.rate * s.stagePhase;
        if (std::abs(s.stagePhase) < 1e-6)
            s.stagePhase = 0.0;
    }
    if (s.trigCounter == 0) {
        // Whole turns can be dropped without a jump because the angle is only used in integer
        // multiples. It also keeps precision from fading during long rotations.
        s.stagePhase = std::remainder(s.stagePhase, 2.0 * std::numbers::pi);
        for (int m = 0; m < 3; ++m) {
            const double angle = (m + 1) * s.stagePhase;
            // Sines and cosines are computed once per 32 frames and interpolated in between. At 10
            // rpm and 48000 Hz the stage turns about 0.0007 radians in that time, so the straight
            // line hardly departs from the circle.
            s.cosine[m].retarget(static_cast<float>(std::cos(angle)), kTrigFrames);
            s.sine[m].retarget(static_cast<float>(std::sin(angle)), kTrigFrames);
        }
    }
    s.trigCounter = (s.trigCounter + 1) % kTrigFrames;
    // Stored per frame because the field is turned only when the block is complete.
    float* trig = s.trig.data() + position;
    for (int m = 0; m < 3; ++m) {
        s.cosine[m].advance();
        s.sine[m].advance();
        trig[2 * m * kBlockFrames] = s.cosine[m].current;
        trig[(2 * m + 1) * kBlockFrames] = s.sine[m].current;
    }

    if (++s.blockPosition == kBlockFrames) {
        // The order matters: remaining feeds must be encoded before the turn, and the turn must
        // precede decoding. blockPosition still equals kBlockFrames here, so the last run reaches
        // the end of the block.
        s.renderPending();
        s.rotateBlock();
        s.decoder.process(field, s.binaural.data(), s.binaural.data() + kBlockFrames);
        s.blockPosition = 0;
        s.pendingStart = 0;
    }
}

void SurroundRenderer::reset()
{
    if (m_state)
        m_state->clear();
}

float SurroundRenderer::speakerGain(int speaker) const
{
    // Reports the value the ramp has reached, not its target; an index out of range or an
    // unconfigured renderer gives 0.
    return m_state && speaker >= 0 && speaker < kSpeakers ? m_state->distanceGain[speaker].current : 0.0f;
}

float SurroundRenderer::speakerDelayFrames(int speaker) const
{
    return m_state && speaker >= 0 && speaker < kSpeakers ? m_state->distanceDelay[speaker].current : 0.0f;
}

float SurroundRenderer::roomWeight(int room) const
{
    return m_state && room >= 0 && room < kRooms ? m_state->roomWeight[room].current : 0.0f;
}

double SurroundRenderer::stagePhase() const
{
    return m_state ? m_state->stagePhase : 0.0;
}

}  // namespace sivaro::dsp
