#pragma once

#include "Data/Track.h"

#include <QHashFunctions>
#include <QUuid>

namespace sivaro {

// One place in the play queue. The id is fresh for every insertion, so one track can stand in
// the queue several times; seq is the entry's place in the unshuffled order.
struct QueueEntry {
    QUuid id;
    Track track;
    qint64 seq = 0;

    friend bool operator==(const QueueEntry&, const QueueEntry&) = default;
};

inline size_t qHash(const QueueEntry& entry, size_t seed = 0)
{
    return qHashMulti(seed, entry.id, entry.track, entry.seq);
}

}  // namespace sivaro
