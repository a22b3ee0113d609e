#pragma once

#include "Views/Settings/DefaultPlayerAccess.h"
#include "Views/Settings/LicensesSheet.h"

#include <QPointer>
#include <QScrollArea>

class QVBoxLayout;

namespace sivaro {

class AppModel;
class OnlineService;

// The settings section: a header and the groups (music folders, system-wide effect, audio,
// application, donation while giving is possible, about) in one scrolling column of at most
// 760 px, centred in a wide window.
class SettingsView : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int kMaximumWidth = 760;

    struct Options {
        DefaultPlayerAccess defaultPlayer = DefaultPlayerAccess::desktop();
        // Read by whoever builds the page, as it is at that moment.
        bool isDefault = false;
        QString licensesResource = LicensesSheet::kResource;
        // What the update row checks; none is the model's online store.
        OnlineService* online = nullptr;
    };

    explicit SettingsView(AppModel& model, Options options, QWidget* parent = nullptr);

    // The column that holds the header and the groups.
    [[nodiscard]] QWidget* column() const { return column_; }
    // The sheet while it is shown.
    [[nodiscard]] LicensesSheet* licensesSheet() const { return licenses_; }
    void showLicenses();

private:
    void followDonation();

    AppModel& model_;
    Options options_;
    QWidget* column_ = nullptr;
    QVBoxLayout* groups_ = nullptr;
    QPointer<QWidget> donation_;
    QPointer<LicensesSheet> licenses_;
};

}  // namespace sivaro
