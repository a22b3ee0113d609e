/*
 * Converts between gains in dB and vertical positions, snaps picked gains to half steps, finds the
 * band column under a pointer and words gains for display. The functions keep no state.
 */
#include "Views/Equalizer/EqMath.h"

#include "Data/L10n.h"

#include <algorithm>
#include <cmath>

using sivaro::L;

namespace EqMath {

namespace {
// Gains this close to zero read as zero.
constexpr double kZeroBand = 0.05;
constexpr int kBands = 5;

// -0.0 == 0 holds, so a negative zero is replaced by +0: -0.2 dB rounds to -0 and leaves halfStep
// as 0.
double positiveZero(double value) { return value == 0 ? 0.0 : value; }
} // namespace

double halfStep(double db) { return positiveZero(std::round(db * 2) / 2); }

double pickedGain(double db)
{
    if (db >= kLimitDb)
        return kLimitDb;
    return halfStep(std::max(db, -kLimitDb));
}

double gainY(double db, double height, double inset)
{
    const double usable = std::max(height - 2 * inset, 1.0);
    // With height 170 and inset 12, usable is 146: +12 dB lies at 85 - 73 = 12 and -12 dB at 158.
    return height / 2 - std::clamp(db, -kLimitDb, kLimitDb) / kLimitDb * usable / 2;
}

double gainAt(double y, double height, double inset)
{
    const double usable = std::max(height - 2 * inset, 1.0);
    return (height / 2 - y) / usable * 2 * kLimitDb;
}

int bandAt(double x, double width)
{
    // Clamped while still a double, so a far-off x cannot overflow the int; x == width gives
    // column 5, which becomes 4.
    const double column = std::floor(x / std::max(width, 1.0) * kBands);
    return static_cast<int>(std::clamp(column, 0.0, double(kBands - 1)));
}

QString shortDb(double db)
{
    const double value = std::abs(db) < kZeroBand ? 0.0 : db;
    const double whole = positiveZero(std::round(value));
    if (std::abs(value - whole) < kZeroBand)
        return L(value > 0 ? "shared_db_integer_positive" : "shared_db_integer_normal", qint64(whole));
    return L(value > 0 ? "shared_db_decimal_positive" : "shared_db_decimal_normal", value);
}

QString dbValue(double db)
{
    const double value = std::abs(db) < kZeroBand ? 0.0 : db;
    return L(db > 0 ? "shared_db_decimal_positive" : "shared_db_decimal_normal", value);
}

} // namespace EqMath
