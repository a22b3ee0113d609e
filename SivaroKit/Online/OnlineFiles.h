#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>
#include <QUrl>

namespace sivaro {

// The product's folder in the user's data folder ("~/.local/share/Sivaro"), its "artwork"
// subfolder shared by the library's thumbnails and the downloaded covers, and the atomic
// writers every local cache uses. Safe to call from any thread.
class OnlineFiles {
public:
    // Created with its parents on every access; a failure to create it is ignored, so later
    // reads find nothing and writes fail silently.
    static QString directory();

    // The file named by an artwork key in the artwork folder (created on every call). A key
    // that is not a bare file name ("../x", "a/b", "..") gives an empty URL: keys come from
    // the library cache and from servers, and must never reach outside that folder.
    static QUrl artworkURL(const QString& key);
    static bool isArtworkKey(const QString& key);

    // Compact JSON written atomically to `name` in directory(). A value holding a NaN or an
    // infinity cannot be stored faithfully (it would come back as null), so nothing is written
    // and the previous file stays as it was. Errors are ignored.
    static void write(const QJsonValue& value, const QString& name);

    // Replaces the file at `path` whole, or leaves it as it was: never a mixture.
    static bool writeFile(const QString& path, const QByteArray& bytes);
};

}  // namespace sivaro
