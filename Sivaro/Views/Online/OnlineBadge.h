#pragma once

#include <QColor>
#include <QPointF>
#include <QSizeF>
#include <QString>

class QPainter;

namespace sivaro {

// A small capsule label on an item: "AI" for AI-made content, the mode an item suggests.
struct OnlineBadge {
    struct Colours {
        QColor ink;
        QColor fill;
        QColor line;
    };

    QString text;
    QString icon;  // optional symbol before the text
    bool accent = false;
    bool onArtwork = false;

    [[nodiscard]] static Colours colours(bool accent, bool onArtwork);
    [[nodiscard]] QSizeF size() const;
    void paint(QPainter& painter, QPointF topLeft) const;
};

}  // namespace sivaro
