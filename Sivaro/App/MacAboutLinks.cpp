#include "App/MacAboutLinks.h"

#include "App/LinkOpener.h"

namespace sivaro::MacAboutLinks {

namespace {

QUrl siteAddress(const QString& path)
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(siteHost());
    url.setPath(path);
    return url;
}

}  // namespace

QString siteHost() { return QStringLiteral(SIVARO_SITE_HOST); }

QString supportAddress() { return QStringLiteral(SIVARO_SUPPORT_EMAIL); }

QString developerCredit() { return QStringLiteral(SIVARO_DEVELOPER_CREDIT); }

const QUrl& website()
{
    static const QUrl url = siteAddress(QStringLiteral("/"));
    return url;
}

const QUrl& privacy()
{
    static const QUrl url = siteAddress(QStringLiteral("/privacy/"));
    return url;
}

QUrl contactUrl(const QString& version)
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(supportAddress());
    // Every reserved character of the subject is encoded, so a version can never add a query item.
    url.setQuery(QStringLiteral("subject=")
            + QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("Sivaro for Linux ") + version)),
        QUrl::StrictMode);
    return url.isValid() ? url : QUrl();
}

void contact(const LinkOpener& links, const QString& version)
{
    links.openMail(contactUrl(version));
}

}  // namespace sivaro::MacAboutLinks
