#pragma once

#include <QJsonObject>
#include <QList>

#include <optional>

namespace sivaro {

// The user's saved equalizer curve, restored by choosing the custom preset.
struct CustomEq {
    QList<double> bandsDb;
    double preampDb = 0;
    double bassBoostDb = 0;

    [[nodiscard]] QJsonObject toJson() const;
    static std::optional<CustomEq> fromJson(const QJsonObject& object);

    friend bool operator==(const CustomEq&, const CustomEq&) = default;
};

}  // namespace sivaro
