#pragma once

#include "Views/Settings/SettingsGroup.h"

namespace sivaro {

class AppModel;
class SystemEffect;

// The system-wide effect's switch and, while it is not off, its status: active with the
// latency actually run, or the failed step. Follows the effect's state and latency.
class SettingsSystemGroup : public SettingsGroup {
    Q_OBJECT
public:
    // Without an effect (no PipeWire) the switch stays off and does nothing.
    SettingsSystemGroup(AppModel& model, SystemEffect* effect, QWidget* parent = nullptr);

protected:
    void fill(QWidget* body, QVBoxLayout* rows) override;

private:
    AppModel& model_;
    SystemEffect* effect_;
};

}  // namespace sivaro
