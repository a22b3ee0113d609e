#pragma once

#include "Data/OrbitSettings.h"
#include "Views/Spatial/SpatialAngleState.h"

#include <QPointF>
#include <QString>

#include <functional>

// The studio's geometry, motion and value texts, as pure functions.
namespace SpatialMath {

// Seconds on a monotonic clock; tests hand in their own.
using Clock = std::function<double()>;
Clock steadyClock();

// Degrees into [0, 360).
double wrap(double degrees);
// Halves away from zero, and +0 for a zero result.
double whole(double value);
double tenths(double value);
double halfStep(double value);

// One frame of a rotation at the orbit's speed and direction: the first frame of a run only
// notes the time. Paused (rpm 0 or reduced motion), the state forgets its last frame and the
// result is the stored azimuth.
double tick(SpatialAngleState& state, const sivaro::OrbitSettings& orbit, bool reduceMotion, double now);

// One frame of the surround stage: rotating, held, at rest or easing back to the front.
double tickStage(SpatialAngleState& state, const sivaro::OrbitSettings& orbit, bool rotation, bool homing,
    bool reduceMotion, double now);

// The radar's text for a drawn angle: whole degrees in [0, 360) and the distance.
QString readout(double angle, double radiusM);
// Where the source circle lies for a distance, between the head (46) and the outer ring R.
double orbitRadius(double radiusM, double outerRadius);
// A point at angle degrees clockwise from up, r from the centre.
QPointF onCircle(QPointF centre, double degrees, double r);
// The angle clockwise from up of p seen from centre.
double angleOf(QPointF centre, QPointF p);

// A listener coordinate from the stage: 1 at or beyond the edge, else on the hundredth, -1 at most.
double fit(double v);
QString listenerLabel(double x, double y);
// A point of the stage (fractions) turned by degrees about the listener, kept on the stage.
QPointF rotated(QPointF speaker, QPointF listener, double degrees);

} // namespace SpatialMath
