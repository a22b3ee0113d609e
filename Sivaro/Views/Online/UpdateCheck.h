#pragma once

#include <QObject>

#include <functional>

namespace sivaro {
class OnlineService;
}

// The update check that one view starts: while it runs the view shows that it is checking and a
// second request starts nothing. The check outlives the view if it must; what the view wanted
// done afterwards then does not happen.
class UpdateCheck : public QObject {
    Q_OBJECT

public:
    explicit UpdateCheck(sivaro::OnlineService& online, QObject* parent = nullptr);

    [[nodiscard]] bool checking() const { return checking_; }

    // Unless a check runs: sets checking, runs `before`, awaits the service's check, clears
    // checking and runs `after`. Both run only while this object exists.
    void start(std::function<void()> before = {}, std::function<void()> after = {});

signals:
    void checkingChanged();

private:
    friend struct UpdateCheckTask;
    void setChecking(bool checking);

    sivaro::OnlineService& online_;
    bool checking_ = false;
};
