/*
 * Sets FFmpeg's process-wide log level to quiet on the first call.
 */
#include "Audio/FFmpegLog.h"

extern "C" {
#include <libavutil/log.h>
}

#include <mutex>

namespace sivaro {

void silenceFFmpegLog()
{
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

}  // namespace sivaro
