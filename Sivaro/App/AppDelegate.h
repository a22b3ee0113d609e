#pragma once

#include <QList>
#include <QObject>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <functional>

namespace sivaro {

class AppModel;

// Collects the files handed to the application (launch arguments, a second launch) and passes
// them on together, a short quiet spell after the last one arrives. Nothing is passed on before
// the main window has first been shown: until then the files wait. Main thread only.
class AppDelegate : public QObject {
    Q_OBJECT

public:
    using Open = std::function<void(const QList<QUrl>&)>;

    explicit AppDelegate(std::chrono::milliseconds quietSpell = std::chrono::milliseconds(250),
        QObject* parent = nullptr);

    // Queues the files, in the order given, and restarts the quiet spell.
    void open(const QList<QUrl>& urls);
    // The main window has appeared: from now on the files go to the model.
    void setModel(AppModel& model);
    // As setModel, with any receiver of the batches.
    void setReceiver(Open receiver);

    [[nodiscard]] const QList<QUrl>& waiting() const { return waiting_; }

private:
    void scheduleFlush();
    void flush();

    Open receiver_;
    QList<QUrl> waiting_;
    QTimer flush_;
};

}  // namespace sivaro
