/*
 * Converts the update checker's stored state to and from JSON; a state without a configuration is
 * written without the "config" key.
 */
#include "Online/UpdateCache.h"

namespace sivaro {

using namespace Qt::Literals::StringLiterals;

std::optional<UpdateCache> UpdateCache::fromJson(const QJsonValue& value)
{
    const QJsonObject object = value.toObject();
    const QJsonValue lastCheck = object.value("lastCheck"_L1);
    if (!value.isObject() || !lastCheck.isDouble())
        return std::nullopt;
    const QJsonValue config = object.value("config"_L1);
    if (config.isUndefined() || config.isNull())
        return UpdateCache{std::nullopt, lastCheck.toDouble()};
    // A configuration that is present but unreadable discards "lastCheck" too, whereas an absent
    // or null one keeps it.
    auto read = AppConfig::fromJson(config);
    if (!read)
        return std::nullopt;
    return UpdateCache{std::move(read), lastCheck.toDouble()};
}

QJsonObject UpdateCache::toJson() const
{
    QJsonObject object{{"lastCheck"_L1, lastCheck}};
    if (config)
        object.insert("config"_L1, config->toJson());
    return object;
}

}  // namespace sivaro
