#pragma once

#include "Data/SoundEnums.h"

#include <QString>

#include <optional>

namespace sivaro {

// The listening mode a catalogue text suggests ("8d", "orbit", "7.1", ... in any letter case,
// exactly, untrimmed); none for any other text or none. Never `off`.
std::optional<SpatialMode> onlineSpatialMode(const std::optional<QString>& text);

}  // namespace sivaro
