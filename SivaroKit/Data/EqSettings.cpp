/*
 * Supplies the preset gains and converts the equalizer settings to and from JSON. The band list is
 * stored and read back at whatever length it has; normalizedBands() fits it to five bands on
 * request. The preset is stored as a string and the reverb as an integer, and both must match a
 * known case when read.
 */
#include "Data/EqSettings.h"

#include "Data/JsonFields.h"

namespace sivaro {

// Element i is the gain at frequencies[i]: bass raises 60 Hz by 6 dB and 230 Hz by 4 dB.
std::optional<std::array<double, EqSettings::bandCount>> EqSettings::gains(EqPreset preset)
{
    using Gains = std::array<double, bandCount>;
    switch (preset) {
    case EqPreset::flat:
        return Gains{0, 0, 0, 0, 0};
    case EqPreset::bass:
        return Gains{6, 4, 0, 0, 0};
    case EqPreset::vocal:
        return Gains{-2, -1, 3, 4, 2};
    case EqPreset::rock:
        return Gains{4, 2, -1, 2, 4};
    case EqPreset::custom:
        break;
    }
    return std::nullopt;
}

// A list of {3, -2} gives {3, -2, 0, 0, 0}; entries past the fifth are dropped.
std::array<double, EqSettings::bandCount> EqSettings::normalizedBands() const
{
    std::array<double, bandCount> bands{};
    for (qsizetype i = 0; i < bandCount && i < bandsDb.size(); ++i)
        bands[static_cast<size_t>(i)] = bandsDb[i];
    return bands;
}

QJsonArray EqSettings::storableBands(const QList<double>& bands)
{
    QJsonArray array;
    for (const double gain : bands)
        array.append(JsonFields::storable(gain, 0));
    return array;
}

QJsonObject EqSettings::toJson() const
{
    return {
        {QStringLiteral("enabled"), enabled},
        {QStringLiteral("preset"), rawString(preset)},
        {QStringLiteral("bandsDb"), storableBands(bandsDb)},
        {QStringLiteral("preampDb"), JsonFields::storable(preampDb, 0)},
        {QStringLiteral("bassBoostDb"), JsonFields::storable(bassBoostDb, 0)},
        {QStringLiteral("reverb"), rawValue(reverb)},
        {QStringLiteral("limiter"), limiter},
    };
}

std::optional<EqSettings> EqSettings::fromJson(const QJsonObject& object)
{
    JsonFields fields(object);
    const bool enabled = fields.boolean(QStringLiteral("enabled"));
    const std::optional<EqPreset> preset = eqPresetFromRawString(fields.string(QStringLiteral("preset")));
    QList<double> bandsDb = fields.numbers(QStringLiteral("bandsDb"));
    const double preampDb = fields.number(QStringLiteral("preampDb"));
    const double bassBoostDb = fields.number(QStringLiteral("bassBoostDb"));
    const std::optional<ReverbPreset> reverb = fromRawValue<ReverbPreset>(fields.integer(QStringLiteral("reverb")));
    const bool limiter = fields.boolean(QStringLiteral("limiter"));
    // A failed read hands on 0 or an empty string, which could still match a case, so ok() is
    // checked along with both optionals.
    if (!fields.ok() || !preset || !reverb)
        return std::nullopt;
    // Values are matched by position: swapping the two neighbouring doubles would compile
    // unnoticed.
    return EqSettings{enabled, *preset, std::move(bandsDb), preampDb, bassBoostDb, *reverb, limiter};
}

}  // namespace sivaro
