#pragma once

namespace sivaro {

// The virtual sink of the system-wide effect, as the rest of the session sees it.
struct EffectSink {
    static constexpr const char* kName = "sivaro.system-effect";
    static constexpr const char* kDescription = "Sivaro System Effect";
};

}  // namespace sivaro
