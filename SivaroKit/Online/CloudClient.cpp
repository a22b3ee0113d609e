/*
 * Builds catalogue requests and turns their replies into typed records. Each operation names its
 * path and method, request adds the address, query and headers, and fetchRecord sends the result
 * and decodes the body. Failures travel as OnlineResult errors from whichever stage met them, and
 * a request that could not be built never reaches the network. Settings are read anew for each
 * request, so a changed base address applies from the next one.
 */
#include "Online/CloudClient.h"

#include "Data/BuildInfo.h"
#include "Online/OnlineHTTP.h"
#include "Online/OnlineUrls.h"
#include "Online/RecordDecoding.h"

#include <QRegularExpression>
#include <QSettings>
#include <QUuid>

namespace sivaro {

namespace {

const QString kBaseUrlKey = QStringLiteral("sivaroApiUrl");
const QString kDeviceIdKey = QStringLiteral("sivaroDeviceId");

bool isAcceptedOverride(const QString& text)
{
    if (!parseUrl(text))
        return false;
    if (hasRawScheme(text, u"https"))
        return true;
    // Plain http is accepted only for these two spellings of the local host; the raw text is
    // compared, so another name for the same machine does not pass.
    const QString host = rawHost(text);
    return hasRawScheme(text, u"http") && (host == u"localhost" || host == u"127.0.0.1");
}

// Takes the request by value so that the coroutine frame owns it while the transfer is awaited.
template <typename T>
QCoro::Task<OnlineResult<T>> fetchRecord(OnlineResult<OnlineRequest> request)
{
    if (!request)
        co_return request.error();
    const OnlineResult<QByteArray> body = co_await OnlineHTTP::data(std::move(request).value());
    if (!body)
        co_return body.error();
    co_return decodeRecord<T>(body.value());
}

}  // namespace

QUrl CloudClient::defaultBaseURL()
{
    return QUrl(QStringLiteral(SIVARO_API_BASE_URL));
}

QUrl CloudClient::baseURL()
{
    const QString text = QSettings().value(kBaseUrlKey).toString();
    return isAcceptedOverride(text) ? *parseUrl(text) : defaultBaseURL();
}

QString CloudClient::deviceID()
{
    static const QRegularExpression canonical(
        QStringLiteral("^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$"));
    QSettings settings;
    const QString stored = settings.value(kDeviceIdKey).toString();
    if (canonical.match(stored).hasMatch())
        return stored;
    const QString fresh = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    // Stored before it is returned, so later calls find this id and the device keeps one identity
    // across requests.
    settings.setValue(kDeviceIdKey, fresh);
    return fresh;
}

OnlineResult<OnlineRequest> CloudClient::request(const QStringList& path, const QByteArray& method,
                                                 const Query& query) const
{
    // The version comes first: collection("summer") asks for the base address followed by
    // /v1/collections/summer.
    QList<QByteArray> segments{"v1"};
    for (const QString& part : path) {
        const auto segment = encodePathSegment(part);
        // One unusable part refuses the whole request; leaving it out would address a different
        // route.
        if (!segment)
            return OnlineHTTPError::invalidResponse();
        segments.append(*segment);
    }
    QUrl url = appendPathSegments(baseURL(), segments);
    if (!query.isEmpty()) {
        QByteArrayList items;
        for (const auto& [name, value] : query)
            items.append(encodeQueryValue(name) + '=' + encodeQueryValue(value));
        // Names and values are already percent-encoded, so the "&" and "=" added here are the only
        // separators. TolerantMode keeps those escapes, where DecodedMode would encode each "%" a
        // second time.
        url.setQuery(QString::fromLatin1(items.join('&')), QUrl::TolerantMode);
    }

    OnlineRequest request;
    request.request.setUrl(url);
    request.method = method;
    // No body is set here, so the zero length is stated explicitly.
    if (method == "POST")
        request.request.setHeader(QNetworkRequest::ContentLengthHeader, 0);
    request.request.setRawHeader("X-Sivaro-Device", deviceID().toLatin1());
    request.request.setRawHeader("X-Sivaro-Platform", BuildInfo::platform().toLatin1());
    return request;
}

QCoro::Task<OnlineResult<CloudHome>> CloudClient::home() const
{
    // Not a coroutine itself: the request is complete, settings included, before fetchRecord takes
    // it over, so the returned task does not depend on this client staying alive.
    return fetchRecord<CloudHome>(request({QStringLiteral("catalog"), QStringLiteral("home")}));
}

QCoro::Task<OnlineResult<CloudCollection>> CloudClient::collection(QString slug) const
{
    return fetchRecord<CloudCollection>(request({QStringLiteral("collections"), slug}));
}

QCoro::Task<OnlineResult<CloudSearch>> CloudClient::search(QString text) const
{
    return fetchRecord<CloudSearch>(request({QStringLiteral("search")}, "GET", {{QStringLiteral("q"), text}}));
}

QCoro::Task<OnlineResult<SignedStream>> CloudClient::stream(QString trackId) const
{
    // The one operation here that uses POST, and so the one that gets the zero Content-Length.
    return fetchRecord<SignedStream>(request({QStringLiteral("tracks"), trackId, QStringLiteral("stream")}, "POST"));
}

}  // namespace sivaro
