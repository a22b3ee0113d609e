/*
 * Converts a saved equalizer curve to and from JSON. Writing replaces non-finite numbers with 0,
 * because the strict reader would refuse them; reading yields a curve only if all three fields are
 * present and well typed, whatever the list's length.
 */
#include "Data/CustomEq.h"

#include "Data/EqSettings.h"
#include "Data/JsonFields.h"

namespace sivaro {

QJsonObject CustomEq::toJson() const
{
    return {
        {QStringLiteral("bandsDb"), EqSettings::storableBands(bandsDb)},
        {QStringLiteral("preampDb"), JsonFields::storable(preampDb, 0)},
        {QStringLiteral("bassBoostDb"), JsonFields::storable(bassBoostDb, 0)},
    };
}

std::optional<CustomEq> CustomEq::fromJson(const QJsonObject& object)
{
    JsonFields fields(object);
    CustomEq read{
        .bandsDb = fields.numbers(QStringLiteral("bandsDb")),
        .preampDb = fields.number(QStringLiteral("preampDb")),
        .bassBoostDb = fields.number(QStringLiteral("bassBoostDb")),
    };
    if (!fields.ok())
        return std::nullopt;
    return read;
}

}  // namespace sivaro
