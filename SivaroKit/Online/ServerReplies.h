#pragma once

#include "Online/JsonValues.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLatin1StringView>
#include <QList>
#include <QString>

namespace sivaro {

// The lenient readers of media-server replies: a member that is absent or of another type
// reads as its default, so one odd field never costs the user a whole list.
namespace serverReply {

inline QString text(const QJsonObject& object, QLatin1StringView key)
{
    return json::text(object.value(key)).value_or(QString());
}

// Whole numbers only; anything else is 0.
inline qint64 number(const QJsonObject& object, QLatin1StringView key)
{
    return json::integer(object.value(key)).value_or(0);
}

// The objects of a list member; a missing list is empty and other elements are skipped.
inline QList<QJsonObject> objects(const QJsonValue& list)
{
    QList<QJsonObject> found;
    for (const QJsonValue& element : list.toArray()) {
        if (element.isObject())
            found.append(element.toObject());
    }
    return found;
}

// Each object through `read(session, object)`, in order.
template <typename Session, typename Reader>
auto records(const Session& session, const QList<QJsonObject>& objects, Reader read)
{
    QList<decltype(read(session, QJsonObject()))> result;
    result.reserve(objects.size());
    for (const QJsonObject& object : objects)
        result.append(read(session, object));
    return result;
}

}  // namespace serverReply

}  // namespace sivaro
