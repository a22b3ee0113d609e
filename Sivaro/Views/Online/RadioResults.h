#pragma once

#include "Online/LoadState.h"
#include "Online/OnlineService.h"

#include <QWidget>

class QScrollArea;

namespace sivaro {

class AppModel;
class OnlineBackHeader;
class OnlineLoadView;
class PlainLabel;
class RadioStationList;

// The stations of a genre or of a search: a way back to the radio page and the list's title
// over the list's load, with the empty and failure looks of every online load.
class RadioResults : public QWidget {
    Q_OBJECT

public:
    RadioResults(AppModel& model, OnlineService& online, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    // `state` holds only the stations to show; `favorites` sets the hearts.
    void setState(const LoadState<OnlineService::Stations>& state, const OnlineService::Stations& favorites);

    [[nodiscard]] OnlineBackHeader* backHeader() const { return back_; }
    [[nodiscard]] PlainLabel* titleLabel() const { return title_; }
    [[nodiscard]] OnlineLoadView* loadView() const { return load_; }
    // The rows while the content shows; null before the first loaded list.
    [[nodiscard]] RadioStationList* list() const { return list_; }

signals:
    void back();
    void retry();

private:
    QScrollArea* content(const OnlineService::Stations& stations, const OnlineService::Stations& favorites,
        QWidget* current);

    AppModel& model_;
    OnlineService& online_;
    OnlineBackHeader* back_;
    PlainLabel* title_;
    OnlineLoadView* load_;
    RadioStationList* list_ = nullptr;
};

}  // namespace sivaro
