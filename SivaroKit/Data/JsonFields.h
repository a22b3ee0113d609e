#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace sivaro {

// Strict reading of one stored JSON object: a required key that is missing or has the wrong
// JSON type marks the whole object unreadable, so a damaged value is never half taken.
// Readers ask for every field, then check ok() once.
class JsonFields {
public:
    explicit JsonFields(QJsonObject object);

    [[nodiscard]] bool ok() const { return ok_; }

    QString string(const QString& key);
    // Any finite JSON number.
    double number(const QString& key);
    // A JSON number with a whole value that fits 64 bits ("3" and "3.0", never "3.5").
    qint64 integer(const QString& key);
    // Only true and false: a number is not a Boolean.
    bool boolean(const QString& key);
    QJsonObject object(const QString& key);
    // An array whose elements are all finite numbers.
    QList<double> numbers(const QString& key);

    // Optional fields: absent or null reads as absent; any other wrong type is a failure.
    std::optional<QString> optionalString(const QString& key);
    std::optional<QJsonObject> optionalObject(const QString& key);

    // Stored JSON never holds NaN or infinity: Qt writes them as null, which the next strict
    // read would refuse, losing the whole value.
    static double storable(double value, double fallback);

private:
    QJsonValue required(const QString& key);
    void fail() { ok_ = false; }

    QJsonObject object_;
    bool ok_ = true;
};

}  // namespace sivaro
