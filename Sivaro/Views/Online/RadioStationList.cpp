/*
 * Keeps a column of row widgets in step with a station list and passes their clicks to the online
 * service. setStations compares the new list with the stored one and either refreshes the hearts
 * or replaces all the rows. Hearts are set from the favourites handed in, matched by uuid, and not
 * by the click itself.
 */
#include "Views/Online/RadioStationList.h"

#include "Online/Streams.h"
#include "Views/Online/RadioStationRow.h"

#include <QVBoxLayout>

#include <algorithm>

namespace sivaro {

namespace {

bool contains(const OnlineService::Stations& stations, const QString& uuid)
{
    return std::any_of(stations.begin(), stations.end(),
        [&](const RadioStation& station) { return station.uuid == uuid; });
}

}  // namespace

RadioStationList::RadioStationList(AppModel& model, OnlineService& online, QWidget* parent)
    : QWidget(parent)
    , model_(model)
    , online_(online)
    , column_(new QVBoxLayout(this))
{
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(kSpacing);
}

void RadioStationList::setStations(const OnlineService::Stations& stations, const OnlineService::Stations& favorites)
{
    if (stations == stations_) {
        setFavorites(favorites);
        return;
    }
    // A heart click can republish the very list its row sits in: the old rows go once that
    // click has returned, never inside it.
    for (RadioStationRow* row : std::as_const(rows_)) {
        // deleteLater leaves the row alive until control is back in the event loop, so it is
        // hidden and taken out of the layout now to keep old and new rows from showing together.
        row->hide();
        column_->removeWidget(row);
        row->deleteLater();
    }
    rows_.clear();
    stations_ = stations;
    for (const RadioStation& station : stations) {
        auto* row = new RadioStationRow(model_, station, contains(favorites, station.uuid),
            Streams::stationPath(station), this);
        // The row is the sender, so the connection ends with it and the captured pointer is not
        // used after its deletion.
        connect(row, &RadioStationRow::playRequested, this, [this, row] { online_.play(row->station()); });
        connect(row, &RadioStationRow::toggleFavoriteRequested, this,
            [this, row] { online_.toggleFavorite(row->station()); });
        column_->addWidget(row);
        rows_.append(row);
    }
}

void RadioStationList::setFavorites(const OnlineService::Stations& favorites)
{
    for (RadioStationRow* row : std::as_const(rows_))
        row->setFavorite(contains(favorites, row->station().uuid));
}

}  // namespace sivaro
