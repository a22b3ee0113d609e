#pragma once

#include "Online/CloudClient.h"
#include "Online/OnlineTypes.h"
#include "Online/UpdateCache.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>

namespace sivaro {

// Asks the catalogue service for this platform's application configuration, keeps the last
// answer in "update.json" and turns it into the UpdateInfo that drives the update notices and
// the transport gate. While an update is required it asks again at every tick, so a gate set
// by a configuration that was withdrawn (a 404) lifts by itself. Main thread only.
class UpdateChecker : public QObject {
    Q_OBJECT

public:
    struct Options {
        std::function<QDateTime()> clock = [] { return QDateTime::currentDateTimeUtc(); };
        std::chrono::milliseconds tick{60'000};
        // The build number as text; the compiled-in value unless a test gives another.
        std::function<QString()> buildNumber = compiledBuildNumber;
    };

    static constexpr double throttleSeconds = 21'600.0;

    explicit UpdateChecker(CloudClient cloud, Options options, QObject* parent = nullptr);
    explicit UpdateChecker(CloudClient cloud = {}, QObject* parent = nullptr);

    // One check at a time: a call while one runs returns at once. Unforced, it asks only when
    // an update is required, the clock went back, or 6 hours passed since the last usable
    // answer. A configuration or a 404 is stored and reported; any other outcome changes
    // nothing, so the next unforced check asks again.
    QCoro::Task<> check(bool force);

    UpdateInfo makeInfo() const;
    const UpdateCache& cache() const { return m_cache; }

    // Receives the new information after every check that got a usable answer.
    std::function<void(const UpdateInfo&)> onChange;

    static QString compiledBuildNumber();

private:
    void onTick();
    bool isDue() const;

    UpdateCache m_cache;
    QTimer m_timer;
    bool m_checking = false;
    CloudClient m_cloud;
    Options m_options;
};

}  // namespace sivaro
