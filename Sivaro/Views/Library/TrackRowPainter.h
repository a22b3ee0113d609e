#pragma once

#include "Data/Track.h"

#include <QColor>
#include <QRectF>
#include <QString>

#include <optional>

class QPainter;

namespace sivaro {

// What a song row shows of the player: whether it holds the row's track, whether it plays, and
// whether the pointer is over the row.
struct TrackRowState {
    bool current = false;
    bool playing = false;
    bool hovered = false;
};

// Draws one song row: cover with its play/pause overlay, title over artist and album, duration
// and the options symbol, on the current row's fill and accent bar. Item views of songs (the
// library lists, search results and any later list of tracks) paint their rows with it.
class TrackRowPainter {
public:
    static constexpr int kHeight = 56;

    struct Overlay {
        QString symbol;
        QColor colour;
    };

    // The symbol over the cover; none on a row that is neither current nor hovered.
    [[nodiscard]] static std::optional<Overlay> overlay(TrackRowState state);
    // "Artist · Album", with the unknown texts for empty names.
    [[nodiscard]] static QString subtitle(const Track& track);

    // Hit zones within the row's rectangle.
    [[nodiscard]] static QRectF artworkRect(const QRectF& row);
    [[nodiscard]] static QRectF menuRect(const QRectF& row);

    static void paint(QPainter& painter, const QRectF& row, const Track& track, TrackRowState state);
    // Every track row's ground: the current row's fill and accent mark, or the hover tint at the
    // given opacity.
    static void paintBackground(QPainter& painter, const QRectF& row, bool current, bool hovered, qreal hoverOpacity);
};

}  // namespace sivaro
