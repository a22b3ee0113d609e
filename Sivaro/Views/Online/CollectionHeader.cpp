/*
 * Sets a cover beside a column holding the kind row, title, meta line and buttons, and passes the
 * two button clicks on as the header's own playRequested and shuffleRequested signals. The
 * constructor builds the whole layout once; after that only the meta text and the visibility of
 * the button box change here.
 */
#include "Views/Online/CollectionHeader.h"

#include "Data/L10n.h"
#include "Views/Components/PrimaryButton.h"
#include "Views/Components/SectionLabel.h"
#include "Views/Components/Theme.h"
#include "Views/Online/PlainLabel.h"
#include "Views/Online/ShuffleButton.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace sivaro {

namespace {
constexpr int kSpacing = 22;
constexpr int kInfoSpacing = 8;
constexpr int kTitleSize = 24;
} // namespace

CollectionHeader::CollectionHeader(QWidget* cover, const QString& kind, const QString& title, QWidget* parent)
    : QWidget(parent)
    , cover_(cover)
    , info_(new QVBoxLayout)
    , kindRow_(new QHBoxLayout)
    , title_(new PlainLabel(title, SV::poppins(QFont::DemiBold, kTitleSize), SC::text(), this))
    , meta_(new PlainLabel({}, SV::small(), SC::textMuted(), this))
    , buttonBox_(new QWidget(this))
    , buttons_(new QHBoxLayout(buttonBox_))
    , play_(new PrimaryButton(L("online_play_all"), QStringLiteral("play.fill"), buttonBox_))
    , shuffle_(new ShuffleButton(buttonBox_))
{
    cover_->setParent(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kSpacing);
    row->addWidget(cover_, 0, Qt::AlignBottom);

    info_->setSpacing(kInfoSpacing);
    kindRow_->setSpacing(8);
    kindRow_->addWidget(new SectionLabel(kind.toUpper(), this));
    // Takes the spare width, so the kind label stays at the left. A badge appended with addWidget
    // lands after this stretch at the far right; one inserted at index 1 sits beside the label.
    kindRow_->addStretch(1);
    info_->addLayout(kindRow_);
    title_->setWrapping(true);
    info_->addWidget(title_);
    // The meta line starts empty, so it stays hidden until setMeta brings a text.
    meta_->hide();
    info_->addWidget(meta_);
    buttons_->setContentsMargins(0, 4, 0, 0);
    buttons_->setSpacing(10);
    buttons_->addWidget(play_);
    buttons_->addWidget(shuffle_);
    buttons_->addStretch(1);
    info_->addWidget(buttonBox_);
    row->addLayout(info_, 1);
    row->setAlignment(info_, Qt::AlignBottom);

    connect(play_, &PrimaryButton::clicked, this, &CollectionHeader::playRequested);
    connect(shuffle_, &ShuffleButton::clicked, this, &CollectionHeader::shuffleRequested);
}

void CollectionHeader::setMeta(const QString& meta)
{
    meta_->setText(meta);
    meta_->setVisible(!meta.isEmpty());
}

// Hides the box and not the two buttons, so its top margin goes as well, along with whatever a
// page added to buttonRow().
void CollectionHeader::setButtonsVisible(bool visible) { buttonBox_->setVisible(visible); }

}  // namespace sivaro
