#pragma once

#include "Data/AudioTags.h"

#include <QString>

#include <optional>

namespace sivaro {

// Reads tags, duration and the first embedded picture with TagLib, and falls back to FFmpeg's
// demuxers for the containers TagLib does not know (CAF, raw AAC, AC-3). Reentrant: every call
// opens its own file objects, so the scan's readers call it side by side.
class TagReader {
public:
    // Nothing when neither library can open the file as audio.
    static std::optional<AudioTags> read(const QString& path);

private:
    static std::optional<AudioTags> readWithTagLib(const QString& path);
};

}  // namespace sivaro
