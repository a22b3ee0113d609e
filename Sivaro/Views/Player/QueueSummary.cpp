/*
 * Adds the current entry, if there is one, to those up next; 119999 ms in all gives 1 minute, and
 * nothing gives 0.
 */
#include "Views/Player/QueueSummary.h"

namespace sivaro {

QueueSummary QueueSummary::of(const PlayQueue& queue)
{
    const QList<QueueEntry> upNext = queue.upNext();
    const std::optional<QueueEntry> current = queue.current();
    qint64 totalMs = current ? current->track.durationMs : 0;
    for (const QueueEntry& entry : upNext)
        totalMs += entry.track.durationMs;
    return {upNext.size() + (current ? 1 : 0), totalMs / 60000};
}

}  // namespace sivaro
