/*
 * Turns the sound enumerations into stored strings and translated labels, and reads the stored
 * strings back. Each reader tries the cases against the matching writer, so a spelling is kept in
 * one place and both directions stay in step. A label takes two steps: labelKey picks the
 * string-table key and L looks up its text.
 */
#include "Data/SoundEnums.h"

#include "Data/L10n.h"

namespace sivaro {

QString rawString(OrbitDirection direction)
{
    return direction == OrbitDirection::clockwise ? QStringLiteral("clockwise") : QStringLiteral("counterClockwise");
}

std::optional<OrbitDirection> orbitDirectionFromRawString(const QString& raw)
{
    // The cases are written out because OrbitDirection has no EnumCases list. A new direction must
    // be added here and in rawString, whose conditional writes whatever is not clockwise as
    // "counterClockwise".
    for (const OrbitDirection direction : {OrbitDirection::clockwise, OrbitDirection::counterClockwise}) {
        if (rawString(direction) == raw)
            return direction;
    }
    return std::nullopt;
}

QString rawString(EqPreset preset)
{
    switch (preset) {
    case EqPreset::flat:
        return QStringLiteral("flat");
    case EqPreset::bass:
        return QStringLiteral("bass");
    case EqPreset::vocal:
        return QStringLiteral("vocal");
    case EqPreset::rock:
        return QStringLiteral("rock");
    case EqPreset::custom:
        return QStringLiteral("custom");
    }
    // Reached only by a value outside the enumerators, as from a cast; leaving out a default label
    // lets compilers warn about a forgotten case.
    return {};
}

std::optional<EqPreset> eqPresetFromRawString(const QString& raw)
{
    for (const EqPreset preset : allCases<EqPreset>()) {
        if (rawString(preset) == raw)
            return preset;
    }
    return std::nullopt;
}

QString labelKey(SpatialMode mode)
{
    switch (mode) {
    case SpatialMode::off:
        return QStringLiteral("spatial_mode_off");
    case SpatialMode::orbit8D:
        return QStringLiteral("spatial_mode_orbit");
    case SpatialMode::virtual71:
        return QStringLiteral("spatial_mode_virtual");
    }
    return {};
}

QString labelKey(RoomSize room)
{
    switch (room) {
    case RoomSize::small:
        return QStringLiteral("room_small");
    case RoomSize::medium:
        return QStringLiteral("room_medium");
    case RoomSize::hall:
        return QStringLiteral("room_hall");
    }
    return {};
}

QString labelKey(EqPreset preset)
{
    // Built from the stored spelling, so bass gives "eq_preset_bass"; changing a raw string also
    // changes the key that the string tables must hold.
    return QStringLiteral("eq_preset_") + rawString(preset);
}

QString labelKey(ReverbPreset reverb)
{
    switch (reverb) {
    case ReverbPreset::off:
        return QStringLiteral("reverb_off");
    case ReverbPreset::room:
        return QStringLiteral("reverb_room");
    case ReverbPreset::hall:
        return QStringLiteral("reverb_hall");
    case ReverbPreset::stage:
        return QStringLiteral("reverb_stage");
    }
    return {};
}

QString label(SpatialMode mode)
{
    return L(labelKey(mode));
}

QString label(RoomSize room)
{
    return L(labelKey(room));
}

QString label(EqPreset preset)
{
    return L(labelKey(preset));
}

QString label(ReverbPreset reverb)
{
    return L(labelKey(reverb));
}

}  // namespace sivaro
