/*
 * Checks, takes apart and builds addresses. The raw helpers work on the text as typed, while the
 * encoders prepare pieces that appendPathSegments joins to a base without encoding them twice.
 */
#include "Online/OnlineUrls.h"

#include "Data/UrlText.h"

namespace sivaro {

std::optional<QUrl> parseUrl(const QString& text)
{
    const auto url = parseStrictUrl(text);
    if (!url || url->scheme().isEmpty())
        return std::nullopt;
    const bool web = url->scheme() == u"http" || url->scheme() == u"https";
    if (web && url->host().isEmpty())
        return std::nullopt;
    return url;
}

bool hasRawScheme(QStringView text, QStringView scheme)
{
    return text.size() > scheme.size() && text.startsWith(scheme) && text[scheme.size()] == u':';
}

QString rawHost(QStringView text)
{
    const qsizetype marker = text.indexOf(u"://");
    if (marker < 0)
        return {};
    QStringView authority = text.mid(marker + 3);
    const qsizetype end = authority.indexOf(u'/');
    // Without a slash the index is -1, for which left() returns the whole view.
    authority = authority.left(end);
    for (const QChar stop : {u'?', u'#'}) {
        const qsizetype at = authority.indexOf(stop);
        if (at >= 0)
            authority = authority.left(at);
    }
    const qsizetype userInfoEnd = authority.lastIndexOf(u'@');
    if (userInfoEnd >= 0)
        authority = authority.mid(userInfoEnd + 1);
    // An IPv6 host contains colons, so it is cut at its bracket, before the port search.
    if (authority.startsWith(u'[')) {
        const qsizetype close = authority.indexOf(u']');
        return close < 0 ? QString() : authority.left(close + 1).toString();
    }
    const qsizetype port = authority.indexOf(u':');
    return (port < 0 ? authority : authority.left(port)).toString();
}

std::optional<QByteArray> encodePathSegment(const QString& value)
{
    if (value.isEmpty() || value == u"." || value == u"..")
        return std::nullopt;
    return QUrl::toPercentEncoding(value);
}

QByteArray encodeQueryValue(const QString& value)
{
    return QUrl::toPercentEncoding(value);
}

QUrl appendPathSegments(const QUrl& base, const QList<QByteArray>& encodedSegments)
{
    // Trailing slashes go first: "/music//" plus "a%2Fb" gives "/music/a%2Fb". The base's query,
    // if present, stays.
    QString path = base.path(QUrl::FullyEncoded);
    while (path.endsWith(u'/'))
        path.chop(1);
    for (const QByteArray& segment : encodedSegments)
        path += u'/' + QString::fromLatin1(segment);
    QUrl url = base;
    // Tolerant mode keeps %2F as written; the default mode would encode its "%" again.
    url.setPath(path, QUrl::TolerantMode);
    return url;
}

}  // namespace sivaro
