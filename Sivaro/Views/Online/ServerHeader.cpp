#include "Views/Online/ServerHeader.h"

#include "Data/L10n.h"
#include "Views/Components/IconButton.h"
#include "Views/Components/SChip.h"
#include "Views/Components/SToggle.h"
#include "Views/Components/Theme.h"
#include "Views/Online/HorizontalStrip.h"
#include "Views/Online/PlainLabel.h"

#include <QHBoxLayout>

namespace sivaro {

namespace {
constexpr int kPadding = 24;
constexpr int kSpacing = 10;
constexpr int kChipSpacing = 8;
constexpr int kChipPadding = 2;
constexpr int kMinGap = 8;
const QString kServerSymbol = QStringLiteral("server.rack");
} // namespace

ServerHeader::ServerHeader(QWidget* parent)
    : QWidget(parent)
    , chipRow_(new QWidget)
    , chipLayout_(new QHBoxLayout(chipRow_))
    , add_(new SChip(L("server_add"), QStringLiteral("plus"), false, chipRow_))
    , dataSaverGroup_(new QWidget(this))
    , dataSaver_(new SToggle(L("server_data_saver"), SToggle::Size::small, dataSaverGroup_))
    , remove_(new IconButton(QStringLiteral("trash"), L("server_remove"), 15, false, this))
{
    chipLayout_->setContentsMargins(0, kChipPadding, 0, kChipPadding);
    chipLayout_->setSpacing(kChipSpacing);
    chipLayout_->addWidget(add_);
    strip_ = new HorizontalStrip(chipRow_, this);
    connect(add_, &SChip::clicked, this, &ServerHeader::addRequested);

    auto* saver = new QHBoxLayout(dataSaverGroup_);
    saver->setContentsMargins(0, 0, 0, 0);
    saver->setSpacing(8);
    saver->addWidget(new PlainLabel(L("server_data_saver"), SV::small(), SC::textMuted(), dataSaverGroup_));
    saver->addWidget(dataSaver_);
    dataSaverGroup_->setToolTip(Theme::plainToolTip(L("server_data_saver_desc")));
    connect(dataSaver_, &SToggle::toggleRequested, this, &ServerHeader::dataSaverRequested);
    connect(remove_, &IconButton::clicked, this, &ServerHeader::removeRequested);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kPadding, 0, kPadding, 0);
    row->setSpacing(kSpacing);
    row->addWidget(strip_, 1);
    row->addSpacing(kMinGap);
    row->addWidget(dataSaverGroup_);
    row->addWidget(remove_);
}

void ServerHeader::setAccounts(const QList<ServerAccount>& accounts, const QString& activeId)
{
    if (accounts == shownAccounts_ && activeId == shownActiveId_)
        return;
    shownAccounts_ = accounts;
    shownActiveId_ = activeId;
    // The clicked chip may be among these: it goes once its click has ended.
    for (SChip* chip : std::as_const(chips_)) {
        chipLayout_->removeWidget(chip);
        chip->hide();
        chip->deleteLater();
    }
    chips_.clear();
    for (const ServerAccount& account : accounts) {
        const bool active = account.id == activeId;
        auto* chip = new SChip(account.name, active ? kServerSymbol : QString(), active, chipRow_);
        connect(chip, &SChip::clicked, this, [this, id = account.id] { emit serverChosen(id); });
        chipLayout_->insertWidget(int(chips_.size()), chip);
        chips_.append(chip);
    }
    chipRow_->adjustSize();
    strip_->updateGeometry();
}

void ServerHeader::setDataSaver(bool on) { dataSaver_->setOn(on); }

}  // namespace sivaro
