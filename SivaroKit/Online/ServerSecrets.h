#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace sivaro {

// The secret of each media-server account, one item per account id in the desktop's secret
// service. There is no fallback to a file: without a secret service nothing is stored.
// Main thread only.
class ServerSecrets {
public:
    static QString service();

    // Nothing on any failure (no item, no secret service, bytes that are not UTF-8).
    static QCoro::Task<std::optional<QString>> read(QString id);
    // The outcome is not reported: an item that cannot be deleted stays behind.
    static QCoro::Task<> remove(QString id);
    // Replaces the item; false, with a console line naming the secret service's error, when
    // the new item could not be stored.
    static QCoro::Task<bool> save(QString secret, QString id);
};

}  // namespace sivaro
