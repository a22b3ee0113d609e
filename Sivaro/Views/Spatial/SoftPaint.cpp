/*
 * Blends soft strokes and glows pixel by pixel into a QImage's own memory. Both shapes work the
 * same way: the geometry is scaled to device pixels, the rows and columns it can touch are clipped
 * to the image, and each pixel centre inside gets an alpha from its distance. Ink then mixes the
 * shape's colour over what the pixel already holds, so shapes stack in the order they are drawn.
 */
#include "Views/Spatial/SoftPaint.h"

#include <QImage>

#include <algorithm>
#include <cmath>

namespace SoftPaint {

namespace {

// Both formats store a pixel as one 32-bit QRgb, which the row casts below rely on.
bool paintable(const QImage& image)
{
    return image.format() == QImage::Format_ARGB32_Premultiplied || image.format() == QImage::Format_RGB32;
}

// An opaque colour laid over premultiplied pixels at some alpha.
class Ink {
public:
    explicit Ink(const QColor& colour)
        : red_(colour.red())
        , green_(colour.green())
        , blue_(colour.blue())
    {
    }

    // Scaling the opaque source by its alpha premultiplies it, so one formula serves colour and
    // alpha. Red 200 at alpha 0.5 over red 100 gives a = 128 and (200 * 128 + 100 * 127 + 127) /
    // 255 = 150. An opaque destination stays opaque. The alpha must lie within 0 to 1, or the
    // weights leave their range.
    [[nodiscard]] QRgb over(double alpha, QRgb destination) const
    {
        const int a = int(alpha * 255 + 0.5);
        if (a <= 0)
            return destination;
        const int keep = 255 - a;
        const auto mix = [a, keep](int source, int under) { return (source * a + under * keep + 127) / 255; };
        return qRgba(mix(red_, qRed(destination)), mix(green_, qGreen(destination)), mix(blue_, qBlue(destination)),
            a + (qAlpha(destination) * keep + 127) / 255);
    }

private:
    int red_;
    int green_;
    int blue_;
};

} // namespace

void beam(QImage& image, const Beam& beam)
{
    if (!paintable(image))
        return;
    const double ratio = image.devicePixelRatio();
    const double ax = beam.from.x() * ratio;
    const double ay = beam.from.y() * ratio;
    const double dx = beam.to.x() * ratio - ax;
    const double dy = beam.to.y() * ratio - ay;
    const double length = std::hypot(dx, dy);
    // Half the stroke, and half a pixel more where the edge fades out.
    const double radius = beam.width * ratio / 2;
    const double reach = radius + 0.5;
    // Nearer than this the stroke covers a pixel wholly, and from `reach` on not at all; only the
    // pixels between need a square root, few of a wide stroke's.
    const double covered = std::max(reach - 1, 0.0);
    // A stroke of no length gets a made-up direction, and the pixels then measure from its start,
    // which draws a round dot.
    const double ux = length > 0 ? dx / length : 1;
    const double uy = length > 0 ? dy / length : 0;

    const int top = std::max(0, int(std::floor(std::min(ay, ay + dy) - reach)));
    const int bottom = std::min(image.height() - 1, int(std::ceil(std::max(ay, ay + dy) + reach)));
    const int left = std::max(0, int(std::floor(std::min(ax, ax + dx) - reach)));
    const int right = std::min(image.width() - 1, int(std::ceil(std::max(ax, ax + dx) + reach)));
    const Ink ink(beam.colour);

    for (int y = top; y <= bottom; ++y) {
        const double py = y + 0.5 - ay;
        // Only the columns near the stroke: within reach of its line, and no further along it
        // than its ends' caps.
        double from = left;
        double to = right + 1;
        // Solves the distance to the stroke's line for x, at minus and plus reach; min and max are
        // needed because the sign of uy swaps the two. For a level stroke py itself is that
        // distance, so the row is in or out as a whole.
        if (std::abs(uy) > 1e-9) {
            const double a = (ux * py - reach) / uy;
            const double b = (ux * py + reach) / uy;
            from = std::max(from, ax + std::min(a, b) - 0.5);
            to = std::min(to, ax + std::max(a, b) + 0.5);
        } else if (std::abs(py) > reach) {
            continue;
        }
        // The same for the position along the stroke, from reach before its start to reach past
        // its end.
        if (std::abs(ux) > 1e-9) {
            const double a = (-reach - uy * py) / ux;
            const double b = (length + reach - uy * py) / ux;
            from = std::max(from, ax + std::min(a, b) - 0.5);
            to = std::min(to, ax + std::max(a, b) + 0.5);
        }
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = std::max(left, int(std::floor(from))); x <= std::min(right, int(std::ceil(to))); ++x) {
            const double px = x + 0.5 - ax;
            // Clamping picks the nearest point of the segment itself, which rounds the ends and
            // also drives the alpha from one end to the other.
            const double along = length > 0 ? std::clamp((px * ux + py * uy) / length, 0.0, 1.0) : 0;
            const double cx = px - along * dx;
            const double cy = py - along * dy;
            const double squared = cx * cx + cy * cy;
            if (squared >= reach * reach)
                continue;
            // With width 4 at ratio 1, reach is 2.5 and covered 1.5: a pixel 2 away is half
            // covered.
            const double coverage = squared <= covered * covered ? 1.0 : std::min(reach - std::sqrt(squared), 1.0);
            row[x] = ink.over((beam.fromAlpha + (beam.toAlpha - beam.fromAlpha) * along) * coverage, row[x]);
        }
    }
}

void glow(QImage& image, const Glow& glow)
{
    if (!paintable(image) || glow.radius <= 0)
        return;
    const double ratio = image.devicePixelRatio();
    const double cx = glow.centre.x() * ratio;
    const double cy = glow.centre.y() * ratio;
    const double radius = glow.radius * ratio;
    const int top = std::max(0, int(std::floor(cy - radius)));
    const int bottom = std::min(image.height() - 1, int(std::ceil(cy + radius)));
    const Ink ink(glow.colour);
    for (int y = top; y <= bottom; ++y) {
        const double py = y + 0.5 - cy;
        if (std::abs(py) >= radius)
            continue;
        // Half the circle's chord in this row. The columns are rounded outwards, so the distance
        // is still tested for each pixel.
        const double half = std::sqrt(radius * radius - py * py);
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        const int left = std::max(0, int(std::floor(cx - half)));
        const int right = std::min(image.width() - 1, int(std::ceil(cx + half)));
        for (int x = left; x <= right; ++x) {
            const double px = x + 0.5 - cx;
            const double distance = std::sqrt(px * px + py * py);
            if (distance < radius)
                row[x] = ink.over(glow.centreAlpha * (1 - distance / radius), row[x]);
        }
    }
}

} // namespace SoftPaint
