/*
 * Loads favourite stations from a JSON file and saves them back. When read() meets content it
 * cannot use, it sets a flag, and the next write() copies the old file aside before replacing it.
 */
#include "Online/RadioFavorites.h"

#include "Online/JsonValues.h"
#include "Online/OnlineFiles.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace sivaro {

using namespace Qt::Literals::StringLiterals;

namespace {

bool isStreamAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == u"http" || scheme == u"https";
}

}  // namespace

QString RadioFavorites::filePath()
{
    return OnlineFiles::directory() + u'/' + QLatin1StringView(fileName);
}

QList<RadioStation> RadioFavorites::read()
{
    QList<RadioStation> stations;
    QFile file(filePath());
    // A file that cannot be opened, as before the first save, reads as no favourites and leaves
    // the flag alone.
    if (!file.open(QIODevice::ReadOnly))
        return stations;
    const QByteArray bytes = file.readAll();
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray()) {
        // An empty file holds nothing worth keeping.
        m_keepDamagedFile = !bytes.isEmpty();
        return stations;
    }
    // Usable stations are kept even when others are dropped; one dropped entry is enough to
    // preserve the file.
    for (const QJsonValue& element : document.array()) {
        auto station = RadioStation::fromJson(element);
        if (station && isStreamAddress(station->streamUrl))
            stations.append(std::move(*station));
        else
            m_keepDamagedFile = true;
    }
    return stations;
}

void RadioFavorites::write(const QList<RadioStation>& stations)
{
    // Must come before the new list is written, while the old content is still there. Clearing the
    // flag limits this to one copy per damaged read.
    if (m_keepDamagedFile) {
        const QString stamp = QDateTime::currentDateTimeUtc().toString(u"yyyyMMdd'T'HHmmss'Z'"_s);
        QFile::copy(filePath(), filePath() + u".unreadable-"_s + stamp);
        m_keepDamagedFile = false;
    }
    OnlineFiles::write(json::array(stations), QLatin1StringView(fileName));
}

}  // namespace sivaro
