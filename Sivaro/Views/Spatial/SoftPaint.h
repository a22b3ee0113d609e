#pragma once

#include <QColor>
#include <QPointF>

class QImage;

// The soft shapes the studio's canvases draw many of per frame, composited straight into an
// image's pixels: strokes with round ends whose alpha runs linearly from one end to the other,
// and round glows fading to nothing at their edge. QPainter would rasterise each into spans and
// hand large fills to the GUI thread pool, which costs more in wake-ups than the pixels do.
namespace SoftPaint {

struct Beam {
    QPointF from;
    QPointF to;
    double width = 1;
    QColor colour;
    double fromAlpha = 1;
    double toAlpha = 1;
};

struct Glow {
    QPointF centre;
    double radius = 1;
    QColor colour;
    double centreAlpha = 1;
};

// Coordinates are device-independent; the image's device pixel ratio maps them to pixels. The
// image must be ARGB32_Premultiplied or RGB32; other formats are left as they are.
void beam(QImage& image, const Beam& beam);
void glow(QImage& image, const Glow& glow);

} // namespace SoftPaint
