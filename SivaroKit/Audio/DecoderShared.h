#pragma once

#include "Audio/PlayQueue.h"
#include "Audio/QueueEntry.h"

#include <QList>
#include <QUuid>

#include <atomic>
#include <cstdint>
#include <limits>
#include <mutex>
#include <optional>

namespace sivaro {

// Where one queue entry's sound begins in the renderer's ring, and at which track time.
struct DecoderSegment {
    // The largest value marks an entry that is planned but not opened yet.
    static constexpr int64_t planned = std::numeric_limits<int64_t>::max();

    int64_t start = planned;
    QUuid entryID;
    double offsetSec = 0;
};

// What the player's thread and the decoder thread share. Every field is read and written under
// `mutex`, held for a few statements only and never across decoding or ring writes; the
// generation is also readable without it, for FFmpeg's interrupt check.
struct DecoderShared {
    std::mutex mutex;
    PlayQueue queue;
    QList<DecoderSegment> segments;
    std::optional<int64_t> endFrame;
    QList<QueueEntry> failed;
    std::atomic<int64_t> generation{0};
    bool canSeek = true;
};

}  // namespace sivaro
