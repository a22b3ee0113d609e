#pragma once

#include "FuzzSupport.h"

#include <QJsonValue>

namespace sivaro::fuzz {

// A record the reader accepted must come back equal from what its writer makes of it: the
// caches are written by the writer and read by the reader, one run after the other.
template <typename Record>
void requireRoundTrip(const Record& record)
{
    const auto again = Record::fromJson(QJsonValue(record.toJson()));
    require(again && *again == record, "a record read back from its own writing is unchanged");
}

}  // namespace sivaro::fuzz
