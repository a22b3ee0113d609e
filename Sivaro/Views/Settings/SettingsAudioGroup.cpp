/*
 * Keeps the limiter switch and the model's settings in step and offers the reset of the sound
 * settings. A toggle or a reset takes a copy of the settings, changes it and hands the whole back
 * through setSettings(). The way back is settingsChanged, which runs followSettings() on the
 * switch of the latest fill().
 */
#include "Views/Settings/SettingsAudioGroup.h"

#include "App/AppModel.h"
#include "Data/L10n.h"
#include "Views/Components/SToggle.h"
#include "Views/Settings/SettingsRows.h"

#include <QSignalBlocker>
#include <QVBoxLayout>

namespace sivaro {

SettingsAudioGroup::SettingsAudioGroup(AppModel& model, QWidget* parent)
    : SettingsGroup(L("settings_audio"), parent)
    , model_(model)
{
    setObjectName(QStringLiteral("audioGroup"));
    // The switch follows changes made elsewhere (the equaliser page) without being rebuilt.
    connect(&model_, &AppModel::settingsChanged, this, &SettingsAudioGroup::followSettings);
    rebuild();
}

void SettingsAudioGroup::fill(QWidget* body, QVBoxLayout* rows)
{
    // Made without a parent; row() below takes it over as the trailing widget.
    limiter_ = new SToggle(L("eq_peak_limiter"));
    limiter_->setObjectName(QStringLiteral("limiterSwitch"));
    followSettings();
    connect(limiter_, &SToggle::toggleRequested, body, [this](bool wanted) {
        // Starts from the current settings, so the other values go back as they were.
        AudioSettings changed = model_.settings();
        changed.eq.limiter = wanted;
        model_.setSettings(changed);
    });
    rows->addWidget(SettingsRows::row(QStringLiteral("gauge.with.needle"), L("settings_limiter_on_by_default"),
        L("settings_peak_limiter_is_active_by_default_to"), limiter_, body));
    rows->addWidget(SettingsRows::divider(body));
    QAbstractButton* reset = SettingsRows::button(QStringLiteral("arrow.counterclockwise"),
        L("settings_reset_audio_settings"), L("settings_restore_8d_orbit_virtual_7_1_mixer"),
        [this] {
            AudioSettings fresh = model_.settings();
            fresh.resetAudio();
            model_.setSettings(fresh);
            model_.showToast(L("toast_audio_reset"));
        },
        body);
    reset->setObjectName(QStringLiteral("resetAudio"));
    rows->addWidget(reset);
}

void SettingsAudioGroup::followSettings()
{
    // Holds back whatever the switch emits while it is set, so following the model cannot start
    // another setSettings().
    const QSignalBlocker quiet(limiter_);
    limiter_->setOn(model_.settings().eq.limiter);
}

}  // namespace sivaro
