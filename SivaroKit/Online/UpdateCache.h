#pragma once

#include "Online/AppConfig.h"

#include <QJsonObject>
#include <QJsonValue>

#include <optional>

namespace sivaro {

// The update checker's memory, mirrored in "update.json": the last configuration (none after
// a 404) and when a check last got a usable answer, in seconds since 1 January 2001.
struct UpdateCache {
    // Long before any real check, so that the first unforced check asks.
    static constexpr double distantPast = -63'114'076'800.0;

    std::optional<AppConfig> config;
    double lastCheck = distantPast;

    // A file without a numeric "lastCheck", or with a "config" that is not an object, is
    // unreadable as a whole.
    static std::optional<UpdateCache> fromJson(const QJsonValue& value);
    QJsonObject toJson() const;
    friend bool operator==(const UpdateCache&, const UpdateCache&) = default;
};

}  // namespace sivaro
