#pragma once

#include "Online/DonateConfig.h"

#include <QScrollArea>

class QLabel;
class QVBoxLayout;

namespace sivaro {
class AppModel;
}

// The donation window's content for one configuration: a bank transfer with its scannable
// code, a MoMo wallet and links, each value with a button that copies it. Every value and
// label is shown as the service sent it; only https links are offered.
class DonateView : public QScrollArea {
    Q_OBJECT

public:
    static constexpr int kMaxColumnWidth = 490;
    // The transfer note written into the code.
    static inline const QString kNote = QStringLiteral("Ung ho Sivaro");

    DonateView(sivaro::AppModel& model, sivaro::DonateConfig config, QWidget* parent = nullptr);

    // The text the bank card's code carries; none when the values cannot make one.
    [[nodiscard]] static std::optional<QString> payload(const sivaro::DonateConfig::Bank& bank);
    [[nodiscard]] bool copied() const { return copied_ != nullptr; }

private:
    [[nodiscard]] QWidget* bankCard(const sivaro::DonateConfig::Bank& bank);
    [[nodiscard]] QWidget* momoCard(const sivaro::DonateConfig::MoMo& momo);
    [[nodiscard]] QWidget* linksRow();
    [[nodiscard]] QLayout* copyRow(const QString& label, const QString& value, QWidget* parent);
    void copy(const QString& value);

    sivaro::AppModel& model_;
    sivaro::DonateConfig config_;
    QVBoxLayout* items_ = nullptr;
    QLabel* copied_ = nullptr;
};
