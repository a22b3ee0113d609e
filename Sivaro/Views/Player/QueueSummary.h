#pragma once

#include "Audio/PlayQueue.h"

namespace sivaro {

// The queue panel's count line: the current entry and those up next, and their whole length
// in minutes, the remainder dropped.
struct QueueSummary {
    qsizetype count = 0;
    qint64 minutes = 0;

    static QueueSummary of(const PlayQueue& queue);
};

}  // namespace sivaro
