#pragma once

#include <optional>

// The angle of the now-playing ring: it turns once every 14 s while turning and holds the angle
// it reached while not, so a pause freezes the ring and playing again continues from there.
// Times are seconds on a monotonic clock, given by the caller, so wall-clock steps cannot jump it.
class OrbitMotion {
public:
    static constexpr double kSecondsPerTurn = 14.0;

    // Starts or ends a turning run at `now`; asking for the state it is already in does nothing.
    void setTurning(bool turning, double now);
    [[nodiscard]] bool turning() const { return since_.has_value(); }

    // Degrees, clockwise from straight up; past 360 while a run lasts.
    [[nodiscard]] double angle(double now) const;

private:
    double base_ = 0;
    std::optional<double> since_;
};
