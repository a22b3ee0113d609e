/*
 * Turns a donation configuration into a scrolled column of cards; bank, wallet and links appear
 * only when configured. The constructor builds everything once. The cards make their value rows
 * with copyRow(), whose button leads to copy() and from there to the clipboard and the
 * confirmation label. Links open through the model, and get a button only if isSafeToOpen()
 * accepts them. The view keeps its own configuration but holds the model by reference, so the
 * model must outlive it.
 */
#include "Views/Settings/DonateView.h"

#include "App/AppModel.h"
#include "Data/L10n.h"
#include "Online/QrCode.h"
#include "Online/VietQR.h"
#include "Views/Components/Card.h"
#include "Views/Settings/CentredColumn.h"
#include "Views/Components/IconButton.h"
#include "Views/Components/PlainLabel.h"
#include "Views/Components/Theme.h"
#include "Views/Settings/QrImageView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using sivaro::DonateConfig;
using sivaro::L;

namespace {

// A button showing a text from outside exactly: "&" would otherwise mark a shortcut key.
QPushButton* linkButton(const QString& label, QWidget* parent)
{
    auto* button = new QPushButton(QString(label).replace(QLatin1Char('&'), QStringLiteral("&&")), parent);
    // The accessible name takes the label as it came: "A & B" becomes "A && B" as button text but
    // stays "A & B" here.
    button->setAccessibleName(label);
    button->setDefault(true);
    button->setAutoDefault(false);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

Card* channelCard(const QString& title, QWidget* parent)
{
    auto* card = new Card(16, parent);
    card->layout()->setSpacing(10);
    card->layout()->addWidget(new PlainLabel(title, SV::section(), SC::text(), card));
    return card;
}

}  // namespace

DonateView::DonateView(sivaro::AppModel& model, DonateConfig config, QWidget* parent)
    : QScrollArea(parent)
    , model_(model)
    , config_(std::move(config))
{
    // Created without a parent: install() at the end gives the column to this scroll area, which
    // then owns it.
    auto* column = new CentredColumn(kMaxColumnWidth, 24, 18);
    items_ = column->items();
    items_->addWidget(new PlainLabel(L("donate_title"), SV::title(), SC::text(), column));
    items_->addWidget((new PlainLabel(config_.message, SV::body(), SC::textMuted(), column))->wrapping());
    if (config_.bank)
        items_->addWidget(bankCard(*config_.bank));
    if (config_.momo)
        items_->addWidget(momoCard(*config_.momo));
    if (!config_.links.isEmpty())
        items_->addWidget(linksRow());
    column->install(*this);
}

std::optional<QString> DonateView::payload(const DonateConfig::Bank& bank)
{
    return sivaro::VietQR::payload(bank.bin, bank.accountNo, bank.accountName, kNote);
}

QWidget* DonateView::bankCard(const DonateConfig::Bank& bank)
{
    Card* card = channelCard(L("donate_bank_transfer"), nullptr);
    const std::optional<QString> text = payload(bank);
    // Both steps can fail: the values may not make a payload, or the text may not encode. The card
    // is then built without the image, and the rows below still offer the values for copying.
    std::optional<sivaro::QrCode> code = text ? sivaro::QrCode::encode(*text) : std::nullopt;
    if (code) {
        auto* image = new QrImageView(std::move(*code), card);
        image->setAccessibleName(L("donate_qr_label"));
        card->layout()->addWidget(image);
    }
    // addLayout() belongs to the box layouts, not to QLayout, hence the cast. It relies on Card
    // using a QVBoxLayout.
    auto* rows = qobject_cast<QVBoxLayout*>(card->layout());
    rows->addLayout(copyRow(L("donate_bank"), bank.bankName, card));
    rows->addLayout(copyRow(L("donate_account"), bank.accountNo, card));
    rows->addLayout(copyRow(L("donate_holder"), bank.accountName, card));
    return card;
}

QWidget* DonateView::momoCard(const DonateConfig::MoMo& momo)
{
    // The wallet's own name, the same in every language.
    Card* card = channelCard(QStringLiteral("MoMo"), nullptr);
    auto* rows = qobject_cast<QVBoxLayout*>(card->layout());
    rows->addLayout(copyRow(L("donate_phone"), momo.phone, card));
    if (!momo.name.isEmpty())
        rows->addLayout(copyRow(L("donate_holder"), momo.name, card));
    if (momo.link && DonateConfig::isSafeToOpen(*momo.link)) {
        auto* open = linkButton(L("donate_open_momo"), card);
        // The lambda keeps its own copy of the URL, so a later click does not depend on the
        // reference passed in here.
        connect(open, &QPushButton::clicked, this, [this, url = *momo.link] { model_.links().openHttpsUrl(url); });
        rows->addWidget(open, 0, Qt::AlignLeft);
    }
    return card;
}

QWidget* DonateView::linksRow()
{
    auto* row = new QWidget;
    auto* buttons = new QHBoxLayout(row);
    buttons->setContentsMargins(0, 0, 0, 0);
    for (const DonateConfig::Link& link : config_.links) {
        // A refused link is left out and the others keep their order: of three links with the
        // second refused, the first and third get buttons.
        if (!DonateConfig::isSafeToOpen(link.url))
            continue;
        auto* open = linkButton(link.label, row);
        connect(open, &QPushButton::clicked, this, [this, url = link.url] { model_.links().openHttpsUrl(url); });
        buttons->addWidget(open);
    }
    buttons->addStretch(1);
    return row;
}

QLayout* DonateView::copyRow(const QString& label, const QString& value, QWidget* parent)
{
    // The row has no parent yet. Its widgets belong to the given parent, and the caller's
    // addLayout() takes over the layout itself.
    auto* row = new QHBoxLayout;
    row->addWidget(new PlainLabel(label, SV::body(), SC::textMuted(), parent));
    row->addStretch(1);
    auto* shown = new PlainLabel(value, SV::body(), SC::text(), parent);
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(shown);
    auto* copy = new IconButton(QStringLiteral("doc.on.doc"), L("donate_copy", label), 14, false, parent);
    // The local button hides the method of the same name, so the call has to go through this->.
    connect(copy, &QAbstractButton::clicked, this, [this, value] { this->copy(value); });
    row->addWidget(copy);
    return row;
}

void DonateView::copy(const QString& value)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(value);
    // The confirmation is added once, below the last item, and stays there; later copies only
    // replace the clipboard's text.
    if (copied_)
        return;
    copied_ = new PlainLabel(L("donate_copied"), SV::small(), SC::accent(), widget());
    items_->addWidget(copied_);
}
