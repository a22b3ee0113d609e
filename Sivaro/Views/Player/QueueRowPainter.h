#pragma once

#include "Data/Track.h"

#include <QRectF>

class QPainter;

namespace sivaro {

// Draws a queue row: a small cover, the title over the artist, and on up-next rows the remove
// control at the trailing edge.
class QueueRowPainter {
public:
    static constexpr int kHeight = 48;

    static void paint(QPainter& painter, const QRectF& row, const Track& track, bool current);
    // The 24-point remove control of an up-next row.
    [[nodiscard]] static QRectF removeRect(const QRectF& row);
    static void paintRemove(QPainter& painter, const QRectF& row, bool hovered);
};

}  // namespace sivaro
