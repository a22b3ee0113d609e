#pragma once

#include "LoopbackPeer.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSettings>
#include <QTest>
#include <QWaitCondition>

#include <atomic>
#include <memory>

// A catalogue on a loopback peer, set as the address the online store reaches. Each path
// answers as it is told; while held, the next answer waits until released (at most a few
// seconds, so no test can hang on it), and the requests after it wait behind it.
class CatalogueServer {
public:
    CatalogueServer()
        : peer_(std::make_unique<LoopbackPeer>())
    {
        start();
    }

    LoopbackPeer& peer() { return *peer_; }

    // A path under /v1/catalog, e.g. "/home" or "/collections/late-night".
    void answer(const QByteArray& path, PeerReply reply)
    {
        QMutexLocker lock(&state_->mutex);
        state_->replies.insert("/v1/catalog" + path, std::move(reply));
    }

    // Requests that have arrived, held ones included (the peer logs a request only once its
    // answer is ready).
    int arrived() const { return state_->arrived; }
    bool waitForArrivals(int count) const
    {
        return QTest::qWaitFor([&] { return state_->arrived >= count; }, 5000);
    }

    void hold()
    {
        QMutexLocker lock(&state_->mutex);
        state_->held = true;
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
        QHash<QByteArray, PeerReply> replies;
        std::atomic<int> arrived {0};
    };

    void start()
    {
        QSettings().setValue(QStringLiteral("sivaroApiUrl"), peer_->origin());
        peer_->fallback([state = state_](const PeerRequest& request) {
            ++state->arrived;
            QMutexLocker lock(&state->mutex);
            if (state->held)
                state->released.wait(&state->mutex, 5000);
            return state->replies.value(request.rawPath, PeerReply::withStatus(404));
        });
    }

    std::shared_ptr<State> state_ = std::make_shared<State>();
    std::unique_ptr<LoopbackPeer> peer_;
};
