#include "Audio/StreamResolver.h"

#include "Data/UrlText.h"

namespace sivaro {

bool StreamResolver::shouldRetryCloudOpen(const QString& path, bool hasAudio, bool pathRetried)
{
    if (hasAudio || pathRetried)
        return false;
    const QUrl url(path);
    return url.isValid() && url.scheme().compare(QLatin1String("sivaro"), Qt::CaseInsensitive) == 0
        && url.host() == QLatin1String("track") && !url.fileName().isEmpty();
}

void PassThroughStreamResolver::resolve(const QString& path, bool fresh, Done done)
{
    (void)fresh;
    const std::optional<QUrl> url = parseStrictUrl(path);
    if (!url || url->scheme().isEmpty()) {
        done(StreamTarget{QUrl::fromLocalFile(path), {}});
        return;
    }
    const QString scheme = url->scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        done(StreamTarget{*url, {}});
        return;
    }
    done(std::nullopt);
}

}  // namespace sivaro
