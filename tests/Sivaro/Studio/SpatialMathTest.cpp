/*
 * Pins down the arithmetic behind the orbit radar and the surround stage, without any widget. The
 * frame steps are driven with hand-written times and a small state of angle and last frame time,
 * which each call updates for the next. The rest are tables of input and expected output for
 * readouts, rounding, radii and rotation. Angles count clockwise from the top of the screen, where
 * y grows downwards.
 */
#include "Data/L10n.h"
#include "Views/Spatial/SpatialMath.h"

#include <gtest/gtest.h>

#include <cmath>

using sivaro::OrbitDirection;
using sivaro::OrbitSettings;

namespace {

OrbitSettings orbit(double rpm, OrbitDirection direction = OrbitDirection::clockwise, double azimuth = 0)
{
    OrbitSettings o;
    o.rpm = rpm;
    o.direction = direction;
    o.azimuthDeg = azimuth;
    return o;
}

TEST(SpatialMath, TickHoldsTheFirstFrameThenTurnsSixDegreesPerSecondPerRpm)
{
    struct Case {
        OrbitDirection direction;
        double after;
    };
    // 12 rpm is 72° a second. One second after the first frame the angle is 72 clockwise, or 360 -
    // 72 = 288 the other way.
    for (const Case c : {Case {OrbitDirection::clockwise, 72}, {OrbitDirection::counterClockwise, 288}}) {
        SpatialAngleState state;
        EXPECT_EQ(SpatialMath::tick(state, orbit(12, c.direction), false, 10.0), 0);
        EXPECT_NEAR(SpatialMath::tick(state, orbit(12, c.direction), false, 11.0), c.after, 1e-9);
    }
}

TEST(SpatialMath, APausedOrbitShowsTheStoredAzimuthAndAClockStepBackMovesNothing)
{
    SpatialAngleState state {40, 5.0};
    // Either a speed of 0 or the paused flag gives the stored azimuth, not the running 40. Both
    // also clear the last frame time, so the time spent paused is not turned through later.
    EXPECT_EQ(SpatialMath::tick(state, orbit(0, OrbitDirection::clockwise, 123), false, 6.0), 123);
    EXPECT_FALSE(state.lastTick);
    state.lastTick = 5.0;
    EXPECT_EQ(SpatialMath::tick(state, orbit(12, OrbitDirection::clockwise, 123), true, 6.0), 123);
    EXPECT_FALSE(state.lastTick);

    state = {40, 100.0};
    // The clock went from 100 back to 90; the step counts as no time, so the angle stays at 40.
    EXPECT_EQ(SpatialMath::tick(state, orbit(12), false, 90.0), 40);
}

TEST(SpatialMath, HomingEasesTheStageToTheFrontTheShortWayWithoutEverGoingNaN)
{
    SpatialAngleState state {270, std::nullopt};
    SpatialMath::tickStage(state, orbit(12), false, true, false, 0.0);
    EXPECT_EQ(state.angle, 270) << "no last frame: dt is 0";
    for (double t = 0.016; t <= 0.7; t += 0.016)
        SpatialMath::tickStage(state, orbit(12), false, true, false, t);
    const double fromFront = std::min(state.angle, 360 - state.angle);
    EXPECT_LT(fromFront, 0.5);
    EXPECT_GT(state.angle, 180) << "270 comes back through 360";

    // A clock that steps back a long way must not blow exp(-dt) up.
    state = {90, 1000.0};
    SpatialMath::tickStage(state, orbit(12), false, true, false, 0.0);
    EXPECT_TRUE(std::isfinite(state.angle));
    // With neither rotation nor homing the stage stands at the front, whatever angle the state
    // held.
    EXPECT_EQ(SpatialMath::tickStage(state, orbit(12), false, false, false, 1.0), 0);
}

TEST(SpatialMath, ReadoutWrapsRoundedDegreesIntoAFullTurn)
{
    sivaro::L10n::select(QStringLiteral("en"));
    struct Case {
        double angle;
        const char* text;
    };
    // Rounding comes before wrapping: 359.6 becomes 360 and then 0, so the text never reads 360°.
    for (const Case c : {Case {359.6, "0° · 2.5 m"}, {-90, "270° · 2.5 m"}, {44.5, "45° · 2.5 m"}, {0, "0° · 2.5 m"}})
        EXPECT_EQ(SpatialMath::readout(c.angle, 2.5), QString::fromUtf8(c.text)) << c.angle;
}

TEST(SpatialMath, OrbitRadiusRunsFromTheHeadToTheOuterRing)
{
    // 0.5 m lies on the 46 circle and 5 m on the outer ring; 9 m is held at the ring.
    EXPECT_DOUBLE_EQ(SpatialMath::orbitRadius(0.5, 156), 46);
    EXPECT_DOUBLE_EQ(SpatialMath::orbitRadius(5, 156), 156);
    EXPECT_DOUBLE_EQ(SpatialMath::orbitRadius(9, 156), 156);
    EXPECT_DOUBLE_EQ(SpatialMath::orbitRadius(5, 30), 46) << "a tiny radar never turns the circle inside out";
    const QPointF right = SpatialMath::onCircle({100, 100}, 90, 50);
    EXPECT_NEAR(right.x(), 150, 1e-9);
    EXPECT_NEAR(right.y(), 100, 1e-9);
    EXPECT_NEAR(SpatialMath::angleOf({100, 100}, {150, 100}), 90, 1e-9);
    EXPECT_NEAR(SpatialMath::angleOf({100, 100}, {100, 150}), 180, 1e-9);
}

TEST(SpatialMath, FitAndRoundingKeepHundredthsTenthsAndWholesWithoutNegativeZero)
{
    struct Case {
        double (*f)(double);
        double in;
        double out;
    };
    // `fit` clamps to the range -1 to 1 and rounds to hundredths. Halves go away from zero: 0.125
    // gives 0.13 and -0.5 gives -1. For `halfStep`, 3.26 is 6.52 half steps, rounded to 7, so 3.5.
    for (const Case c : {Case {SpatialMath::fit, 1.2, 1}, {SpatialMath::fit, -1.7, -1}, {SpatialMath::fit, 0.123, 0.12},
             {SpatialMath::fit, 0.125, 0.13}, {SpatialMath::fit, -0.004, 0}, {SpatialMath::tenths, 2.46, 2.5},
             {SpatialMath::whole, -0.5, -1}, {SpatialMath::whole, 0.5, 1}, {SpatialMath::whole, -0.4, 0},
             {SpatialMath::halfStep, 3.26, 3.5}, {SpatialMath::halfStep, -0.24, 0}}) {
        const double out = c.f(c.in);
        EXPECT_DOUBLE_EQ(out, c.out) << c.in;
        // -0.0 compares equal to 0, so the check above would let it through; the sign bit tells
        // them apart.
        EXPECT_FALSE(out == 0 && std::signbit(out)) << c.in;
    }
}

TEST(SpatialMath, ListenerLabelNamesTheSectorAndCapsTheDistance)
{
    sivaro::L10n::select(QStringLiteral("en"));
    struct Case {
        double x, y;
        const char* text;
    };
    // Positive y is to the rear. The distance is the straight line from the centre: 0.2 both ways
    // gives 0.28, and 1 both ways would give 1.41 but is capped at 1.00.
    for (const Case c : {Case {0.05, 0.05, "Centre · 0.07"}, {0.1, 0.1, "Right · 0.14"}, {-0.2, -0.2, "Front left · 0.28"},
             {0, 0.3, "Rear · 0.30"}, {1, 1, "Rear right · 1.00"}, {-0.3, 0, "Left · 0.30"}})
        EXPECT_EQ(SpatialMath::listenerLabel(c.x, c.y), QString::fromUtf8(c.text)) << c.x << "," << c.y;
}

TEST(SpatialMath, AClockwiseTurnMovesTheFrontSpeakerToTheRightOnScreen)
{
    // The speaker is 0.37 above the pivot; a quarter turn clockwise puts it 0.37 to the right, at
    // 0.87.
    const QPointF front = SpatialMath::rotated({0.5, 0.13}, {0.5, 0.5}, 90);
    EXPECT_NEAR(front.x(), 0.87, 1e-9);
    EXPECT_NEAR(front.y(), 0.5, 1e-9);
    // Round a pivot at 0.9 the same turn would reach x = 1.27, so the result is held at 0.91.
    const QPointF kept = SpatialMath::rotated({0.5, 0.13}, {0.9, 0.5}, 90);
    EXPECT_DOUBLE_EQ(kept.x(), 0.91);
}

} // namespace
