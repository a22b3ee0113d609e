#pragma once

#include "Online/OnlineService.h"

#include <QList>
#include <QWidget>

class QVBoxLayout;

namespace sivaro {

class AppModel;
class RadioStationRow;

// A column of station rows (the lists hold at most 100, so rows are plain widgets). A row plays
// its station or toggles it as a favourite through the service; the hearts follow the
// favourites the page hands in.
class RadioStationList : public QWidget {
    Q_OBJECT

public:
    static constexpr int kSpacing = 4;

    RadioStationList(AppModel& model, OnlineService& online, QWidget* parent = nullptr);

    // Rebuilds the rows only when the stations differ from those shown, so that republished
    // answers keep the rows, their hover and the scroll position.
    void setStations(const OnlineService::Stations& stations, const OnlineService::Stations& favorites);
    // Sets every heart from the whole favourites list, hidden stations included.
    void setFavorites(const OnlineService::Stations& favorites);

    [[nodiscard]] const OnlineService::Stations& stations() const { return stations_; }
    [[nodiscard]] const QList<RadioStationRow*>& rows() const { return rows_; }

private:
    AppModel& model_;
    OnlineService& online_;
    QVBoxLayout* column_;
    OnlineService::Stations stations_;
    QList<RadioStationRow*> rows_;
};

}  // namespace sivaro
