#pragma once

#include "Data/AudioTags.h"

#include <QString>

#include <optional>

namespace sivaro {

// Tags, duration and attached picture through FFmpeg's demuxers, for audio containers that
// TagLib cannot parse. Only local files and a fixed list of audio demuxers are accepted, so a
// crafted file cannot steer FFmpeg to a network protocol or a playlist.
class ContainerTagReader {
public:
    static std::optional<AudioTags> read(const QString& path);
};

}  // namespace sivaro
