/*
 * Shows a clickable row that starts an update check and reflects its progress. A click goes
 * through check to the UpdateCheck object, whose checkingChanged signal brings control back to
 * showChecking. The row keeps no busy flag of its own, so both checking and the display ask that
 * object.
 */
#include "Views/Online/SettingsUpdateRow.h"

#include "App/AppModel.h"
#include "Data/L10n.h"
#include "Online/OnlineService.h"
#include "Views/Components/PlainLabel.h"
#include "Views/Components/SymbolView.h"
#include "Views/Components/Theme.h"
#include "Views/Library/ActivitySpinner.h"
#include "Views/Online/UpdateCheck.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using sivaro::L;
using sivaro::UpdateInfo;

SettingsUpdateRow::SettingsUpdateRow(sivaro::AppModel& model, sivaro::OnlineService& online, QWidget* parent)
    : QAbstractButton(parent)
    , model_(model)
    , online_(online)
    , check_(new UpdateCheck(online, this))
{
    setCursor(Qt::PointingHandCursor);
    // The button itself carries no text, only child labels, so assistive tools need the name set
    // here.
    setAccessibleName(L("mac_update_check"));
    setMinimumHeight(kMinimumHeight);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    // The detail label wraps, so a narrower row needs more height.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    auto* icon = new SymbolView(QStringLiteral("arrow.down.circle"), 15, SC::accent(), this);
    icon->setFixedWidth(30);
    row->addWidget(icon);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(new PlainLabel(L("mac_update_check"), SV::bodyMedium(), SC::text(), this));
    detail_ = (new PlainLabel({}, SV::small(), SC::textMuted(), this))->wrapping();
    texts->addWidget(detail_);
    row->addLayout(texts, 1);
    row->addSpacing(12);

    spinner_ = new ActivitySpinner(14, this);
    row->addWidget(spinner_);
    chevron_ = new SymbolView(QStringLiteral("chevron.right"), 11, SC::textMuted(), this);
    row->addWidget(chevron_);
    // The whole rectangle is the button: the parts inside never take the pointer.
    for (QWidget* part : findChildren<QWidget*>())
        part->setAttribute(Qt::WA_TransparentForMouseEvents);

    connect(this, &QAbstractButton::clicked, this, &SettingsUpdateRow::check);
    connect(check_, &UpdateCheck::checkingChanged, this, &SettingsUpdateRow::showChecking);
    // Gives the detail text, spinner and chevron their first state before any signal has come.
    showChecking();
}

bool SettingsUpdateRow::checking() const { return check_->checking(); }

void SettingsUpdateRow::check()
{
    // The level is read from the service when the closing callback runs, not at the click. A level
    // of none gives the "latest" toast, any other the banner's title.
    check_->start([this] { model_.setDismissedUpdateVersionCode(std::nullopt); },
        [this] {
            model_.showToast(L(online_.update().level == UpdateInfo::Level::none ? "mac_update_latest"
                                                                                 : "update_banner_title"));
        });
}

void SettingsUpdateRow::showChecking()
{
    const bool checking = check_->checking();
    // A disabled button takes no clicks, so the row cannot start a second check during the first.
    // Spinner and chevron trade places with it.
    setEnabled(!checking);
    detail_->setText(L(checking ? "mac_update_checking" : "mac_update_check_desc"));
    spinner_->setVisible(checking);
    chevron_->setVisible(!checking);
}

// QAbstractButton declares this pure virtual, so the class needs a definition even though it draws
// nothing.
void SettingsUpdateRow::paintEvent(QPaintEvent*)
{
    // The parts draw themselves; the row has no surface of its own.
}
