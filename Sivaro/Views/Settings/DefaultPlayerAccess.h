#pragma once

#include <qcoro/qcorotask.h>

#include <functional>

namespace sivaro {

// How the settings page asks whether Sivaro opens audio files, and makes it so: the desktop's
// MIME associations in the program, a stand-in in tests.
struct DefaultPlayerAccess {
    std::function<bool()> isDefault;
    // The number of audio types the desktop refused.
    std::function<QCoro::Task<int>()> makeDefault;

    static DefaultPlayerAccess desktop();
};

}  // namespace sivaro
