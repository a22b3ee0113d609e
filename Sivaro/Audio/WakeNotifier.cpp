/*
 * Subscribes to logind's sleep signal on the given bus and passes on only the wake-up half.
 */
#include "Audio/WakeNotifier.h"

namespace sivaro {

WakeNotifier::WakeNotifier(QDBusConnection bus, QObject* parent)
    : QObject(parent)
{
    if (!bus.isConnected())
        return;
    bus.connect(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"), this,
                SLOT(onPrepareForSleep(bool)));
}

void WakeNotifier::onPrepareForSleep(bool sleeping)
{
    // The signal carries true before sleep and false after it.
    if (!sleeping)
        emit woke();
}

}  // namespace sivaro
