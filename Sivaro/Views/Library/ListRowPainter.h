#pragma once

#include "Data/Album.h"
#include "Data/Artist.h"

#include <QRectF>
#include <QString>

#include <functional>

class QPainter;

namespace sivaro {

// Draws the hoverable album and artist rows of the search results in an item view: a leading
// 42-point icon, a title over a subtitle, and the play symbol while hovered.
class ListRowPainter {
public:
    static constexpr int kHeight = 56;

    using IconPainter = std::function<void(QPainter&, const QRectF& box)>;

    static void paint(QPainter& painter, const QRectF& row, const QString& title, const QString& subtitle,
        const IconPainter& icon, bool hovered);
    static void paint(QPainter& painter, const QRectF& row, const Album& album, bool hovered);
    static void paint(QPainter& painter, const QRectF& row, const Artist& artist, bool hovered);

    [[nodiscard]] static QString title(const Album& album);
    // "Artist · 3 songs".
    [[nodiscard]] static QString subtitle(const Album& album);
    [[nodiscard]] static QString title(const Artist& artist);
    // "2 albums · 14 songs".
    [[nodiscard]] static QString subtitle(const Artist& artist);
};

}  // namespace sivaro
