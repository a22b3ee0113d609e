#pragma once

#include "LoopbackPeer.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>

// The catalogue's update configuration on a loopback peer. This platform gets the answer the
// test sets; any other platform is always told that an update is required, so an answer
// applied for the wrong platform would block.
class UpdateCatalogue {
public:
    struct Answer {
        int status = 200;
        qint64 minimum = 0;
        qint64 latest = 0;
    };

    UpdateCatalogue()
    {
        peer_.route("GET", "/v1/app-config", [this](const PeerRequest& request) {
            if (request.queryValue(QStringLiteral("platform")) != QLatin1String("linux"))
                return config(999'999, 999'999);
            const Answer answer = linuxAnswer();
            if (answer.status != 200)
                return PeerReply::withStatus(answer.status);
            return config(answer.minimum, answer.latest);
        });
        peer_.route("GET", "/v1/donate",
            PeerReply::json(R"({"enabled":true,"links":[{"label":"Site","url":"https://sivaro.app/donate"}]})"));
    }

    LoopbackPeer& peer() { return peer_; }
    const LoopbackPeer& peer() const { return peer_; }

    void answerLinux(Answer answer)
    {
        QMutexLocker lock(&mutex_);
        linux_ = answer;
    }

    // How many configuration requests arrived.
    int answered() const
    {
        int count = 0;
        for (const PeerRequest& request : peer_.requests())
            count += request.rawPath.startsWith("/v1/app-config") ? 1 : 0;
        return count;
    }

private:
    static PeerReply config(qint64 minimum, qint64 latest)
    {
        return PeerReply::json(QJsonDocument(QJsonObject {{QStringLiteral("minVersionCode"), minimum},
                                                 {QStringLiteral("latestVersionCode"), latest}})
                                   .toJson());
    }

    // The peer answers on its own thread.
    Answer linuxAnswer() const
    {
        QMutexLocker lock(&mutex_);
        return linux_;
    }

    mutable QMutex mutex_;
    Answer linux_;
    LoopbackPeer peer_;
};
