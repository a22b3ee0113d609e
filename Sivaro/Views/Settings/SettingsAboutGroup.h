#pragma once

#include "Views/Settings/SettingsGroup.h"

#include <functional>

namespace sivaro {

class AppModel;

// Version, the update check, the maker's credit and links, the licences, the data folder, help
// and the audio engine's rate.
class SettingsAboutGroup : public SettingsGroup {
    Q_OBJECT
public:
    // showLicenses presents the licences sheet.
    SettingsAboutGroup(AppModel& model, std::function<void()> showLicenses, QWidget* parent = nullptr);

protected:
    void fill(QWidget* body, QVBoxLayout* rows) override;

private:
    AppModel& model_;
    std::function<void()> showLicenses_;
};

}  // namespace sivaro
