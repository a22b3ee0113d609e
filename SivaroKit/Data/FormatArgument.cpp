/*
 * Converts the held value to whichever kind a format specifier asks for. Each method tries the
 * integer, then the real, so the final std::get finds a QString and cannot throw.
 */
#include "Data/FormatArgument.h"

#include <algorithm>
#include <cmath>

namespace sivaro {

qint64 FormatArgument::toInteger() const
{
    if (const auto* integer = std::get_if<qint64>(&value_))
        return *integer;
    if (const auto* real = std::get_if<double>(&value_)) {
        // Truncation as a cast would do, without its undefined cases.
        if (!std::isfinite(*real))
            return 0;
        constexpr double limit = 9223372036854775807.0;
        return static_cast<qint64>(std::clamp(std::trunc(*real), -limit, limit));
    }
    // Text that is not entirely a whole number gives 0.
    return std::get<QString>(value_).toLongLong();
}

double FormatArgument::toDouble() const
{
    if (const auto* integer = std::get_if<qint64>(&value_))
        return static_cast<double>(*integer);
    if (const auto* real = std::get_if<double>(&value_))
        return *real;
    return std::get<QString>(value_).toDouble();
}

QString FormatArgument::toText() const
{
    if (const auto* integer = std::get_if<qint64>(&value_))
        return QString::number(*integer);
    // Six significant digits in the shortest form: 3.14159265 gives 3.14159 and 1234567.0 gives
    // 1.23457e+06.
    if (const auto* real = std::get_if<double>(&value_))
        return QString::number(*real);
    return std::get<QString>(value_);
}

}  // namespace sivaro
