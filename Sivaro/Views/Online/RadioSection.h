#pragma once

#include "Online/LoadState.h"
#include "Online/OnlineService.h"

#include <QWidget>

class QPushButton;
class QVBoxLayout;

namespace sivaro {

class AppModel;
class PlainLabel;
class RadioStationList;

// A titled group of stations on the radio browse page, drawn by the state of its list: the
// title over a small spinner while loading, over a card with the message and a retry button
// after a failure, over the rows once loaded. A loaded list with no station to show hides the
// whole section, title included.
class RadioSection : public QWidget {
    Q_OBJECT

public:
    RadioSection(AppModel& model, OnlineService& online, const QString& title, QWidget* parent = nullptr);

    // `state` holds only the stations to show; `favorites` sets the hearts.
    void setState(const LoadState<OnlineService::Stations>& state, const OnlineService::Stations& favorites);

    [[nodiscard]] RadioStationList* list() const { return list_; }
    [[nodiscard]] QWidget* loadingRow() const { return loading_; }
    [[nodiscard]] QWidget* failureCard() const { return failure_; }
    [[nodiscard]] PlainLabel* failureMessage() const { return message_; }
    [[nodiscard]] QPushButton* retryButton() const { return retry_; }

signals:
    void retry();

private:
    QWidget* buildLoading();
    QWidget* buildFailure();

    QVBoxLayout* column_ = nullptr;
    QWidget* loading_ = nullptr;
    QWidget* failure_ = nullptr;
    PlainLabel* message_ = nullptr;
    QPushButton* retry_ = nullptr;
    RadioStationList* list_;
};

}  // namespace sivaro
