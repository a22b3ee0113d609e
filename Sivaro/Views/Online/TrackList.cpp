/*
 * Sizes a list of track rows to its full height and leaves the wheel to the page around it. The
 * rows live in the list's own item model, while the player is asked through a callback which track
 * is current, so a queue change needs only a repaint.
 */
#include "Views/Online/TrackList.h"

#include "App/AppModel.h"
#include "Views/Online/CoverLoader.h"
#include "Views/Online/OnlineTrackRowDelegate.h"

#include <QWheelEvent>

#include <cmath>

namespace sivaro {

TrackList::TrackList(AppModel& model, qreal spacing, QWidget* parent)
    : TrackList(model, spacing, CoverLoader::shared(), parent)
{
}

TrackList::TrackList(AppModel& model, qreal spacing, CoverLoader& loader, QWidget* parent)
    : OnlineItemView(loader, parent)
    , spacing_(spacing)
{
    // model_ is the row model; the model argument is the AppModel, used here only to reach the
    // player.
    setModel(&model_);
    PlaybackControl& player = model.player();
    setItemDelegate(new OnlineTrackRowDelegate(spacing, [&player] { return player.current(); }, loader, this));
    setResizeMode(Adjust);
    setFixedHeight(0);
    connect(&player.changes(), &PlaybackNotifier::queueChanged, viewport(), qOverload<>(&QWidget::update));
}

int TrackList::contentHeight(qsizetype rows, qreal spacing)
{
    // Without this an empty list would come out as minus one gap.
    if (rows <= 0)
        return 0;
    // Gaps lie only between rows: 3 rows take 3 heights and 2 gaps, rounded up so that a
    // fractional spacing does not cut the last row.
    return int(std::ceil(qreal(rows) * (OnlineTrackRow::kHeight + spacing) - spacing));
}

void TrackList::setRows(QList<OnlineTrackRow> rows)
{
    setFixedHeight(contentHeight(rows.size(), spacing_));
    model_.setItems(std::move(rows));
}

QRect TrackList::rowRect(int row) const
{
    return visualRect(model_.index(row));
}

void TrackList::wheelEvent(QWheelEvent* event)
{
    // Nothing to scroll here: the page scrolls.
    event->ignore();
}

}  // namespace sivaro
