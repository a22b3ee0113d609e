/*
 * Checks the arithmetic behind the now-playing page without showing a window: cover size, when the
 * ring turns, the orbit angle, and the bars' rectangles and colours. Times are passed in as
 * seconds, so angles come out exact and no test has to wait.
 */
#include "Views/Player/NowPlayingView.h"
#include "Views/Player/OrbitArtwork.h"
#include "Views/Player/OrbitMotion.h"
#include "Views/Player/SpectrumView.h"

#include "Data/AudioSettings.h"
#include "Views/Components/Theme.h"

#include "../Components/ThemedApp.h"

#include <gtest/gtest.h>

using sivaro::AudioSettings;
using sivaro::SpatialMode;

TEST(NowPlayingLayout, CoverSizeFollowsWidthAndHeightWithinItsBounds)
{
    struct Case {
        QSize content;
        int edge;
    };
    // The expected edges fit the smaller of 42 % of the width and the height less 330, held
    // between 150 and 340. 1000x600 gives min(420, 270) = 270, 700x900 gives 294 from its width,
    // and 300x900 would give 126 and is raised to 150.
    for (const Case& c : {Case {{1000, 600}, 270}, Case {{1400, 1000}, 340}, Case {{400, 400}, 150},
             Case {{300, 900}, 150}, Case {{700, 900}, 294}})
        EXPECT_EQ(NowPlayingView::artworkSize(c.content), c.edge) << c.content.width() << "x" << c.content.height();
}

TEST(NowPlayingLayout, RingTurnsOnlyWhileTheEffectIsHeardAndMotionIsWelcome)
{
    AudioSettings on;
    on.mode = SpatialMode::virtual71;
    AudioSettings original = on;
    original.spatialEnabled = false;
    AudioSettings modeOff = on;
    modeOff.mode = SpatialMode::off;
    // Only this combination turns the ring; each line below changes one condition of it.
    EXPECT_TRUE(NowPlayingView::ringTurns(true, on, false));
    EXPECT_FALSE(NowPlayingView::ringTurns(true, original, false));
    EXPECT_FALSE(NowPlayingView::ringTurns(true, modeOff, false));
    EXPECT_FALSE(NowPlayingView::ringTurns(true, on, true));
    EXPECT_FALSE(NowPlayingView::ringTurns(false, on, false));
}

TEST(OrbitMotion, SevenSecondsOfTurningIsHalfATurn)
{
    OrbitMotion motion;
    motion.setTurning(true, 100.0);
    EXPECT_NEAR(motion.angle(107.0), 180.0, 1e-9);
    const QSizeF canvas(270, 270);
    // Angles start at the top of the ring, so 180 degrees lies straight below the centre, y
    // growing downwards.
    const QPointF bottom = OrbitArtwork::dotCentre(canvas, motion.angle(107.0));
    EXPECT_NEAR(bottom.x(), 135.0, 1e-6);
    EXPECT_NEAR(bottom.y(), 135.0 + OrbitArtwork::ringRadius(canvas), 1e-6);
}

TEST(OrbitMotion, APauseFreezesTheAngleAndTurningAgainContinuesFromIt)
{
    OrbitMotion motion;
    motion.setTurning(true, 10.0);
    motion.setTurning(false, 15.0);
    // Only the 5 seconds from 10 to 15 count; the 25 paused ones add nothing.
    EXPECT_NEAR(motion.angle(40.0), 5 * 360.0 / 14, 1e-9);
    motion.setTurning(true, 40.0);
    // A repeated start must not reset the running turn: 5 seconds from before plus 2 since 40 make
    // 7.
    motion.setTurning(true, 41.0);
    EXPECT_NEAR(motion.angle(42.0), 7 * 360.0 / 14, 1e-9);
    motion.setTurning(false, 60.0);
    // 25 seconds of turning are about 643 degrees, which must wrap to about 283.
    EXPECT_LT(motion.angle(60.0), 360.0);
}

TEST(SpectrumBars, SixteenBarsSpanTheWidthAndNeverFallBelowTheRestHeight)
{
    const QSizeF canvas(220, 34);
    // Bars stand on the bottom edge: a resting height of 5 in a canvas of 34 puts the top at 29.
    EXPECT_EQ(SpectrumView::bar(0, canvas, 0.0f), QRectF(0, 29, 6, 5));
    const QRectF last = SpectrumView::bar(15, canvas, 1.0f);
    EXPECT_NEAR(last.right(), 220.0, 1e-9);
    EXPECT_EQ(last.top(), 0.0);
    EXPECT_NEAR(SpectrumView::bar(7, canvas, 0.5f).height(), 17.0, 1e-6);
    // A tenth of 34 is 3.4, which is raised to the resting height of 5.
    EXPECT_NEAR(SpectrumView::bar(7, canvas, 0.1f).height(), 5.0, 1e-6);
}

TEST(SpectrumBars, EveryThirdBarIsPrimaryAndTheOthersAlternateAccentShades)
{
    useTheme();
    EXPECT_EQ(SpectrumView::barColor(0), SC::withAlpha(SC::primary(), 0.9));
    // 9 is odd like 1 and 5, yet primary: divisibility by three is decided before odd and even.
    EXPECT_EQ(SpectrumView::barColor(9), SC::withAlpha(SC::primary(), 0.9));
    EXPECT_EQ(SpectrumView::barColor(1), SC::withAlpha(SC::accent(), 0.8));
    EXPECT_EQ(SpectrumView::barColor(2), SC::accent());
    EXPECT_EQ(SpectrumView::barColor(4), SC::accent());
    EXPECT_EQ(SpectrumView::barColor(5), SC::withAlpha(SC::accent(), 0.8));
}
