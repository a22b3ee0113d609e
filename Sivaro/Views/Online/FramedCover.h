#pragma once

#include "Views/Online/AsyncCover.h"

namespace sivaro {

// A single large cover with a thin border line drawn inside its rounded edge, as a page header
// shows it.
class FramedCover : public AsyncCover {
    Q_OBJECT

public:
    FramedCover(CoverSource source, qreal size, qreal radius, qreal borderOpacity, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal radius_;
    qreal borderOpacity_;
};

}  // namespace sivaro
