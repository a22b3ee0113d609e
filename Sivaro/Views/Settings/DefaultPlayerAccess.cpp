/*
 * Binds the settings page's two default-player callbacks to the DefaultPlayer functions.
 */
#include "Views/Settings/DefaultPlayerAccess.h"

#include "App/DefaultPlayer.h"

namespace sivaro {

DefaultPlayerAccess DefaultPlayerAccess::desktop()
{
    return {&DefaultPlayer::isDefault, &DefaultPlayer::makeDefault};
}

}  // namespace sivaro
