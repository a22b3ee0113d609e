#pragma once

#include "Data/SoundEnums.h"

#include <QJsonObject>

#include <optional>

namespace sivaro {

// The 8D orbit: the stereo image circling the listener's head.
struct OrbitSettings {
    // Turns per minute; 0 holds the image at azimuthDeg.
    double rpm = 12;
    double radiusM = 2.5;
    double elevationDeg = 0;
    // Also the sense in which the 7.1 stage turns.
    OrbitDirection direction = OrbitDirection::clockwise;
    double azimuthDeg = 0;
    // Whether the orbit mode adds reverb (see AudioSettings::effectiveReverb).
    bool reverbTail = true;

    [[nodiscard]] QJsonObject toJson() const;
    static std::optional<OrbitSettings> fromJson(const QJsonObject& object);

    friend bool operator==(const OrbitSettings&, const OrbitSettings&) = default;
};

}  // namespace sivaro
