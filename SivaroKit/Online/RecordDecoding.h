#pragma once

#include "Online/OnlineHTTP.h"
#include "Online/OnlineResult.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>

#include <type_traits>

namespace sivaro {

// A reply body read as one record: not JSON, or JSON whose top level is not an object the
// record's reader accepts, is a decode error. Readers with errors of their own return them.
template <typename T>
OnlineResult<T> decodeRecord(const QByteArray& body)
{
    const OnlineResult<QJsonDocument> document = OnlineHTTP::parseJson(body);
    if (!document)
        return document.error();
    if (!document.value().isObject())
        return OnlineHTTPError::decode();
    auto record = T::fromJson(document.value().object());
    if constexpr (std::is_same_v<decltype(record), OnlineResult<T>>) {
        return record;
    } else {
        if (!record)
            return OnlineHTTPError::decode();
        return std::move(*record);
    }
}

}  // namespace sivaro
