#include "Views/Settings/SettingsView.h"

#include "App/AppModel.h"
#include "Audio/SystemEffectHandle.h"
#include "Data/L10n.h"
#include "Online/OnlineStore.h"
#include "Views/Components/PlainLabel.h"
#include "Views/Components/Theme.h"
#include "Views/Settings/CentredColumnLayout.h"
#include "Views/Settings/SettingsAboutGroup.h"
#include "Views/Settings/SettingsAppGroup.h"
#include "Views/Settings/SettingsAudioGroup.h"
#include "Views/Settings/SettingsFoldersGroup.h"
#include "Views/Settings/SettingsRows.h"
#include "Views/Settings/SettingsSystemGroup.h"

#include <QLabel>
#include <QVBoxLayout>

namespace sivaro {

namespace {

SystemEffect* effectOf(AppModel& model)
{
    auto* handle = dynamic_cast<SystemEffectHandle*>(model.system());
    return handle ? &handle->effect() : nullptr;
}

}  // namespace

SettingsView::SettingsView(AppModel& model, Options options, QWidget* parent)
    : QScrollArea(parent)
    , model_(model)
    , options_(std::move(options))
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("settingsPage"));
    auto* centred = new CentredColumnLayout(kMaximumWidth, page);
    column_ = new QWidget(page);
    column_->setObjectName(QStringLiteral("settingsColumn"));
    centred->addWidget(column_);

    groups_ = new QVBoxLayout(column_);
    groups_->setContentsMargins(24, 24, 24, 24);
    groups_->setSpacing(18);
    auto* header = new QVBoxLayout;
    header->setSpacing(2);
    header->addWidget(new PlainLabel(L("settings_settings"), SV::title(), SC::text(), column_));
    QLabel* subtitle = new PlainLabel(L("settings_audio_engine_local_library_and_app_details"), SV::small(),
        SC::textMuted(), column_);
    subtitle->setWordWrap(true);
    header->addWidget(subtitle);
    groups_->addLayout(header);
    groups_->addWidget(new SettingsFoldersGroup(model_, column_));
    groups_->addWidget(new SettingsSystemGroup(model_, effectOf(model_), column_));
    groups_->addWidget(new SettingsAudioGroup(model_, column_));
    groups_->addWidget(new SettingsAppGroup(model_, options_.defaultPlayer, options_.isDefault, column_));
    OnlineService* online = options_.online ? options_.online : model_.online();
    groups_->addWidget(new SettingsAboutGroup(model_, online, [this] { showLicenses(); }, column_));
    groups_->addStretch(1);
    setWidget(page);
    // The window's background shows through.
    viewport()->setAutoFillBackground(false);
    page->setAutoFillBackground(false);

    connect(&model_, &AppModel::donateConfigChanged, this, &SettingsView::followDonation);
    followDonation();
}

void SettingsView::followDonation()
{
    if (model_.canDonate() == !donation_.isNull())
        return;
    if (donation_) {
        groups_->removeWidget(donation_);
        donation_->hide();
        donation_->deleteLater();
        donation_ = nullptr;
        return;
    }
    QVBoxLayout* rows = nullptr;
    QWidget* group = SettingsRows::group(L("donate_title"), &rows, column_);
    group->setObjectName(QStringLiteral("donationGroup"));
    QAbstractButton* donate = SettingsRows::button(QStringLiteral("heart"), L("donate_title"), L("donate_subtitle"),
        [this] { model_.openWindow(SivaroWindow::donate); }, group);
    donate->setObjectName(QStringLiteral("donate"));
    rows->addWidget(donate);
    // After the application group: header, folders, system, audio, application.
    groups_->insertWidget(5, group);
    donation_ = group;
}

void SettingsView::showLicenses()
{
    // The text is read anew each time the sheet is made.
    LicensesSheet* sheet = licenses_.data();
    if (!sheet) {
        sheet = new LicensesSheet(options_.licensesResource, this);
        sheet->setAttribute(Qt::WA_DeleteOnClose);
        licenses_ = sheet;
    }
    sheet->open();
}

}  // namespace sivaro
