/*
 * Returns the version and build number macros set at compile time, and "linux".
 */
#include "Data/BuildInfo.h"

namespace sivaro {

QString BuildInfo::version()
{
    return QStringLiteral(SIVARO_VERSION);
}

int BuildInfo::buildNumber()
{
    return SIVARO_BUILD_NUMBER;
}

QString BuildInfo::platform()
{
    return QStringLiteral("linux");
}

}  // namespace sivaro
