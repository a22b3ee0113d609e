#pragma once

#include "Data/EnumCases.h"

#include <QString>

#include <array>
#include <optional>

namespace sivaro {

// The enumerations of the sound settings. Integer raw values are what the stored JSON and the
// renderer's setters carry; string raw values are stored as written ("counterClockwise").

enum class SpatialMode { off = 0, orbit8D = 1, virtual71 = 2 };
enum class OrbitDirection { clockwise, counterClockwise };
enum class RoomSize { small = 0, medium = 1, hall = 2 };
enum class EqPreset { flat, bass, vocal, rock, custom };
enum class ReverbPreset { off = 0, room = 1, hall = 2, stage = 3 };

// Every case in the order the settings pages list them. OrbitDirection is a switch, not a list.
template <>
struct EnumCases<SpatialMode> {
    static constexpr std::array all{SpatialMode::off, SpatialMode::orbit8D, SpatialMode::virtual71};
};
template <>
struct EnumCases<RoomSize> {
    static constexpr std::array all{RoomSize::small, RoomSize::medium, RoomSize::hall};
};
template <>
struct EnumCases<EqPreset> {
    static constexpr std::array all{EqPreset::flat, EqPreset::bass, EqPreset::vocal, EqPreset::rock, EqPreset::custom};
};
template <>
struct EnumCases<ReverbPreset> {
    static constexpr std::array all{ReverbPreset::off, ReverbPreset::room, ReverbPreset::hall, ReverbPreset::stage};
};

QString rawString(OrbitDirection direction);
std::optional<OrbitDirection> orbitDirectionFromRawString(const QString& raw);
QString rawString(EqPreset preset);
std::optional<EqPreset> eqPresetFromRawString(const QString& raw);

// The string-table key of a case's label, and the label in the language selected now.
QString labelKey(SpatialMode mode);
QString labelKey(RoomSize room);
QString labelKey(EqPreset preset);
QString labelKey(ReverbPreset reverb);
QString label(SpatialMode mode);
QString label(RoomSize room);
QString label(EqPreset preset);
QString label(ReverbPreset reverb);

}  // namespace sivaro
