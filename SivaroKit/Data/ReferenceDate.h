#pragma once

#include <QDateTime>

namespace sivaro {

// Points in time as stored records keep them: seconds since 2001-01-01 00:00:00 UTC, as a
// double. A QDateTime keeps only milliseconds, so a date that went through one would no
// longer compare equal with the value read back from the library cache.
struct ReferenceDate {
    static double fromDateTime(const QDateTime& dateTime);
    static QDateTime toDateTime(double secondsSinceReference);
    static double now();
};

}  // namespace sivaro
