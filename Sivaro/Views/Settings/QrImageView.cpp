/*
 * Draws a QR code into a square grey image sized for a device-pixel ratio and paints it on the
 * widget, made afresh on each paint and not cached.
 */
#include "Views/Settings/QrImageView.h"

#include <QPainter>

#include <cmath>

QrImageView::QrImageView(sivaro::QrCode code, QWidget* parent)
    : QWidget(parent)
    , code_(std::move(code))
{
    setFixedSize(kSide, kSide);
}

QImage QrImageView::image(qreal devicePixelRatio) const
{
    const int side = static_cast<int>(std::lround(kSide * devicePixelRatio));
    QImage square(side, side, QImage::Format_Grayscale8);
    square.fill(Qt::white);
    const sivaro::QrCode::Raster raster = code_.rasterise(code_.pixelsPerModule(kSide, devicePixelRatio));
    // Borrows the raster's bytes without a copy, so raster must outlive the drawing. The explicit
    // stride is needed because the rows are not padded to four bytes.
    const QImage code(reinterpret_cast<const uchar*>(raster.pixels.constData()), raster.side, raster.side,
        raster.side, QImage::Format_Grayscale8);
    // Whole device pixels on both sides of the code, so no module edge falls between pixels.
    const int margin = (side - raster.side) / 2;
    QPainter painter(&square);
    painter.drawImage(QPoint(margin, margin), code);
    painter.end();
    // Set after painting, since the margin is in device pixels and a ratio set earlier would scale
    // it.
    square.setDevicePixelRatio(devicePixelRatio);
    return square;
}

void QrImageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QPoint(0, 0), image(painter.device()->devicePixelRatioF()));
}
