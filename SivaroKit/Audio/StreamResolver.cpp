/*
 * Sorts a path into local file, unchanged web address or nothing, calling done exactly once before
 * resolve() returns; text that does not parse as a URL counts as a file.
 */
#include "Audio/StreamResolver.h"

#include "Data/UrlText.h"

namespace sivaro {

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
