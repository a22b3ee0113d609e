#include "Online/JsonFileReader.h"

#include "Online/OnlineFiles.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace sivaro {

std::optional<QJsonValue> JsonFileReader::read(const QString& name)
{
    QFile file(OnlineFiles::directory() + u'/' + name);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    if (document.isObject())
        return document.object();
    if (document.isArray())
        return document.array();
    return std::nullopt;
}

}  // namespace sivaro
