/*
 * Holds the arithmetic behind the studio's drawings: frame steps for the rotations, conversions
 * between angles and points, and rounding for values and their texts. The two frame steps change
 * the SpatialAngleState they are given and take the time as an argument; the geometry works on its
 * arguments alone. Angles run clockwise from up, in a plane whose y grows downwards.
 */
#include "Views/Spatial/SpatialMath.h"

#include "Data/L10n.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <numbers>

using sivaro::L;
using sivaro::OrbitDirection;

namespace SpatialMath {

namespace {
constexpr double kHeadRadius = 46;
constexpr double kHomingTimeConstant = 0.12;
constexpr double kCentreDistance = 0.08;
constexpr double kSideBand = 0.15;

// Negative zero compares equal to zero, so this also drops its sign, which a text could otherwise
// show.
double positiveZero(double value) { return value == 0 ? 0.0 : value; }
double radians(double degrees) { return degrees * std::numbers::pi / 180; }
} // namespace

// The timer is static, so the clocks handed out share one start, the first reading taken from any
// of them.
Clock steadyClock()
{
    return [] {
        static QElapsedTimer timer = [] {
            QElapsedTimer t;
            t.start();
            return t;
        }();
        return double(timer.nsecsElapsed()) / 1e9;
    };
}

double wrap(double degrees)
{
    const double r = std::fmod(degrees, 360.0);
    const double out = r < 0 ? r + 360 : r;
    // A tiny negative remainder plus 360 can round to exactly 360, which lies outside the range.
    return out >= 360 ? 0.0 : positiveZero(out);
}

double whole(double value) { return positiveZero(std::round(value)); }
double tenths(double value) { return positiveZero(std::round(value * 10) / 10); }
double halfStep(double value) { return positiveZero(std::round(value * 2) / 2); }

double tick(SpatialAngleState& state, const sivaro::OrbitSettings& orbit, bool reduceMotion, double now)
{
    if (orbit.rpm <= 0 || reduceMotion) {
        state.lastTick.reset();
        return orbit.azimuthDeg;
    }
    if (!state.lastTick) {
        state.lastTick = now;
        return state.angle;
    }
    // A clock that stood still or stepped back moves nothing.
    const double dt = std::max(0.0, now - *state.lastTick);
    state.lastTick = now;
    // One turn a minute is 6 degrees a second: 10 rpm over half a second moves 30 degrees.
    const double sign = orbit.direction == OrbitDirection::clockwise ? 1 : -1;
    state.angle = wrap(state.angle + sign * orbit.rpm * 6 * dt);
    return state.angle;
}

double tickStage(SpatialAngleState& state, const sivaro::OrbitSettings& orbit, bool rotation, bool homing,
    bool reduceMotion, double now)
{
    if (homing) {
        const double dt = state.lastTick ? std::max(0.0, now - *state.lastTick) : 0.0;
        state.lastTick = now;
        // Taken as a signed angle, the way home is the shorter one: 350 becomes -10 and, after
        // 0.12 s, about -3.7, drawn as 356.3.
        const double a = state.angle > 180 ? state.angle - 360 : state.angle;
        state.angle = wrap(a * std::exp(-dt / kHomingTimeConstant));
        return state.angle;
    }
    if (!rotation) {
        state.lastTick.reset();
        state.angle = 0;
        return 0;
    }
    // Unlike tick, a held stage keeps the angle it has reached instead of going to the stored
    // azimuth.
    if (orbit.rpm <= 0 || reduceMotion) {
        state.lastTick.reset();
        return state.angle;
    }
    sivaro::OrbitSettings spinning = orbit;
    spinning.azimuthDeg = state.angle;
    return tick(state, spinning, false, now);
}

QString readout(double angle, double radiusM)
{
    // Rounding comes before wrapping, so 359.6 reads 0 and not 360.
    const auto degrees = static_cast<qint64>(wrap(std::round(angle)));
    return L("shared_azimuth_distance", degrees, radiusM);
}

double orbitRadius(double radiusM, double outerRadius)
{
    // 0.5 m lies on the head's circle and 5 m on the outer ring; 2.75 m is halfway, 96 for an
    // outer radius of 146.
    const double share = std::clamp((radiusM - 0.5) / 4.5, 0.0, 1.0);
    return kHeadRadius + share * std::max(outerRadius - kHeadRadius, 0.0);
}

QPointF onCircle(QPointF centre, double degrees, double r)
{
    const double a = radians(degrees - 90);
    return centre + QPointF(std::cos(a) * r, std::sin(a) * r);
}

double angleOf(QPointF centre, QPointF p)
{
    return wrap(std::atan2(p.x() - centre.x(), centre.y() - p.y()) * 180 / std::numbers::pi);
}

double fit(double v)
{
    if (v >= 1)
        return 1;
    return positiveZero(std::round(std::max(v, -1.0) * 100) / 100);
}

QString listenerLabel(double x, double y)
{
    const double d = std::hypot(x, y);
    const char* sector = "spatial_sector_centre";
    if (d >= kCentreDistance) {
        // Negative y is the front. Within 0.15 of the middle line only left or right remains:
        // (0.1, -0.1) reads as right.
        if (y < -kSideBand)
            sector = x < -kSideBand ? "spatial_sector_front_left"
                : x > kSideBand     ? "spatial_sector_front_right"
                                    : "spatial_sector_front";
        else if (y > kSideBand)
            sector = x < -kSideBand ? "spatial_sector_rear_left"
                : x > kSideBand     ? "spatial_sector_rear_right"
                                    : "spatial_sector_rear";
        else
            sector = x < 0 ? "spatial_sector_left" : "spatial_sector_right";
    }
    return L("shared_sector_readout", L(sector), std::min(d, 1.0));
}

QPointF rotated(QPointF speaker, QPointF listener, double degrees)
{
    const double a = radians(degrees);
    const QPointF d = speaker - listener;
    const QPointF turned(d.x() * std::cos(a) - d.y() * std::sin(a), d.x() * std::sin(a) + d.y() * std::cos(a));
    const QPointF p = listener + turned;
    // Each axis is clamped by itself, so a point turned past the edge leaves its circle and slides
    // along the border.
    return {std::clamp(p.x(), 0.09, 0.91), std::clamp(p.y(), 0.09, 0.91)};
}

} // namespace SpatialMath
