/*
 * Runs one update check at a time as a coroutine that watches its owner through a QPointer.
 * start() turns away a second call while checking_ is set, and the coroutine sets and clears that
 * flag around the service's answer.
 */
#include "Views/Online/UpdateCheck.h"

#include "Online/OnlineService.h"

#include <QPointer>

#include <qcoro/qcorotask.h>

struct UpdateCheckTask {
    // By value: the view that asked may be gone when the service answers.
    static QCoro::Task<> run(QPointer<UpdateCheck> self, std::function<void()> before, std::function<void()> after)
    {
        self->setChecking(true);
        if (before)
            before();
        QCoro::Task<> check = self->online_.checkForUpdate();
        co_await check;
        if (!self)
            co_return;
        // Cleared before `after` runs, so `after` may start another check.
        self->setChecking(false);
        if (after)
            after();
    }
};

UpdateCheck::UpdateCheck(sivaro::OnlineService& online, QObject* parent)
    : QObject(parent)
    , online_(online)
{
}

void UpdateCheck::start(std::function<void()> before, std::function<void()> after)
{
    if (checking_)
        return;
    // A QCoro task starts at once and runs on when its handle is dropped, so checking_ is already
    // set when start() returns.
    UpdateCheckTask::run(this, std::move(before), std::move(after));
}

void UpdateCheck::setChecking(bool checking)
{
    if (checking_ == checking)
        return;
    checking_ = checking;
    emit checkingChanged();
}
