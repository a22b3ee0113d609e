/*
 * Converts between QDateTime or the system clock and seconds counted from 2001-01-01 UTC by
 * shifting Unix time with one constant.
 */
#include "Data/ReferenceDate.h"

#include <chrono>
#include <cmath>

namespace sivaro {

namespace {

constexpr double unixSecondsAtReference = 978307200.0;

}  // namespace

double ReferenceDate::fromDateTime(const QDateTime& dateTime)
{
    return static_cast<double>(dateTime.toMSecsSinceEpoch()) / 1000.0 - unixSecondsAtReference;
}

QDateTime ReferenceDate::toDateTime(double secondsSinceReference)
{
    // The cast to an integer drops the fraction, so without rounding a sum of 1499.9999 ms would
    // come back one millisecond early.
    const double unixMs = std::round((secondsSinceReference + unixSecondsAtReference) * 1000.0);
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(unixMs), Qt::UTC);
}

double ReferenceDate::now()
{
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<duration<double>>(system_clock::now().time_since_epoch());
    return sinceEpoch.count() - unixSecondsAtReference;
}

}  // namespace sivaro
