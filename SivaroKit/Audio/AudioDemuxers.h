#pragma once

namespace sivaro {

// Every demuxer of an audio format the player is asked to open, and none that reads a list of
// other files or addresses (hls, concat, playlists, image sequences): FFmpeg's format whitelist
// for files and streams alike.
inline constexpr const char* audioDemuxers = "aac,ac3,aiff,amr,ape,asf,au,caf,dsf,dts,eac3,flac,loas,matroska,mov,"
                                             "mp3,mpc,mpc8,ogg,tta,w64,wav,wv";

}  // namespace sivaro
