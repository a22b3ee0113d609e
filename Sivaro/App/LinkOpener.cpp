#include "App/LinkOpener.h"

#include "App/MacAboutLinks.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace sivaro {

LinkOpener::LinkOpener(Open open)
    : open_(open ? std::move(open) : Open(&QDesktopServices::openUrl))
{
}

bool LinkOpener::isWebAddress(const QUrl& url)
{
    // QUrl keeps the scheme lower-cased, so "HTTPS://host/" is the same address.
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

bool LinkOpener::openHttpsUrl(const QUrl& url) const
{
    return isWebAddress(url) && open_(url);
}

bool LinkOpener::openMail(const QUrl& contactUrl) const
{
    const bool ours = contactUrl.isValid() && contactUrl.scheme() == QLatin1String("mailto")
        && contactUrl.path() == MacAboutLinks::supportAddress();
    return ours && open_(contactUrl);
}

bool LinkOpener::openFolder(const QString& path) const
{
    const QFileInfo folder(path);
    if (path.isEmpty() || !folder.isAbsolute() || !folder.isDir())
        return false;
    return open_(QUrl::fromLocalFile(QDir::cleanPath(folder.absoluteFilePath())));
}

}  // namespace sivaro
