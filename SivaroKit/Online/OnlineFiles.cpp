#include "Online/OnlineFiles.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>

namespace sivaro {

namespace {

QString ensuredFolder(const QString& path)
{
    QDir().mkpath(path);
    return path;
}

bool holdsOnlyFiniteNumbers(const QJsonValue& value)
{
    if (value.isDouble())
        return std::isfinite(value.toDouble());
    if (value.isArray()) {
        const QJsonArray array = value.toArray();
        return std::all_of(array.begin(), array.end(), [](const QJsonValue& v) { return holdsOnlyFiniteNumbers(v); });
    }
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        return std::all_of(object.begin(), object.end(), [](const QJsonValue& v) { return holdsOnlyFiniteNumbers(v); });
    }
    return true;
}

QByteArray compactJson(const QJsonValue& value)
{
    if (value.isObject())
        return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    if (value.isArray())
        return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    // A scalar at the top: QJsonDocument holds only containers, so wrap and unwrap it.
    const QByteArray wrapped = QJsonDocument(QJsonArray { value }).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);
}

}  // namespace

QString OnlineFiles::directory()
{
    return ensuredFolder(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/Sivaro"));
}

bool OnlineFiles::isArtworkKey(const QString& key)
{
    return !key.isEmpty() && key != QLatin1String(".") && key != QLatin1String("..")
        && !key.contains(QLatin1Char('/')) && !key.contains(QChar(u'\0'));
}

QUrl OnlineFiles::artworkURL(const QString& key)
{
    const QString folder = ensuredFolder(directory() + QStringLiteral("/artwork"));
    if (!isArtworkKey(key))
        return {};
    return QUrl::fromLocalFile(folder + QLatin1Char('/') + key);
}

void OnlineFiles::write(const QJsonValue& value, const QString& name)
{
    if (value.isUndefined() || !holdsOnlyFiniteNumbers(value))
        return;
    writeFile(directory() + QLatin1Char('/') + name, compactJson(value));
}

bool OnlineFiles::writeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace sivaro
