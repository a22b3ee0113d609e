#pragma once

#include "Online/CloudModels.h"
#include "Online/OnlineRequest.h"
#include "Online/OnlineResult.h"
#include "Online/SignedStream.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <utility>

namespace sivaro {

// Speaks to the catalogue API: builds every request to it (base address, version segment,
// one-segment path parts, encoded query, device and platform headers) and offers the four
// catalogue operations. It keeps no state of its own; the base address and the device id are
// read from the settings at every use. Main thread only.
class CloudClient {
public:
    using Query = QList<std::pair<QString, QString>>;

    // The build's default address (https), or the "sivaroApiUrl" setting when it parses and is
    // https, or http on the host localhost or 127.0.0.1 exactly as written.
    static QUrl baseURL();
    static QUrl defaultBaseURL();

    // "sivaroDeviceId" when it is a canonical UUID (either case), as stored; otherwise a new
    // upper-case UUID, stored first.
    static QString deviceID();

    // base + /v1 + each path part as exactly one segment. A part that is empty, "." or ".."
    // would change the route: invalidResponse, and nothing is sent.
    OnlineResult<OnlineRequest> request(const QStringList& path, const QByteArray& method = "GET",
                                        const Query& query = {}) const;

    QCoro::Task<OnlineResult<CloudHome>> home() const;
    QCoro::Task<OnlineResult<CloudCollection>> collection(QString slug) const;
    QCoro::Task<OnlineResult<CloudSearch>> search(QString text) const;
    QCoro::Task<OnlineResult<SignedStream>> stream(QString trackId) const;
};

}  // namespace sivaro
