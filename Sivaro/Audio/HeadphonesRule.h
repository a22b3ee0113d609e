#pragma once

#include "Platform/PipeWireGraph.h"

namespace sivaro {

// Whether a sink plays into something worn on the head: a Bluetooth device, a device that
// says it is headphones or a headset, a sound card whose active output route is a headphones
// jack, or a USB device that also records (a headset with a microphone).
class HeadphonesRule {
public:
    [[nodiscard]] static bool applies(const PipeWireGraph& graph, const PipeWireNode& sink);
};

}  // namespace sivaro
