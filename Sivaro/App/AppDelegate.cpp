/*
 * Gathers URLs from separate open() calls and hands them to one receiver as a single batch when
 * the timer runs out. Until a receiver is set they stay in waiting_, and setting one starts the
 * timer for them.
 */
#include "App/AppDelegate.h"

#include "App/AppModel.h"

#include <QPointer>

namespace sivaro {

AppDelegate::AppDelegate(std::chrono::milliseconds quietSpell, QObject* parent)
    : QObject(parent)
{
    flush_.setSingleShot(true);
    // A coarse timer may fire early and split one hand-over into two batches.
    flush_.setTimerType(Qt::PreciseTimer);
    flush_.setInterval(quietSpell);
    connect(&flush_, &QTimer::timeout, this, &AppDelegate::flush);
}

void AppDelegate::open(const QList<QUrl>& urls)
{
    waiting_.append(urls);
    scheduleFlush();
}

void AppDelegate::setModel(AppModel& model)
{
    QPointer<AppModel> weak(&model);
    setReceiver([weak](const QList<QUrl>& urls) {
        if (weak)
            weak->open(urls);
    });
}

void AppDelegate::setReceiver(Open receiver)
{
    receiver_ = std::move(receiver);
    if (!waiting_.isEmpty())
        scheduleFlush();
}

// Starting a running timer restarts it: at 250 ms, calls at 0 and 200 ms give one batch at 450 ms.
void AppDelegate::scheduleFlush() { flush_.start(); }

void AppDelegate::flush()
{
    if (!receiver_)
        return;
    // Emptied before the call, so URLs the receiver queues meanwhile form a new batch.
    const QList<QUrl> batch = std::exchange(waiting_, {});
    receiver_(batch);
}

}  // namespace sivaro
