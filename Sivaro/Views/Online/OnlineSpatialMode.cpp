#include "Views/Online/OnlineSpatialMode.h"

namespace sivaro {

std::optional<SpatialMode> onlineSpatialMode(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    const QString word = text->toLower();
    if (word == u"8d" || word == u"orbit8d" || word == u"orbit")
        return SpatialMode::orbit8D;
    if (word == u"71" || word == u"7.1" || word == u"virtual71")
        return SpatialMode::virtual71;
    return std::nullopt;
}

}  // namespace sivaro
