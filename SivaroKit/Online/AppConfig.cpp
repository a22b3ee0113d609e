/*
 * Reads the service's update configuration from JSON, writes it back under the same names, and
 * picks the message text for a language. A field that cannot be read takes a neutral value, 0 or
 * an empty string, so one bad field does not cost the others.
 */
#include "Online/AppConfig.h"

#include "Online/JsonValues.h"

namespace sivaro {

using namespace Qt::Literals::StringLiterals;

std::optional<QString> LocalizedUpdateMessage::text(const std::optional<QString>& language) const
{
    // The match is exact: "vi-VN" or "VI" takes the English text first.
    const bool vietnamese = language && *language == u"vi";
    const QString& first = vietnamese ? vi : en;
    const QString& second = vietnamese ? en : vi;
    const QString& chosen = first.isEmpty() ? second : first;
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}

LocalizedUpdateMessage LocalizedUpdateMessage::fromJson(const QJsonValue& value)
{
    // A value that is not an object becomes an empty one here, so a missing message gives two
    // empty texts instead of refusing the configuration.
    const QJsonObject object = value.toObject();
    return {json::text(object.value("vi"_L1)).value_or(QString()), json::text(object.value("en"_L1)).value_or(QString())};
}

QJsonObject LocalizedUpdateMessage::toJson() const
{
    return {{"vi"_L1, vi}, {"en"_L1, en}};
}

std::optional<AppConfig> AppConfig::fromJson(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    return AppConfig{json::integer(object.value("minVersionCode"_L1)).value_or(0),
                     json::integer(object.value("latestVersionCode"_L1)).value_or(0),
                     LocalizedUpdateMessage::fromJson(object.value("message"_L1)),
                     json::text(object.value("storeUrl"_L1)).value_or(QString())};
}

QJsonObject AppConfig::toJson() const
{
    return {{"minVersionCode"_L1, minVersionCode},
            {"latestVersionCode"_L1, latestVersionCode},
            {"message"_L1, message.toJson()},
            {"storeUrl"_L1, storeUrl}};
}

}  // namespace sivaro
