/*
 * Reads typed fields from one JSON object and remembers whether any read failed. Required readers
 * fetch through required() and then check the type; a failure returns an empty or zero value and
 * clears ok_, which nothing sets again. Returned values therefore mean something only once ok()
 * has been checked after the last read.
 */
#include "Data/JsonFields.h"

#include <cmath>

namespace sivaro {

JsonFields::JsonFields(QJsonObject object)
    : object_(std::move(object))
{
}

// A missing key yields a null value, which also fails the caller's type check, so callers need no
// separate test for absence.
QJsonValue JsonFields::required(const QString& key)
{
    const auto found = object_.constFind(key);
    if (found == object_.constEnd()) {
        fail();
        return {};
    }
    return *found;
}

QString JsonFields::string(const QString& key)
{
    const QJsonValue value = required(key);
    if (!value.isString()) {
        fail();
        return {};
    }
    return value.toString();
}

double JsonFields::number(const QString& key)
{
    const QJsonValue value = required(key);
    if (!value.isDouble() || !std::isfinite(value.toDouble())) {
        fail();
        return 0;
    }
    return value.toDouble();
}

// 7 gives 7 with both defaults and is accepted; 3.5 gives 0 and then 1, so it is refused.
qint64 JsonFields::integer(const QString& key)
{
    const QJsonValue value = required(key);
    if (!value.isDouble()) {
        fail();
        return 0;
    }
    // toInteger() gives its default back for a fraction or an out-of-range value; two different
    // defaults tell that apart from a stored 0 or 1. Qt keeps integers beyond 2^53 exact.
    const qint64 asInteger = value.toInteger(0);
    if (asInteger != value.toInteger(1)) {
        fail();
        return 0;
    }
    return asInteger;
}

bool JsonFields::boolean(const QString& key)
{
    const QJsonValue value = required(key);
    if (!value.isBool()) {
        fail();
        return false;
    }
    return value.toBool();
}

QJsonObject JsonFields::object(const QString& key)
{
    const QJsonValue value = required(key);
    if (!value.isObject()) {
        fail();
        return {};
    }
    return value.toObject();
}

// One bad element discards the whole list. An empty array is valid, and length is left to the
// caller to judge.
QList<double> JsonFields::numbers(const QString& key)
{
    const QJsonValue value = required(key);
    if (!value.isArray()) {
        fail();
        return {};
    }
    QList<double> result;
    const QJsonArray array = value.toArray();
    result.reserve(array.size());
    for (const QJsonValue& element : array) {
        if (!element.isDouble() || !std::isfinite(element.toDouble())) {
            fail();
            return {};
        }
        result.append(element.toDouble());
    }
    return result;
}

// Reads the object directly because required() would count an absent key as a failure.
std::optional<QString> JsonFields::optionalString(const QString& key)
{
    const QJsonValue value = object_.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isString()) {
        fail();
        return std::nullopt;
    }
    return value.toString();
}

std::optional<QJsonObject> JsonFields::optionalObject(const QString& key)
{
    const QJsonValue value = object_.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isObject()) {
        fail();
        return std::nullopt;
    }
    return value.toObject();
}

// Writers call this on each real number, so that what they store can pass number() and numbers()
// later.
double JsonFields::storable(double value, double fallback)
{
    return std::isfinite(value) ? value : fallback;
}

}  // namespace sivaro
