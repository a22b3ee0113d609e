#pragma once

#include "Online/OnlineHTTP.h"
#include "Online/OnlineResult.h"
#include "Online/OnlineTypes.h"
#include "Online/RadioDirectory.h"
#include "Online/ServerModels.h"

#include <QJsonValue>
#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <utility>

namespace sivaro {

// The public radio directory: finds a working mirror, asks it for stations and reports plays.
// All calls of one client share one mirror choice. It lives on the main thread, so each change
// of the choice is complete between two awaits and none spans a request; the choice lives
// beside the client so that a call still waiting when the client goes finds it intact.
class RadioClient {
public:
    using Query = QList<std::pair<QString, QString>>;
    using Stations = QList<RadioStation>;

    // `random` drives the shuffle of the listed mirrors; it must outlive the client.
    explicit RadioClient(bool allowCleartext, RadioDirectory directory = RadioDirectory::product(),
                         QRandomGenerator* random = QRandomGenerator::global());

    QCoro::Task<OnlineResult<Stations>> vietnam();
    QCoro::Task<OnlineResult<Stations>> genre(RadioGenre genre);
    // The text goes out exactly as given, as one value.
    QCoro::Task<OnlineResult<Stations>> search(QString text);
    // Up to four mirrors are tried; the error is the last attempt's.
    QCoro::Task<OnlineResult<Stations>> fetch(QStringList path, Query query);
    // Reports a play; never fails and never changes the mirror choice. An identifier that is
    // not one path segment sends nothing.
    QCoro::Task<> click(QString uuid);

    // One directory record as a playable station, or nothing when it cannot be streamed here.
    static std::optional<RadioStation> station(const QJsonObject& record, bool allowCleartext);
    // "Sivaro/" and the application's version ("0" when it has none).
    static OnlineHTTP::Headers headers();

private:
    struct Choice {
        bool allowCleartext = false;
        RadioDirectory directory;
        QRandomGenerator* random = nullptr;
        std::optional<QUrl> selected;
        QList<QUrl> candidates;
    };

    static QCoro::Task<OnlineResult<Stations>> attempts(std::shared_ptr<Choice> choice, QList<QByteArray> segments,
                                                        Query query);
    static QCoro::Task<QUrl> server(std::shared_ptr<Choice> choice);
    static QList<QUrl> discovered(const OnlineResult<QJsonDocument>& list, Choice& choice);
    static QUrl address(const QUrl& mirror, const QList<QByteArray>& segments, const Query& query);

    std::shared_ptr<Choice> m_choice;
};

}  // namespace sivaro
