#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace sivaro {

// Readers of single JSON values shared by every record reader. Each returns nothing when the
// value is not of the wanted type; lenient readers turn that into the field's default, strict
// ones into a failed record.
namespace json {

std::optional<QString> text(const QJsonValue& value);
// A JSON number that is integral and fits 64 bits (215.0 counts, 215.5 and 2^63 do not).
std::optional<qint64> integer(const QJsonValue& value);
std::optional<bool> boolean(const QJsonValue& value);
// A string that parseUrl accepts.
std::optional<QUrl> url(const QJsonValue& value);
std::optional<QList<QString>> texts(const QJsonValue& value);

QJsonValue urlValue(const std::optional<QUrl>& url);

// A list whose every element the reader accepts; one refused element refuses the whole list.
template <typename Reader>
auto list(const QJsonValue& value, Reader read) -> std::optional<QList<typename decltype(read(value))::value_type>>
{
    if (!value.isArray())
        return std::nullopt;
    QList<typename decltype(read(value))::value_type> items;
    const QJsonArray array = value.toArray();
    items.reserve(array.size());
    for (const QJsonValue& element : array) {
        auto item = read(element);
        if (!item)
            return std::nullopt;
        items.append(std::move(*item));
    }
    return items;
}

template <typename T>
QJsonArray array(const QList<T>& items)
{
    QJsonArray result;
    for (const T& item : items)
        result.append(item.toJson());
    return result;
}

}  // namespace json

}  // namespace sivaro
