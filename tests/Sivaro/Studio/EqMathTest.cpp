/*
 * Pins the arithmetic behind the equalizer's controls: rounding to half decibels, the limit of 12
 * dB, the mapping between gain and height, the band under a pointer and the texts for a gain. The
 * functions take plain numbers, so no widget is needed. Tables hold inputs next to expected
 * results, and a failure prints the input.
 */
#include "Data/L10n.h"
#include "Views/Equalizer/EqMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Rounding {
    double in;
    double out;
};

TEST(EqMath, HalfStepRoundsHalvesAwayFromZeroAndNeverGivesNegativeZero)
{
    // Doubling, rounding and halving shows the cases: 3.26 gives 6.52, 7, 3.5, and -3.74 gives
    // -7.48, -7, -3.5. The halves 0.25 and -0.25 go outwards to 0.5 and -0.5.
    for (const Rounding c : {Rounding {3.26, 3.5}, {-0.24, 0}, {0.25, 0.5}, {-0.25, -0.5}, {-3.74, -3.5}, {12, 12}}) {
        const double out = EqMath::halfStep(c.in);
        EXPECT_DOUBLE_EQ(out, c.out) << c.in;
        // -0.0 compares equal to 0, so the check above cannot tell them apart; the sign bit can.
        EXPECT_FALSE(std::signbit(out) && out == 0) << c.in;
    }
}

TEST(EqMath, PickedGainsStopAtTwelveDecibelsEitherWay)
{
    // Rounding and limit work together: 11.9 reaches 12 by rounding, 40 by the limit, and -0.1
    // becomes a zero without a sign.
    for (const Rounding c : {Rounding {11.9, 12}, {40, 12}, {-40, -12}, {-11.8, -12}, {5.3, 5.5}, {-0.1, 0}}) {
        const double out = EqMath::pickedGain(c.in);
        EXPECT_DOUBLE_EQ(out, c.out) << c.in;
        EXPECT_FALSE(std::signbit(out) && out == 0) << c.in;
    }
}

TEST(EqMath, ScaleAndPickAgreeAndDrawingClampsAtTheEdges)
{
    // 170 high with 12 free at each end: +12 lies at 12, 0 at the middle, -12 at 158.
    EXPECT_DOUBLE_EQ(EqMath::gainY(12, 170, 12), 12);
    EXPECT_DOUBLE_EQ(EqMath::gainY(0, 170, 12), 85);
    EXPECT_DOUBLE_EQ(EqMath::gainY(-12, 170, 12), 158);
    // Unclamped, 30 dB would lie at 12 - 18/24·146 = -97.5, above the graph.
    EXPECT_DOUBLE_EQ(EqMath::gainY(30, 170, 12), 12);
    for (const double db : {-12.0, -6.5, 0.0, 3.5, 12.0})
        EXPECT_NEAR(EqMath::gainAt(EqMath::gainY(db, 140, 14), 140, 14), db, 1e-9);
}

TEST(EqMath, BandColumnsAreFifthsOfTheWidthClampedToTheFiveBands)
{
    struct Case {
        double x;
        int band;
    };
    // Columns are 100 wide and own their left edge: 99.9 is still band 0, 100 is band 1. The right
    // border, 500, would be a sixth column and is held at band 4.
    for (const Case c : {Case {0, 0}, {99.9, 0}, {100, 1}, {250, 2}, {499, 4}, {500, 4}, {-30, 0}, {900, 4}})
        EXPECT_EQ(EqMath::bandAt(c.x, 500), c.band) << c.x;
    EXPECT_EQ(EqMath::bandAt(0.5, 0), 2) << "a graph with no width still names a band";
}

TEST(EqMath, ValueTextsUseWholeNumbersOnlyForBandsAndSpeakZeroWithoutASign)
{
    sivaro::L10n::select(QStringLiteral("en"));
    struct Case {
        double db;
        const char* shortText;
        const char* valueText;
    };
    // The short text drops the decimal of a whole number, the value text keeps it. -0.04 rounds to
    // zero at one decimal and must lose its minus too.
    for (const Case c : {Case {0, "0 dB", "0.0 dB"}, {2.5, "+2.5 dB", "+2.5 dB"}, {-3, "-3 dB", "-3.0 dB"},
             {-0.04, "0 dB", "0.0 dB"}, {12, "+12 dB", "+12.0 dB"}, {-0.5, "-0.5 dB", "-0.5 dB"}}) {
        EXPECT_EQ(EqMath::shortDb(c.db), QString::fromUtf8(c.shortText)) << c.db;
        EXPECT_EQ(EqMath::dbValue(c.db), QString::fromUtf8(c.valueText)) << c.db;
    }
}

} // namespace
