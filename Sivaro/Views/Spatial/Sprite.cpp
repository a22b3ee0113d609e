/*
 * Paints a callback's output once into a pixmap, which draw then stamps at an anchor.
 */
#include "Views/Spatial/Sprite.h"

#include <QPainter>

#include <cmath>

Sprite::Sprite(const QRectF& bounds, qreal devicePixelRatio, const std::function<void(QPainter&)>& paint)
    : bounds_(bounds)
    , ratio_(devicePixelRatio)
    , pixmap_(int(std::ceil(bounds.width() * devicePixelRatio)), int(std::ceil(bounds.height() * devicePixelRatio)))
{
    pixmap_.setDevicePixelRatio(devicePixelRatio);
    pixmap_.fill(Qt::transparent);
    QPainter p(&pixmap_);
    p.setRenderHint(QPainter::Antialiasing);
    // Lets paint work around (0, 0), even at negative coordinates, by moving the bounds' top left
    // to the pixmap's corner.
    p.translate(-bounds.topLeft());
    paint(p);
}

void Sprite::draw(QPainter& painter, QPointF anchor) const
{
    // On whole device pixels the blit stays a plain copy; between them it would be resampled.
    const QPointF at = anchor + bounds_.topLeft();
    // At ratio 1.5, x = 10.5 is device pixel 15.75, which rounds to 16 and comes back as about
    // 10.67.
    const QPointF snapped(std::round(at.x() * ratio_) / ratio_, std::round(at.y() * ratio_) / ratio_);
    painter.drawPixmap(snapped, pixmap_);
}
