#pragma once

#include <QPixmap>
#include <QPointF>
#include <QRectF>

#include <functional>

class QPainter;

// A piece of a canvas painted once into a transparent pixmap at the device's pixel ratio and then
// blitted each frame. An untransformed blit costs a copy of its pixels, where antialiased fills
// and gradients are rasterised again (and spread over the GUI thread pool) on every paint.
class Sprite {
public:
    Sprite() = default;
    // `bounds` is the painted area around the sprite's anchor (the anchor is (0, 0)).
    Sprite(const QRectF& bounds, qreal devicePixelRatio, const std::function<void(QPainter&)>& paint);

    [[nodiscard]] bool isNull() const { return pixmap_.isNull(); }
    // Draws it with its anchor at `anchor`, rounded to the device's pixel grid.
    void draw(QPainter& painter, QPointF anchor) const;

private:
    QRectF bounds_;
    qreal ratio_ = 1;
    QPixmap pixmap_;
};
