#pragma once

#include "Views/Settings/DefaultPlayerAccess.h"
#include "Views/Settings/SettingsGroup.h"

class QComboBox;

namespace sivaro {

class AppModel;

// Whether Sivaro is the desktop's player for audio files, with the button that makes it so, and
// the interface language.
class SettingsAppGroup : public SettingsGroup {
    Q_OBJECT
public:
    // isDefault: as the page read it when it was built.
    SettingsAppGroup(AppModel& model, DefaultPlayerAccess defaultPlayer, bool isDefault, QWidget* parent = nullptr);

    [[nodiscard]] bool isDefault() const { return isDefault_; }
    void setDefault(bool isDefault);

protected:
    void fill(QWidget* body, QVBoxLayout* rows) override;

private:
    [[nodiscard]] QWidget* defaultPlayerState(QWidget* body);
    [[nodiscard]] QComboBox* languagePicker(QWidget* body);
    void followLanguage();

    AppModel& model_;
    DefaultPlayerAccess defaultPlayer_;
    bool isDefault_;
    QComboBox* language_ = nullptr;
};

}  // namespace sivaro
