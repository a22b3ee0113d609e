#include "Online/JsonValues.h"

#include "Online/OnlineUrls.h"

#include <limits>

namespace sivaro::json {

std::optional<QString> text(const QJsonValue& value)
{
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

std::optional<qint64> integer(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    // toInteger falls back to its argument when the number is not a whole 64-bit value; two
    // different fallbacks tell that case from a number that happens to equal one of them.
    const qint64 low = value.toInteger(std::numeric_limits<qint64>::min());
    const qint64 high = value.toInteger(std::numeric_limits<qint64>::max());
    if (low != high)
        return std::nullopt;
    return low;
}

std::optional<bool> boolean(const QJsonValue& value)
{
    if (!value.isBool())
        return std::nullopt;
    return value.toBool();
}

std::optional<QUrl> url(const QJsonValue& value)
{
    if (!value.isString())
        return std::nullopt;
    return parseUrl(value.toString());
}

std::optional<QList<QString>> texts(const QJsonValue& value)
{
    return list(value, [](const QJsonValue& element) { return text(element); });
}

QJsonValue urlValue(const std::optional<QUrl>& url)
{
    return url ? QJsonValue(url->toString(QUrl::FullyEncoded)) : QJsonValue(QJsonValue::Undefined);
}

}  // namespace sivaro::json
