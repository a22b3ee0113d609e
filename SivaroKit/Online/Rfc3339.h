#pragma once

#include <QDateTime>
#include <QStringView>

#include <optional>

namespace sivaro {

// An RFC 3339 date-time and nothing looser: "T" or "t", an optional fraction of 1 to 9 digits
// (kept to the millisecond), a zone of "Z", "z" or ±hh:mm, every field within its range (no
// leap second). QDateTime's ISO reader takes a date alone, a missing zone (local time) and a
// space for the "T", which would turn a malformed expiry into a wrong one.
std::optional<QDateTime> parseRfc3339(QStringView text);

}  // namespace sivaro
