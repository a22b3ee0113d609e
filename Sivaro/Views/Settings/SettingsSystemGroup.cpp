#include "Views/Settings/SettingsSystemGroup.h"

#include "App/AppModel.h"
#include "Audio/SystemEffect.h"
#include "Data/L10n.h"
#include "Views/Components/SToggle.h"
#include "Views/Settings/SettingsRows.h"

#include <QSignalBlocker>
#include <QVBoxLayout>

namespace sivaro {

SettingsSystemGroup::SettingsSystemGroup(AppModel& model, SystemEffect* effect, QWidget* parent)
    : SettingsGroup(L("mac_system_group"), parent)
    , model_(model)
    , effect_(effect)
{
    setObjectName(QStringLiteral("systemGroup"));
    if (effect_) {
        connect(effect_, &SystemEffect::stateChanged, this, &SettingsSystemGroup::rebuildSoon);
        connect(effect_, &SystemEffect::latencyMsChanged, this, &SettingsSystemGroup::rebuildSoon);
    }
    rebuild();
}

void SettingsSystemGroup::fill(QWidget* body, QVBoxLayout* rows)
{
    using Kind = SystemEffect::State::Kind;
    const Kind kind = effect_ ? effect_->state().kind : Kind::off;

    auto* toggle = new SToggle(L("mac_system_title"));
    toggle->setObjectName(QStringLiteral("systemSwitch"));
    {
        const QSignalBlocker quiet(toggle);
        toggle->setOn(kind != Kind::off);
    }
    toggle->setEnabled(effect_ != nullptr);
    if (effect_) {
        SystemEffect* effect = effect_;
        // Both ways cancel a pending restart first; switching off also shows off at once.
        connect(toggle, &SToggle::toggleRequested, body,
            [effect](bool wanted) { wanted ? effect->switchOn() : effect->switchOff(); });
    }
    rows->addWidget(SettingsRows::row(
        QStringLiteral("waveform.circle"), L("mac_system_title"), L("mac_system_desc"), toggle, body));

    if (kind == Kind::off)
        return;
    rows->addWidget(SettingsRows::divider(body));
    // No permission action: nothing on this platform has to grant the capture.
    QWidget* status = SettingsRows::row(kind == Kind::active ? QStringLiteral("checkmark.circle") : QStringLiteral("hourglass"),
        model_.systemStatus(), std::nullopt, nullptr, body);
    status->setObjectName(QStringLiteral("systemStatus"));
    rows->addWidget(status);
}

}  // namespace sivaro
