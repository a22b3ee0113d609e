#pragma once

#include <QString>
#include <QStringView>
#include <QUrl>

namespace sivaro {

// Downloads the cover of a played online item once into the artwork folder, under a key
// derived from the item. A download is never awaited and never reported: the views find the
// file when it has arrived. Main thread only.
class CoverCache {
public:
    static constexpr qint64 maxBytes = 4'999'999;

    // "online-" and the first 120 lower-case hex digits of the UTF-8 text kind + ":" + id, then
    // ".img". Hex digits only, so no key can name a path outside the artwork folder.
    static QString artworkKey(QStringView kind, QStringView id);

    // Fetches `address` into the key's file unless that file exists or the address is not
    // http(s). `sameOrigin`: the address carries credentials, so no redirect may leave its
    // origin. The address is never logged or cached.
    static void fetch(const QUrl& address, const QString& key, bool sameOrigin);
};

}  // namespace sivaro
