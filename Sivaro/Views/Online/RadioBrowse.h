#pragma once

#include "Online/LoadState.h"
#include "Online/OnlineService.h"

#include <QStackedWidget>

class EmptyState;
class QScrollArea;

namespace sivaro {

class AppModel;
class RadioSection;

// The radio page before any genre or search: the favourites, the stations of Vietnam and the
// popular stations, each section with its own load. When both lists failed and there is no
// favourite to show, one full-page failure with a retry of both takes their place.
class RadioBrowse : public QStackedWidget {
    Q_OBJECT

public:
    struct Lists {
        // Only the stations to show in each.
        OnlineService::Stations favorites;
        LoadState<OnlineService::Stations> vietnam;
        LoadState<OnlineService::Stations> popular;
        // Every favourite, for the hearts.
        OnlineService::Stations allFavorites;
    };

    RadioBrowse(AppModel& model, OnlineService& online, QWidget* parent = nullptr);

    void setLists(const Lists& lists);

    [[nodiscard]] bool showsFailure() const;
    [[nodiscard]] EmptyState* failure() const { return failure_; }
    [[nodiscard]] QScrollArea* sections() const { return scroll_; }
    [[nodiscard]] RadioSection* favorites() const { return favorites_; }
    [[nodiscard]] RadioSection* vietnam() const { return vietnam_; }
    [[nodiscard]] RadioSection* popular() const { return popular_; }

signals:
    void retryAll();
    void retryVietnam();
    void retryPopular();

private:
    void showFailure(const QString& message);

    QScrollArea* scroll_;
    RadioSection* favorites_;
    RadioSection* vietnam_;
    RadioSection* popular_;
    EmptyState* failure_ = nullptr;
    QString failureMessage_;
};

}  // namespace sivaro
