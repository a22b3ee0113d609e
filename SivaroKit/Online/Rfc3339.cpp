/*
 * Reads a timestamp in two passes: one pattern fixes its shape and digit counts, then the captured
 * numbers are checked against their ranges and combined into a UTC time. A failed check yields
 * nothing rather than a partly read date.
 */
#include "Online/Rfc3339.h"

#include <QRegularExpression>
#include <QTimeZone>

namespace sivaro {

std::optional<QDateTime> parseRfc3339(QStringView text)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(^([0-9]{4})-([0-9]{2})-([0-9]{2})[Tt]([0-9]{2}):([0-9]{2}):([0-9]{2})(?:\.([0-9]{1,9}))?(?:([Zz])|([+-])([0-9]{2}):([0-9]{2}))$)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const auto number = [&](int group) { return match.capturedView(group).toInt(); };

    const QDate date(number(1), number(2), number(3));
    const int hour = number(4);
    const int minute = number(5);
    const int second = number(6);
    if (!date.isValid() || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;

    // The fraction is padded, then cut to three digits without rounding: .5 gives 500 ms, .05
    // gives 50 and .123456 gives 123.
    int millisecond = 0;
    if (match.hasCaptured(7))
        millisecond = (match.captured(7) + QStringLiteral("00")).left(3).toInt();

    int offsetSeconds = 0;
    if (match.hasCaptured(9)) {
        const int offsetHours = number(10);
        const int offsetMinutes = number(11);
        if (offsetHours > 23 || offsetMinutes > 59)
            return std::nullopt;
        offsetSeconds = (offsetHours * 3600 + offsetMinutes * 60) * (match.capturedView(9) == u"-" ? -1 : 1);
    }

    // The written fields are first taken as UTC, then the offset is subtracted: 12:00 at +02:00
    // becomes 10:00 UTC.
    const QDateTime local(date, QTime(hour, minute, second, millisecond), QTimeZone::utc());
    return local.addSecs(-offsetSeconds);
}

}  // namespace sivaro
