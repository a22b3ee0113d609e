#pragma once

#include <optional>

// A drawn rotation: the angle on screen in degrees and the time of the frame that last advanced
// it (seconds on a monotonic clock), none until the next frame starts a new run.
struct SpatialAngleState {
    double angle = 0;
    std::optional<double> lastTick;
};
