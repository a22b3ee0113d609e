#pragma once

#include "Views/Settings/SettingsGroup.h"

namespace sivaro {

class AppModel;

// The music folders: one row per folder with its remove button, then add and rescan. Follows
// the library's folder list.
class SettingsFoldersGroup : public SettingsGroup {
    Q_OBJECT
public:
    explicit SettingsFoldersGroup(AppModel& model, QWidget* parent = nullptr);

protected:
    void fill(QWidget* body, QVBoxLayout* rows) override;

private:
    AppModel& model_;
};

}  // namespace sivaro
