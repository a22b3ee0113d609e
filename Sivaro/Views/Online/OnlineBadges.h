#pragma once

#include "Data/SoundEnums.h"
#include "Views/Online/OnlineBadge.h"

#include <QList>

#include <optional>

namespace sivaro {

// The badges of an item: "AI" first when it is AI-made, then the mode it suggests (8D or 7.1,
// in the accent style). Without either it shows nothing and takes no room.
struct OnlineBadges {
    static constexpr qreal kSpacing = 4;

    bool isAi = false;
    std::optional<SpatialMode> suggestedMode;
    bool onArtwork = false;

    [[nodiscard]] QList<OnlineBadge> badges() const;
    [[nodiscard]] bool isEmpty() const { return badges().isEmpty(); }
    // Zero when empty.
    [[nodiscard]] QSizeF size() const;
    // The row ending at topRight's x, its top at topRight's y.
    void paintFromTopRight(QPainter& painter, QPointF topRight) const;
};

}  // namespace sivaro
