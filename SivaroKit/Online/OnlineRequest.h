#pragma once

#include <QByteArray>
#include <QNetworkRequest>
#include <QPointer>

namespace sivaro {

// A request as the HTTP layer sends it. QNetworkRequest carries no method or body, so they
// travel beside it; the reply cap and the redirect rule are chosen per request.
struct OnlineRequest {
    static constexpr qint64 defaultMaxBytes = 8 * 1024 * 1024;

    enum class Redirects {
        noLessSafe,  // follow, but never from https to http
        sameOrigin,  // follow only to the same scheme, host and port (requests with credentials)
    };

    QNetworkRequest request;
    QByteArray method = QByteArrayLiteral("GET");
    QByteArray body;
    qint64 maxBytes = defaultMaxBytes;
    Redirects redirects = Redirects::noLessSafe;
    // When set, destroying this object aborts the request, so a coroutine waiting for it ends
    // with its owner instead of staying suspended.
    QPointer<QObject> owner;
};

}  // namespace sivaro
