#pragma once

#include "Data/SoundEnums.h"
#include "Views/Online/AsyncCover.h"

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

class QPainter;

namespace sivaro {

class CoverLoader;

// One card of a strip or grid: cover over title and subtitle, for tracks, collections, artists,
// albums and playlists. Strips and grids paint their cards with paint(); the texts are painted,
// so markup from a server shows as typed.
struct OnlineMediaCard {
    static constexpr qreal kInset = 6;
    static constexpr qreal kSpacing = 6;
    static constexpr qreal kRadius = 14;
    static constexpr qreal kCoverRadius = 12;
    static constexpr qreal kBadgeInset = 7;

    CoverSource cover;
    QString title;
    QString subtitle;
    qreal size = 152;  // the cover's edge, and the width of the texts
    bool circular = false;
    bool isAi = false;
    std::optional<SpatialMode> suggestedMode;

    friend bool operator==(const OnlineMediaCard&, const OnlineMediaCard&) = default;

    // The whole card, insets included.
    [[nodiscard]] static QSizeF sizeFor(qreal coverSize);
    [[nodiscard]] QSizeF cardSize() const { return sizeFor(size); }
    [[nodiscard]] QRectF coverRect(const QRectF& card) const;
    // Badges show on square covers only.
    [[nodiscard]] bool showsBadges() const;

    void paint(QPainter& painter, const QRectF& card, bool hover, CoverLoader& loader) const;
};

}  // namespace sivaro
