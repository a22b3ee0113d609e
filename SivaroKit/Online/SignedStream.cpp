/*
 * Validates the JSON in stages before it builds anything: the shape first, then the URL, then the
 * expiry and the scheme. The first stage that fails decides which error the caller gets.
 */
#include "Online/SignedStream.h"

#include "Online/JsonValues.h"
#include "Online/OnlineUrls.h"
#include "Online/Rfc3339.h"

#include <QJsonObject>

namespace sivaro {

using namespace Qt::Literals::StringLiterals;

namespace {

bool isPlayableAddress(const QString& text)
{
    return hasRawScheme(text, u"https") || (hasRawScheme(text, u"http") && rawHost(text) == u"localhost");
}

}  // namespace

OnlineResult<SignedStream> SignedStream::fromJson(const QJsonValue& value)
{
    // A value that is not an object gives an empty object here, and isObject() below rejects it.
    const QJsonObject object = value.toObject();
    const auto urlText = json::text(object.value("url"_L1));
    const auto expiryText = json::text(object.value("expiresAt"_L1));
    if (!value.isObject() || !urlText || !expiryText)
        return OnlineHTTPError::decode();
    const auto url = parseUrl(*urlText);
    if (!url)
        return OnlineHTTPError::decode();
    const auto expiresAt = parseRfc3339(*expiryText);
    if (!expiresAt || !isPlayableAddress(*urlText))
        return OnlineHTTPError::invalidResponse();
    return SignedStream{*url, *expiresAt};
}

}  // namespace sivaro
