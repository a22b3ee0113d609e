#pragma once

#include "Views/Settings/SettingsGroup.h"

#include <functional>

namespace sivaro {

class AppModel;
class OnlineService;

// Version, the update check, the maker's credit and links, the licences, the data folder, help
// and the audio engine's rate.
class SettingsAboutGroup : public SettingsGroup {
    Q_OBJECT
public:
    // The update check asks `online`; without a service the row is left out. showLicenses
    // presents the licences sheet.
    SettingsAboutGroup(AppModel& model, OnlineService* online, std::function<void()> showLicenses,
        QWidget* parent = nullptr);

protected:
    void fill(QWidget* body, QVBoxLayout* rows) override;

private:
    AppModel& model_;
    OnlineService* online_;
    std::function<void()> showLicenses_;
};

}  // namespace sivaro
