#pragma once

#include "Views/Settings/SettingsGroup.h"

class SToggle;

namespace sivaro {

class AppModel;

// The peak limiter's switch, bound to the sound settings both ways, and the reset of every sound
// setting but the saved custom equaliser preset.
class SettingsAudioGroup : public SettingsGroup {
    Q_OBJECT
public:
    explicit SettingsAudioGroup(AppModel& model, QWidget* parent = nullptr);

protected:
    void fill(QWidget* body, QVBoxLayout* rows) override;

private:
    void followSettings();

    AppModel& model_;
    SToggle* limiter_ = nullptr;
};

}  // namespace sivaro
