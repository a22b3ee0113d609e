/*
 * Converts orbit settings to and from JSON. Writing puts the default in place of a non-finite
 * number, so the result can be read again. Reading is all or nothing: one missing, mistyped or
 * unknown value gives none, though finite numbers are not checked for range.
 */
#include "Data/OrbitSettings.h"

#include "Data/JsonFields.h"

namespace sivaro {

QJsonObject OrbitSettings::toJson() const
{
    // Supplies the fallbacks, so a NaN rpm is stored as the default rpm, not as 0.
    const OrbitSettings defaults;
    return {
        {QStringLiteral("rpm"), JsonFields::storable(rpm, defaults.rpm)},
        {QStringLiteral("radiusM"), JsonFields::storable(radiusM, defaults.radiusM)},
        {QStringLiteral("elevationDeg"), JsonFields::storable(elevationDeg, defaults.elevationDeg)},
        {QStringLiteral("direction"), rawString(direction)},
        {QStringLiteral("azimuthDeg"), JsonFields::storable(azimuthDeg, defaults.azimuthDeg)},
        {QStringLiteral("reverbTail"), reverbTail},
    };
}

std::optional<OrbitSettings> OrbitSettings::fromJson(const QJsonObject& object)
{
    JsonFields fields(object);
    const double rpm = fields.number(QStringLiteral("rpm"));
    const double radiusM = fields.number(QStringLiteral("radiusM"));
    const double elevationDeg = fields.number(QStringLiteral("elevationDeg"));
    const std::optional<OrbitDirection> direction = orbitDirectionFromRawString(fields.string(QStringLiteral("direction")));
    const double azimuthDeg = fields.number(QStringLiteral("azimuthDeg"));
    const bool reverbTail = fields.boolean(QStringLiteral("reverbTail"));
    if (!fields.ok() || !direction)
        return std::nullopt;
    // Matched by position; three doubles in a row make a swapped order easy to miss.
    return OrbitSettings{rpm, radiusM, elevationDeg, *direction, azimuthDeg, reverbTail};
}

}  // namespace sivaro
