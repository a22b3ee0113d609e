#pragma once

#include "Data/Track.h"
#include "Online/OnlineRequest.h"

#include <QRectF>
#include <QString>
#include <QUrl>

#include <optional>

class QPainter;

namespace sivaro {

class CoverLoader;

// One track row of an online list: position (or the play symbol on hover), cover, titles, the
// AI badge and the length, marked while the player holds the row's track. Track lists paint
// their rows with paint(); the texts are painted, so markup from a server shows as typed.
struct OnlineTrackRow {
    static constexpr qreal kHeight = 56;
    static constexpr qreal kCover = 42;
    static constexpr qreal kIndexWidth = 26;

    QString title;
    QString subtitle;
    std::optional<QUrl> coverUrl;
    QString seed;
    qint64 durationMs = 0;
    std::optional<int> index;  // zero-based; none: no position column
    bool isAi = false;
    // The path the player gives this track (Streams builds it); none: never marked current.
    std::optional<QString> path;
    OnlineRequest::Redirects coverRedirects = OnlineRequest::Redirects::noLessSafe;

    friend bool operator==(const OnlineTrackRow&, const OnlineTrackRow&) = default;

    // Whether the player's current track is this row's, playing or paused.
    [[nodiscard]] bool isCurrent(const std::optional<Track>& current) const;
    [[nodiscard]] QRectF coverRect(const QRectF& row) const;
    // "1:01"; empty for no length.
    [[nodiscard]] QString durationText() const;
    // What the position column shows: the number, the play symbol on hover, or nothing.
    [[nodiscard]] QString indexText() const;

    void paint(QPainter& painter, const QRectF& row, bool current, bool hover, CoverLoader& loader) const;
};

}  // namespace sivaro
