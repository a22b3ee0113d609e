#pragma once

#include "Views/Online/OnlineItemModel.h"
#include "Views/Online/OnlineTrackRow.h"

#include "Views/Online/OnlineItemView.h"

namespace sivaro {

class AppModel;
class CoverLoader;

// The track rows of an online page, as tall as all its rows: it does not scroll itself but sits
// in the page's scroll area, where Qt paints only the rows in view, so a long list costs little
// more than its visible part. The row the player holds is marked, and follows the queue.
class TrackList : public OnlineItemView {
    Q_OBJECT
public:
    TrackList(AppModel& model, qreal spacing, QWidget* parent = nullptr);
    TrackList(AppModel& model, qreal spacing, CoverLoader& loader, QWidget* parent = nullptr);

    void setRows(QList<OnlineTrackRow> rows);
    [[nodiscard]] const QList<OnlineTrackRow>& rows() const { return model_.items(); }
    [[nodiscard]] QRect rowRect(int row) const;
    // The height all rows take with their gaps.
    [[nodiscard]] static int contentHeight(qsizetype rows, qreal spacing);

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    OnlineItemModel<OnlineTrackRow> model_;
    qreal spacing_;
};

}  // namespace sivaro
