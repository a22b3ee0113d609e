/*
 * Hands the buffers of each call unchanged to the shared core's processLive(), keeping no state
 * between calls.
 */
#include "Bridge/LiveIOBlock.h"

#include "Bridge/SVRendererCore.h"

namespace sivaro {

LiveIOBlock::LiveIOBlock(std::shared_ptr<SVRendererCore> core)
    : m_core(std::move(core))
{
}

void LiveIOBlock::operator()(std::span<const LiveInputBuffer> inputs, std::span<const LiveOutputBuffer> outputs) const
{
    m_core->processLive(inputs, outputs);
}

}  // namespace sivaro
