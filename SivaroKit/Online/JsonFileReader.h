#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

namespace sivaro {

// The one reader of the JSON files in the product folder. A file that is missing, empty or
// not JSON reads as nothing: every local cache treats a damaged file as no file.
class JsonFileReader {
public:
    // `name` inside OnlineFiles::directory(); the top-level object or array.
    static std::optional<QJsonValue> read(const QString& name);
};

}  // namespace sivaro
