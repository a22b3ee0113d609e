#pragma once

#include "Data/Track.h"

#include <QWidget>

namespace sivaro {

// The current entry at the top of the queue panel, on its own rounded surface.
class QueueCurrentRow : public QWidget {
    Q_OBJECT

public:
    explicit QueueCurrentRow(QWidget* parent = nullptr);

    void setTrack(const Track& track);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Track track_;
};

}  // namespace sivaro
