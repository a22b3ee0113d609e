#pragma once

#include <QAbstractButton>

class ActivitySpinner;
class PlainLabel;
class SymbolView;
class UpdateCheck;

namespace sivaro {
class AppModel;
class OnlineService;
}

// The settings row that checks for an update on request. The check first forgets a dismissed
// banner, so an update still available shows its banner again, and ends with a toast that
// names the level then in force.
class SettingsUpdateRow : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int kMinimumHeight = 36;

    SettingsUpdateRow(sivaro::AppModel& model, sivaro::OnlineService& online, QWidget* parent = nullptr);

    [[nodiscard]] bool checking() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void check();
    void showChecking();

    sivaro::AppModel& model_;
    sivaro::OnlineService& online_;
    UpdateCheck* check_;
    PlainLabel* detail_;
    ActivitySpinner* spinner_;
    SymbolView* chevron_;
};
