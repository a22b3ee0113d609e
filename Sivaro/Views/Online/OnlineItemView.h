#pragma once

#include <QListView>

namespace sivaro {

class CoverLoader;

// The common ground of the online strips and lists: a painted list without selection, frame,
// focus rectangle, scroll bars or background, that lights the item under the pointer, repaints
// when a cover arrives and reports the row clicked.
class OnlineItemView : public QListView {
    Q_OBJECT
public:
    OnlineItemView(CoverLoader& loader, QWidget* parent);

signals:
    void itemClicked(int row);
};

}  // namespace sivaro
