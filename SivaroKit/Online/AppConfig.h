#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace sivaro {

// The update message in the two languages the service writes it in.
struct LocalizedUpdateMessage {
    QString vi;
    QString en;

    // "vi" gives the Vietnamese text, anything else (or no language) the English one; each
    // falls back to the other, and an empty result is none.
    std::optional<QString> text(const std::optional<QString>& language) const;

    static LocalizedUpdateMessage fromJson(const QJsonValue& value);
    QJsonObject toJson() const;
    friend bool operator==(const LocalizedUpdateMessage&, const LocalizedUpdateMessage&) = default;
};

// The application's configuration as the catalogue service gives it for this platform.
// Read leniently field by field; only a value that is not an object is refused.
struct AppConfig {
    qint64 minVersionCode = 0;
    qint64 latestVersionCode = 0;
    LocalizedUpdateMessage message;
    QString storeUrl;

    static std::optional<AppConfig> fromJson(const QJsonValue& value);
    QJsonObject toJson() const;
    friend bool operator==(const AppConfig&, const AppConfig&) = default;
};

}  // namespace sivaro
