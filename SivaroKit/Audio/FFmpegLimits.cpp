/*
 * Caps the size of one FFmpeg allocation, once per process whichever thread calls first.
 */
#include "Audio/FFmpegLimits.h"

extern "C" {
#include <libavutil/mem.h>
}

#include <mutex>

namespace sivaro {

void limitFFmpegAllocations()
{
    static std::once_flag once;
    std::call_once(once, [] { av_max_alloc(ffmpegMaxAllocationBytes); });
}

}  // namespace sivaro
