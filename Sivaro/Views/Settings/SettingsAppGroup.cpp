/*
 * Shows whether the app is the default player and lets the user pick the interface language. A
 * press on the button starts a coroutine that makes the request, hands the new state to
 * setDefault(), which schedules fresh rows if it changed, and reports in a toast. The picker works
 * in two directions: a user's choice goes to the model, and the model's languageChanged brings the
 * picker back in line through followLanguage(). language_ points at the picker of the latest
 * fill().
 */
#include "Views/Settings/SettingsAppGroup.h"

#include "App/AppModel.h"
#include "Data/L10n.h"
#include "Views/Components/SymbolView.h"
#include "Views/Components/PlainLabel.h"
#include "Views/Components/Theme.h"
#include "Views/Settings/SettingsRows.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace sivaro {

namespace {

// Each press runs to its own toast, also when the page has gone meanwhile.
QCoro::Task<> makeDefaultAndTell(QPointer<SettingsAppGroup> group, QPointer<AppModel> model, DefaultPlayerAccess access)
{
    // The page or the model can be destroyed while this waits. The QPointers then read null and
    // the matching step is skipped; access is the coroutine's own copy.
    const int refused = co_await access.makeDefault();
    // Asked again and not inferred from the count, so the row shows the state as read after the
    // request.
    const bool nowDefault = access.isDefault();
    if (group)
        group->setDefault(nowDefault);
    // A result of 0 gives the plain done message; 3 gives the partial one with 3 passed to it.
    if (model)
        model->showToast(refused == 0 ? L("mac_default_done") : L("mac_default_partial", qint64(refused)));
}

}  // namespace

SettingsAppGroup::SettingsAppGroup(AppModel& model, DefaultPlayerAccess defaultPlayer, bool isDefault, QWidget* parent)
    : SettingsGroup(L("settings_app"), parent)
    , model_(model)
    , defaultPlayer_(std::move(defaultPlayer))
    , isDefault_(isDefault)
{
    setObjectName(QStringLiteral("appGroup"));
    connect(&model_, &AppModel::languageChanged, this, &SettingsAppGroup::followLanguage);
    rebuild();
}

void SettingsAppGroup::setDefault(bool isDefault)
{
    // An unchanged state makes no new rows, so the button and its focus are left alone.
    if (isDefault == isDefault_)
        return;
    isDefault_ = isDefault;
    rebuildSoon();
}

void SettingsAppGroup::fill(QWidget* body, QVBoxLayout* rows)
{
    rows->addWidget(SettingsRows::row(QStringLiteral("music.note"), L("mac_default_title"), L("mac_default_desc"),
        defaultPlayerState(body), body));
    rows->addWidget(SettingsRows::divider(body));
    // Set before followLanguage(), which writes through language_; on a rebuild the old picker is
    // still waiting to be deleted.
    language_ = languagePicker(body);
    followLanguage();
    rows->addWidget(SettingsRows::row(QStringLiteral("globe"), L("settings_language"), std::nullopt, language_, body));
}

QWidget* SettingsAppGroup::defaultPlayerState(QWidget* body)
{
    if (!isDefault_) {
        auto* set = new QPushButton(L("mac_default_set"), body);
        set->setObjectName(QStringLiteral("makeDefault"));
        // Not disabled while a request runs: every press gets its own answer.
        connect(set, &QPushButton::clicked, body, [this] { makeDefaultAndTell(this, &model_, defaultPlayer_); });
        return set;
    }
    auto* done = new QWidget(body);
    done->setObjectName(QStringLiteral("isDefault"));
    auto* line = new QHBoxLayout(done);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(5);
    line->addWidget(new SymbolView(QStringLiteral("checkmark.circle.fill"), 12, SC::accent(), done));
    line->addWidget(new PlainLabel(L("mac_default_done"), SV::small(), SC::accent(), done));
    return done;
}

QComboBox* SettingsAppGroup::languagePicker(QWidget* body)
{
    auto* picker = new QComboBox(body);
    picker->setObjectName(QStringLiteral("languagePicker"));
    picker->setFixedWidth(170);
    picker->setAccessibleName(L("settings_language"));
    picker->addItem(L("mac_language_system"), QString());
    // Names stay in their own language, whatever the interface shows.
    for (const L10n::Language& language : L10n::languages())
        picker->addItem(language.name, language.code);
    // Only the user's choice assigns; following the model never writes back.
    connect(picker, &QComboBox::activated, body, [this, picker](int index) {
        const QString code = picker->itemData(index).toString();
        // The system entry carries an empty code, which reaches the model as no language chosen.
        model_.setLanguage(code.isEmpty() ? std::nullopt : std::optional<QString>(code));
    });
    return picker;
}

void SettingsAppGroup::followLanguage()
{
    const QSignalBlocker quiet(language_);
    // findData() gives -1 for a code that is not in the list; max() turns that into 0, the system
    // entry.
    language_->setCurrentIndex(std::max(0, language_->findData(model_.language().value_or(QString()))));
}

}  // namespace sivaro
