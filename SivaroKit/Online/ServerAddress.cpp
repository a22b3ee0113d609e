/*
 * Builds a request address by encoding each path part on its own, appending the segments to the
 * base and attaching the encoded query; one unusable part abandons the whole address.
 */
#include "Online/ServerAddress.h"

#include "Online/OnlineUrls.h"

namespace sivaro {

std::optional<QUrl> ServerAddress::make(const QUrl& base, const QStringList& path, const ServerQuery& query)
{
    QList<QByteArray> segments;
    segments.reserve(path.size());
    for (const QString& part : path) {
        auto segment = encodePathSegment(part);
        if (!segment)
            return std::nullopt;
        segments.append(std::move(*segment));
    }
    QUrl url = appendPathSegments(base, segments);
    if (!query.isEmpty()) {
        // Encoding comes before joining, so a "&" or "=" inside a value cannot start another item.
        QList<QByteArray> items;
        items.reserve(query.size());
        for (const auto& [key, value] : query)
            items.append(encodeQueryValue(key) + '=' + encodeQueryValue(value));
        // Strict mode keeps every escape as written (%2B stays %2B).
        url.setQuery(QString::fromLatin1(items.join('&')), QUrl::StrictMode);
    }
    return url;
}

}  // namespace sivaro
