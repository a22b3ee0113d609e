#pragma once

#include <QObject>

#include <csignal>

class QSocketNotifier;

namespace sivaro {

// Turns SIGTERM, SIGINT and SIGHUP into an orderly quit of the event loop, so that a logout or
// a kill still runs the application's will-terminate work. The handler only writes a byte into
// a pipe; the quit happens on the main thread. One instance at a time; the handlers it replaced
// come back when it is destroyed.
class QuitOnSignals : public QObject {
    Q_OBJECT

public:
    explicit QuitOnSignals(QObject* parent = nullptr);
    ~QuitOnSignals() override;

private:
    static void handle(int signal);

    QSocketNotifier* notifier_ = nullptr;
    struct sigaction previous_[3] = {};
};

}  // namespace sivaro
