#pragma once

#include <QDBusConnection>
#include <QObject>

namespace sivaro {

// Tells when the machine woke from sleep: logind's PrepareForSleep(false), accepted only from
// the owner of logind's bus name. Without that bus (a container, a test) it stays silent.
class WakeNotifier final : public QObject {
    Q_OBJECT

public:
    explicit WakeNotifier(QDBusConnection bus = QDBusConnection::systemBus(), QObject* parent = nullptr);

signals:
    void woke();

private slots:
    void onPrepareForSleep(bool sleeping);
};

}  // namespace sivaro
