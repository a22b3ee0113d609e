#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace sivaro {

// How the donation window may take a donation, as the catalogue service configures it.
// Read strictly: a missing required key, or an optional one of the wrong type, fails the
// whole configuration, so a half-read bank account is never shown.
struct DonateConfig {
    struct Bank {
        QString bin;  // the bank's identification number
        QString bankName;
        QString accountNo;
        QString accountName;
        friend bool operator==(const Bank&, const Bank&) = default;
    };
    struct MoMo {
        QString phone;
        QString name;
        std::optional<QUrl> link;
        friend bool operator==(const MoMo&, const MoMo&) = default;
    };
    struct Link {
        QString label;
        QUrl url;
        friend bool operator==(const Link&, const Link&) = default;
    };

    bool enabled = false;
    QString message;
    std::optional<Bank> bank;
    std::optional<MoMo> momo;
    QList<Link> links;
    QList<QString> storeProducts;  // carried and written back; nothing on this platform reads it

    // A bank account, a MoMo wallet or at least one link.
    bool hasMacChannel() const;

    // The check every service-given address passes before it is handed to the desktop: https
    // with a host, nothing else (no http, file:, javascript: or custom scheme).
    static bool isSafeToOpen(const QUrl& url);

    static std::optional<DonateConfig> fromJson(const QJsonValue& value);
    QJsonObject toJson() const;
    friend bool operator==(const DonateConfig&, const DonateConfig&) = default;
};

}  // namespace sivaro
