/*
 * Looks a key up in one process-wide cache and decodes the file only on a miss.
 */
#include "Data/ArtworkCache.h"

#include "Online/OnlineFiles.h"

#include <QCache>

namespace sivaro {

QImage ArtworkCache::image(const std::optional<QString>& key)
{
    static QCache<QString, QImage> cache(kMaxEntries);
    if (!key)
        return {};
    if (const QImage* cached = cache.object(*key))
        return *cached;
    const QString path = OnlineFiles::artworkURL(*key).toLocalFile();
    if (path.isEmpty())
        return {};
    QImage loaded(path);
    if (loaded.isNull())
        return {};
    // Each entry has QCache's default cost of 1, so the limit counts images; the cache owns this
    // copy.
    cache.insert(*key, new QImage(loaded));
    return loaded;
}

}  // namespace sivaro
