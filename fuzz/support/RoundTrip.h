#pragma once

#include "FuzzSupport.h"

#include <QJsonObject>
#include <QJsonValue>

namespace sivaro::fuzz {

// A record the reader accepted must be readable from what its writer makes of it, and written
// again the same: the caches are written and read back one run after the other, so their stored
// form must settle. (An address may change once on the way: QUrl escapes a '#' inside a
// fragment when it writes it.)
template <typename Record>
void requireRoundTrip(const Record& record)
{
    const QJsonObject written = record.toJson();
    const auto again = Record::fromJson(QJsonValue(written));
    require(again && again->toJson() == written, "a record read back from its own writing is written the same");
}

}  // namespace sivaro::fuzz
