#pragma once

#include <QList>
#include <QUrl>

#include <functional>

// Stands in for the desktop's browser, mail program and file manager: records every address the
// application's link opener lets through. Hand `open()` to AppModel::Wiring::openUrl.
struct OpenedLinks {
    QList<QUrl> urls;

    [[nodiscard]] std::function<bool(const QUrl&)> open()
    {
        return [this](const QUrl& url) {
            urls.append(url);
            return true;
        };
    }
};
