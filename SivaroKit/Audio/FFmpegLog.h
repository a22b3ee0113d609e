#pragma once

namespace sivaro {

// FFmpeg prints what it opens, addresses with their tokens included; the player keeps it
// quiet. Safe to call from any thread, any number of times.
void silenceFFmpegLog();

}  // namespace sivaro
