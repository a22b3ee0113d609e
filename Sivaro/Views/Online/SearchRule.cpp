#include "Views/Online/SearchRule.h"

#include <QTextBoundaryFinder>
#include <QTimer>

#include <qcoro/qcorotimer.h>

namespace sivaro {

QString SearchRule::trimmed(const QString& query)
{
    return query.trimmed();
}

int SearchRule::characters(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

bool SearchRule::tooShort(const QString& trimmed)
{
    return characters(trimmed) < kMinCharacters;
}

QString SearchRule::key(const QString& trimmed, int retryToken)
{
    return trimmed + u'|' + QString::number(retryToken);
}

namespace {

QCoro::Task<> sleepOnTimer(std::chrono::milliseconds pause)
{
    // QTimer counts on the monotonic clock, so a change of the wall clock cannot stretch the
    // pause; a precise timer never fires early, as a coarse one may by 5 %.
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    timer.start(pause);
    co_await timer;
}

}  // namespace

SearchRule::Sleeper SearchRule::timerSleeper()
{
    return &sleepOnTimer;
}

}  // namespace sivaro
