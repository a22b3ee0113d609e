/*
 * Ends the effect by cancelling the pending restart, releasing the path, then showing off.
 */
#include "Audio/SystemEffectHandle.h"

namespace sivaro {

SystemEffectHandle::SystemEffectHandle(std::unique_ptr<SystemEffect> effect)
    : effect_(std::move(effect))
{
}

void SystemEffectHandle::shutDown()
{
    effect_->cancelRestart();
    effect_->teardown();
    effect_->setState({});
}

}  // namespace sivaro
