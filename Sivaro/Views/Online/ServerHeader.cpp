/*
 * Lays out the server browser's top row and turns clicks on it into signals. Accounts come in
 * through setAccounts, which rebuilds the whole chip row when something differs; the switch is set
 * from outside through setDataSaver. The copies of the last accounts and active id serve to detect
 * a change and to build the chips.
 */
#include "Views/Online/ServerHeader.h"

#include "Data/L10n.h"
#include "Views/Components/IconButton.h"
#include "Views/Components/SChip.h"
#include "Views/Components/SToggle.h"
#include "Views/Components/Theme.h"
#include "Views/Online/ChipStrip.h"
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

// The group is declared before the switch in the class, so it already exists when it is passed as
// the switch's parent.
ServerHeader::ServerHeader(QWidget* parent)
    : QWidget(parent)
    , strip_(new ChipStrip(kChipSpacing, kChipPadding, this))
    , dataSaverGroup_(new QWidget(this))
    , dataSaver_(new SToggle(L("server_data_saver"), SToggle::Size::small, dataSaverGroup_))
    , remove_(new IconButton(QStringLiteral("trash"), L("server_remove"), 15, false, this))
{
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
    // The strip takes all the spare width, which pushes the switch and the remove button to the
    // right edge.
    row->addWidget(strip_, 1);
    row->addSpacing(kMinGap);
    row->addWidget(dataSaverGroup_);
    row->addWidget(remove_);
    // With no accounts yet, this makes just the add chip.
    rebuildChips();
}

void ServerHeader::setAccounts(const QList<ServerAccount>& accounts, const QString& activeId)
{
    // Skipping equal input keeps the present chips, and any click in progress on them, untouched.
    if (accounts == shownAccounts_ && activeId == shownActiveId_)
        return;
    shownAccounts_ = accounts;
    shownActiveId_ = activeId;
    rebuildChips();
}

void ServerHeader::rebuildChips()
{
    // The clicked chip may be among these: it goes once its click has ended. The add chip is
    // made anew too, since the strip only appends.
    QList<SChip*> old = chips_;
    // Null on the first call, from the constructor.
    if (add_)
        old.append(add_);
    for (SChip* chip : std::as_const(old)) {
        // Hidden at once, since deleteLater leaves the old chip in place until control returns to
        // the event loop.
        chip->hide();
        chip->deleteLater();
    }
    chips_.clear();
    for (const ServerAccount& account : std::as_const(shownAccounts_)) {
        const bool active = account.id == shownActiveId_;
        auto* chip = new SChip(account.name, active ? kServerSymbol : QString(), active);
        // The id is captured by value: a slot may call setAccounts and replace the list while the
        // signal is still being delivered.
        connect(chip, &SChip::clicked, this, [this, id = account.id] { emit serverChosen(id); });
        strip_->add(chip);
        // Chips added to a strip already on screen stay hidden until told.
        chip->show();
        chips_.append(chip);
    }
    add_ = new SChip(L("server_add"), QStringLiteral("plus"), false);
    connect(add_, &SChip::clicked, this, &ServerHeader::addRequested);
    strip_->add(add_);
    add_->show();
}

void ServerHeader::setDataSaver(bool on) { dataSaver_->setOn(on); }

}  // namespace sivaro
