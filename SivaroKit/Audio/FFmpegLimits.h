#pragma once

#include <cstddef>

namespace sivaro {

// One block FFmpeg may allocate at most. Demuxers size some buffers from lengths written in
// the file (a RIFF INFO entry claiming 2 GiB in a 150-byte WAV), so without a cap a crafted
// file costs gigabytes and seconds before it is refused. Far above any real header, tag or
// cover picture. Applied once per process; safe to call from any thread.
inline constexpr std::size_t ffmpegMaxAllocationBytes = std::size_t { 256 } << 20;
void limitFFmpegAllocations();

}  // namespace sivaro
