#include "App/MenuBarIcon.h"

#include <QPainter>
#include <QPixmap>

namespace sivaro {

namespace {

QIcon icon(QColor ink, qreal opacity)
{
    QIcon result;
    for (const qreal ratio : {1.0, 2.0})
        result.addPixmap(QPixmap::fromImage(MenuBarIcon::draw(ink, opacity, ratio)));
    return result;
}

}  // namespace

MenuBarIcon::MenuBarIcon(QColor ink)
    : active_(icon(ink, kActiveOpacity))
    , idle_(icon(ink, kIdleOpacity))
{
}

QImage MenuBarIcon::draw(QColor ink, qreal opacity, qreal devicePixelRatio)
{
    QImage image(qRound(kWidth * devicePixelRatio), qRound(kHeight * devicePixelRatio),
        QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);

    // Drawn opaque and faded once afterwards, so where shapes overlap they do not add up.
    QImage shape(image.size(), QImage::Format_ARGB32_Premultiplied);
    shape.setDevicePixelRatio(devicePixelRatio);
    shape.fill(Qt::transparent);
    {
        QPainter painter(&shape);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(kWidth / 2.0, kHeight / 2.0);
        ink.setAlphaF(1.0);

        painter.setPen(QPen(ink, 1.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QRectF(-10.175, -5.92, 19.24, 7.4));

        // The headband: the upper half of the circle, y growing downwards.
        const qreal radius = 6.66;
        const QPointF band(-0.555, 3.7);
        painter.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(QRectF(band.x() - radius, band.y() - radius, 2 * radius, 2 * radius), 0, 180 * 16);

        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        painter.drawEllipse(QPointF(-7.585, 4.07), 3.7 / 2, 4.81 / 2);
        painter.drawEllipse(QPointF(6.475, 4.07), 3.7 / 2, 4.81 / 2);
        painter.drawEllipse(QPointF(8.695, -4.44), 3.7 / 2, 3.7 / 2);
    }
    QPainter painter(&image);
    painter.setOpacity(opacity);
    painter.drawImage(QPointF(0, 0), shape);
    return image;
}

}  // namespace sivaro
