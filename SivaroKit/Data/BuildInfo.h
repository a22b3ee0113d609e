#pragma once

#include <QString>

namespace sivaro {

// What this build is: the version users see and the build number the update gate compares.
struct BuildInfo {
    static QString version();
    static int buildNumber();
    // The platform name sent to the catalogue and the donation service.
    static QString platform();
};

}  // namespace sivaro
