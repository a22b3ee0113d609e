#pragma once

#include "LoopbackPeer.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSettings>
#include <QTest>
#include <QWaitCondition>

#include <memory>

// A catalogue on a loopback peer, set as the address the online store reaches. Each path
// answers as it is told; while held, an answer waits until released (at most a few seconds,
// so no test can hang on it), and the requests after it wait behind it.
class CatalogueServer {
public:
    CatalogueServer()
        : peer_(std::make_unique<LoopbackPeer>())
    {
        start();
    }

    LoopbackPeer& peer() { return *peer_; }

    // A path as sent, e.g. "/v1/catalog/home", "/v1/collections/late" or "/covers/a.jpg".
    void answer(const QByteArray& rawPath, PeerReply reply)
    {
        QMutexLocker lock(&state_->mutex);
        state_->replies.insert(rawPath, std::move(reply));
    }

    // Until a request for the path has arrived. The peer logs a request only once its answer
    // is ready; this sees held ones too.
    bool waitForPath(const QByteArray& rawPath) const
    {
        return QTest::qWaitFor(
            [&] {
                QMutexLocker lock(&state_->mutex);
                return state_->paths.contains(rawPath);
            },
            5000);
    }

    // Holds the answers for one path (all of them when none is given).
    void hold(const QByteArray& rawPath = {})
    {
        QMutexLocker lock(&state_->mutex);
        state_->held = true;
        state_->heldPath = rawPath;
    }

    void release()
    {
        QMutexLocker lock(&state_->mutex);
        state_->held = false;
        state_->released.wakeAll();
    }

    // Refuses connections from now on, as a network that is down.
    void stop()
    {
        release();
        peer_.reset();
    }

    // Listens again (on another port, which the store is told).
    void restart()
    {
        peer_ = std::make_unique<LoopbackPeer>();
        start();
    }

    ~CatalogueServer() { release(); }

private:
    struct State {
        QMutex mutex;
        QWaitCondition released;
        bool held = false;
        QByteArray heldPath;
        QHash<QByteArray, PeerReply> replies;
        QList<QByteArray> paths;
    };

    void start()
    {
        QSettings().setValue(QStringLiteral("sivaroApiUrl"), peer_->origin());
        peer_->fallback([state = state_](const PeerRequest& request) {
            QMutexLocker lock(&state->mutex);
            state->paths.append(request.rawPath);
            if (state->held && (state->heldPath.isEmpty() || state->heldPath == request.rawPath))
                state->released.wait(&state->mutex, 5000);
            return state->replies.value(request.rawPath, PeerReply::withStatus(404));
        });
    }

    std::shared_ptr<State> state_ = std::make_shared<State>();
    std::unique_ptr<LoopbackPeer> peer_;
};
