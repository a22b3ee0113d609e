#include "Views/Online/UpdateDownload.h"

#include "App/LinkOpener.h"
#include "App/MacAboutLinks.h"
#include "Online/OnlineTypes.h"

namespace sivaro {

const QUrl& defaultUpdateDownloadURL()
{
    static const QUrl url = [] {
        QUrl site;
        site.setScheme(QStringLiteral("https"));
        site.setHost(MacAboutLinks::siteHost());
        return site;
    }();
    return url;
}

QUrl updateDownloadUrl(const UpdateInfo& info)
{
    // The store keeps only https addresses; one that is not would open nothing at all.
    if (info.storeUrl && LinkOpener::isWebAddress(*info.storeUrl))
        return *info.storeUrl;
    return defaultUpdateDownloadURL();
}

void openUpdateDownload(const LinkOpener& links, const UpdateInfo& info)
{
    links.openHttpsUrl(updateDownloadUrl(info));
}

}  // namespace sivaro
