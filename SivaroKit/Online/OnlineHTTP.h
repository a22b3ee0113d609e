#pragma once

#include "Online/OnlineRequest.h"
#include "Online/OnlineResult.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QList>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <utility>

class QNetworkAccessManager;

namespace sivaro {

// The one HTTP path of every online client. It runs on the main thread over one
// QNetworkAccessManager with no disk cache (a disk cache would keep signed addresses),
// refuses every scheme but http and https before sending, bounds each reply in time (idle
// and total) and in size (while reading, never after buffering), and returns failures as
// values. It logs nothing: request addresses and Qt's error strings may hold credentials.
class OnlineHTTP {
public:
    struct Limits {
        std::chrono::milliseconds idle{30'000};   // no byte for this long ends the request
        std::chrono::milliseconds total{45'000};  // a slow drip is cut off here
    };

    using Headers = QList<std::pair<QByteArray, QByteArray>>;

    static Limits limits();
    // Tests shorten the limits to milliseconds; requests started afterwards use them.
    static void setLimits(Limits limits);

    // The shared manager, created on first use and owned by the application object.
    static QNetworkAccessManager& manager();

    // The body of a 2xx reply, or why there is none: the transport error as Qt reports it,
    // badServerResponse for a peer that is not HTTP, status(code) for any other status (the
    // body is dropped), invalidResponse for a reply over the request's size cap.
    static QCoro::Task<OnlineResult<QByteArray>> data(OnlineRequest request);

    // GET with exactly the given headers, in order, then a JSON parse (decode on failure).
    static QCoro::Task<OnlineResult<QJsonDocument>> get(QUrl url, Headers headers);

    // The parse step of get, for clients that build their own requests.
    static OnlineResult<QJsonDocument> parseJson(const QByteArray& body);
};

}  // namespace sivaro
