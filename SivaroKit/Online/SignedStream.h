#pragma once

#include "Online/OnlineResult.h"

#include <QDateTime>
#include <QJsonValue>
#include <QUrl>

namespace sivaro {

// A time-limited address of a catalogue track's audio. The address is a credential: it is
// handed to the decoder and never logged or stored.
struct SignedStream {
    QUrl url;
    QDateTime expiresAt;

    // Strict: both keys must be strings and "url" an address (else decode); the expiry must be
    // an RFC 3339 date-time and the address https, or http on the host "localhost" exactly, as
    // written (else invalidResponse). No other scheme reaches the decoder, even on localhost.
    static OnlineResult<SignedStream> fromJson(const QJsonValue& value);

    friend bool operator==(const SignedStream&, const SignedStream&) = default;
};

}  // namespace sivaro
