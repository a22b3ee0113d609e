#pragma once

#include "Data/SoundEnums.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>

#include <array>
#include <optional>

namespace sivaro {

// The equalizer and the effects that follow it.
struct EqSettings {
    static constexpr int bandCount = 5;
    // Centre frequencies of the engine's bands, in Hz.
    static constexpr std::array<double, bandCount> frequencies{60, 230, 910, 3600, 14000};
    // The band gains of a preset in dB; none for custom, whose gains are the user's.
    static std::optional<std::array<double, bandCount>> gains(EqPreset preset);

    // Equalizer, pre-amp and bass shelf on.
    bool enabled = true;
    // The preset shown as chosen.
    EqPreset preset = EqPreset::flat;
    // Stored as read, of any length; use normalizedBands() to read band i safely.
    QList<double> bandsDb = QList<double>(bandCount, 0.0);
    double preampDb = 0;
    double bassBoostDb = 0;
    ReverbPreset reverb = ReverbPreset::off;
    bool limiter = true;

    // Always five gains: element i of bandsDb where the list has one, else 0.
    [[nodiscard]] std::array<double, bandCount> normalizedBands() const;

    [[nodiscard]] QJsonObject toJson() const;
    static std::optional<EqSettings> fromJson(const QJsonObject& object);
    // A gain list as stored JSON may hold it (non-finite gains as 0).
    static QJsonArray storableBands(const QList<double>& bands);

    friend bool operator==(const EqSettings&, const EqSettings&) = default;
};

}  // namespace sivaro
