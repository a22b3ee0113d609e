/*
 * Writes the virtual 7.1 stage to JSON and reads it back under the same field names. Reading
 * collects every field through one JsonFields reader and judges the record once at the end, so a
 * caller gets complete settings or nothing.
 */
#include "Data/Surround71Settings.h"

#include "Data/JsonFields.h"

namespace sivaro {

QJsonObject Surround71Settings::toJson() const
{
    // Every default level and position is 0.
    return {
        {QStringLiteral("room"), rawValue(room)},
        {QStringLiteral("frontDb"), JsonFields::storable(frontDb, 0)},
        {QStringLiteral("centerDb"), JsonFields::storable(centerDb, 0)},
        {QStringLiteral("surroundDb"), JsonFields::storable(surroundDb, 0)},
        {QStringLiteral("rearDb"), JsonFields::storable(rearDb, 0)},
        {QStringLiteral("lfeDb"), JsonFields::storable(lfeDb, 0)},
        {QStringLiteral("listenerX"), JsonFields::storable(listenerX, 0)},
        {QStringLiteral("listenerY"), JsonFields::storable(listenerY, 0)},
        {QStringLiteral("stageRotation"), stageRotation},
    };
}

std::optional<Surround71Settings> Surround71Settings::fromJson(const QJsonObject& object)
{
    JsonFields fields(object);
    const std::optional<RoomSize> room = fromRawValue<RoomSize>(fields.integer(QStringLiteral("room")));
    // An unknown room number does not become medium: the fallback below only fills the struct
    // until the final check refuses the record.
    Surround71Settings read{
        .room = room.value_or(RoomSize::medium),
        .frontDb = fields.number(QStringLiteral("frontDb")),
        .centerDb = fields.number(QStringLiteral("centerDb")),
        .surroundDb = fields.number(QStringLiteral("surroundDb")),
        .rearDb = fields.number(QStringLiteral("rearDb")),
        .lfeDb = fields.number(QStringLiteral("lfeDb")),
        .listenerX = fields.number(QStringLiteral("listenerX")),
        .listenerY = fields.number(QStringLiteral("listenerY")),
        .stageRotation = fields.boolean(QStringLiteral("stageRotation")),
    };
    // Must follow the reads, since ok() reports on them. The room has its own test because 7 is a
    // proper integer yet names no RoomSize.
    if (!fields.ok() || !room)
        return std::nullopt;
    return read;
}

}  // namespace sivaro
