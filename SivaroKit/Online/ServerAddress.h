#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>
#include <utility>

namespace sivaro {

// Query items in the order they are sent.
using ServerQuery = QList<std::pair<QString, QString>>;

// Builds every address sent to a media server. Path parts come from server data (user, album
// and song ids), so each becomes exactly one segment; query keys and values are encoded down to
// the unreserved characters, because servers read a literal "+" as a space.
class ServerAddress {
public:
    // Nothing when a path part is empty, "." or "..": it would name another route.
    static std::optional<QUrl> make(const QUrl& base, const QStringList& path, const ServerQuery& query = {});
};

}  // namespace sivaro
