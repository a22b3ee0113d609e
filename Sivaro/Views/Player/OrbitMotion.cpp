#include "Views/Player/OrbitMotion.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kDegreesPerSecond = 360.0 / OrbitMotion::kSecondsPerTurn;
} // namespace

void OrbitMotion::setTurning(bool turning, double now)
{
    if (turning == this->turning())
        return;
    if (turning) {
        since_ = now;
        return;
    }
    // Folded into one turn, so a long session never loses the angle's precision.
    base_ = std::fmod(angle(now), 360.0);
    since_.reset();
}

double OrbitMotion::angle(double now) const
{
    const double elapsed = since_ ? std::max(0.0, now - *since_) : 0.0;
    return base_ + elapsed * kDegreesPerSecond;
}
