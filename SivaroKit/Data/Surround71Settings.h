#pragma once

#include "Data/SoundEnums.h"

#include <QJsonObject>

#include <optional>

namespace sivaro {

// The virtual 7.1 stage: speaker group levels, the listener's place and the room.
struct Surround71Settings {
    // Chooses the surround reverb.
    RoomSize room = RoomSize::medium;
    double frontDb = 0;
    double centerDb = 0;
    double surroundDb = 0;
    double rearDb = 0;
    double lfeDb = 0;
    // 0, 0 is the centre of the stage; y runs front to back.
    double listenerX = 0;
    double listenerY = 0;
    // Turn the whole stage at the orbit's speed and sense.
    bool stageRotation = false;

    [[nodiscard]] QJsonObject toJson() const;
    static std::optional<Surround71Settings> fromJson(const QJsonObject& object);

    friend bool operator==(const Surround71Settings&, const Surround71Settings&) = default;
};

}  // namespace sivaro
