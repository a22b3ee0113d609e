/*
 * Holds the beam and glow painter to what QPainter draws, pixel by pixel. Each case fills two
 * equal canvases, paints one through SoftPaint and the other through a QPainter reference, and
 * boils the pair down to the largest and the mean channel difference. The last test has no
 * reference: it reads single pixels to see that shapes running off the image still paint inside it
 * and that a grey image stays as it was.
 */
#include "Views/Spatial/SoftPaint.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QColor kBackground(0x1b, 0x1e, 0x2e);
const QColor kInk(0x2d, 0xd4, 0xf0);

// The ratio multiplies the pixels and is then set on the image, so painting keeps to the same 120
// by 90 logical coordinates: at 1.5 the image holds 180 by 135 pixels.
QImage canvas(qreal ratio)
{
    QImage image(QSize(120, 90) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(kBackground);
    return image;
}

QImage byQPainter(qreal ratio, const std::function<void(QPainter&)>& paint)
{
    QImage image = canvas(ratio);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p);
    return image;
}

struct Difference {
    int largest = 0;
    double mean = 0;
};

// The loop runs over the bounds of `a`, so both images must have the same size. The mean takes in
// the untouched background too, while the largest catches a single stray pixel.
Difference compare(const QImage& a, const QImage& b)
{
    Difference d;
    qint64 sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            for (const int delta : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)}) {
                d.largest = std::max(d.largest, std::abs(delta));
                sum += std::abs(delta);
            }
        }
    d.mean = double(sum) / (3.0 * a.width() * a.height());
    return d;
}

// The reference is QPainter's own stroke and radial gradient, which the canvases used to draw
// with: the pixels may differ only in how the edges are smoothed.
TEST(SoftPaint, BeamsAndGlowsLookAsQPainterDrawsThem)
{
    struct Case {
        QPointF from;
        QPointF to;
        double width;
        qreal ratio;
    };
    // Slanted, vertical and horizontal beams, then one about 0.45 long that is nearly all round
    // caps, and one drawn right to left at a fractional ratio.
    for (const Case c : {Case {{10, 15}, {100, 70}, 12, 1}, {{60, 10}, {60, 80}, 12, 2}, {{8, 40}, {110, 40}, 3.5, 1},
             {{30, 30}, {30.4, 30.2}, 3.5, 2}, {{100, 80}, {20, 12}, 12, 1.5}}) {
        QImage ours = canvas(c.ratio);
        SoftPaint::beam(ours, {c.from, c.to, c.width, kInk, 0.55, 0.04});
        const QImage theirs = byQPainter(c.ratio, [&c](QPainter& p) {
            QLinearGradient gradient(c.from, c.to);
            gradient.setColorAt(0, QColor(kInk.red(), kInk.green(), kInk.blue(), int(0.55 * 255)));
            gradient.setColorAt(1, QColor(kInk.red(), kInk.green(), kInk.blue(), int(0.04 * 255)));
            p.setPen(QPen(QBrush(gradient), c.width, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(c.from, c.to);
        });
        const Difference d = compare(ours, theirs);
        EXPECT_LE(d.largest, 16) << c.from.x() << "," << c.from.y();
        EXPECT_LT(d.mean, 0.1) << c.from.x() << "," << c.from.y();
    }

    for (const qreal ratio : {1.0, 2.0}) {
        QImage ours = canvas(ratio);
        SoftPaint::glow(ours, {{50, 45}, 30, kInk, 0.25});
        const QImage theirs = byQPainter(ratio, [](QPainter& p) {
            QRadialGradient gradient(QPointF(50, 45), 30);
            gradient.setColorAt(0, QColor(kInk.red(), kInk.green(), kInk.blue(), int(0.25 * 255)));
            gradient.setColorAt(1, QColor(kInk.red(), kInk.green(), kInk.blue(), 0));
            p.setPen(Qt::NoPen);
            p.setBrush(gradient);
            p.drawEllipse(QPointF(50, 45), 30, 30);
        });
        const Difference d = compare(ours, theirs);
        EXPECT_LE(d.largest, 2) << ratio;
        EXPECT_LT(d.mean, 0.1) << ratio;
    }
}

TEST(SoftPaint, ShapesReachingPastTheImageAreClippedAndOtherFormatsAreLeftAlone)
{
    QImage image = canvas(1);
    SoftPaint::beam(image, {{-50, -50}, {500, 400}, 12, kInk, 1, 1});
    SoftPaint::glow(image, {{119, 89}, 80, kInk, 1});
    // At x 60 the beam's middle line is at y 40, which leaves this pixel about 3.9 away from it,
    // inside the half width of 6.
    EXPECT_NE(image.pixel(60, 45), kBackground.rgb());

    QImage grey(40, 40, QImage::Format_Grayscale8);
    grey.fill(0);
    SoftPaint::beam(grey, {{0, 0}, {40, 40}, 12, kInk, 1, 1});
    // The beam's diagonal crosses this pixel at full opacity, so black here means nothing was
    // painted.
    EXPECT_EQ(grey.pixelColor(20, 20), QColor(Qt::black));
}

} // namespace
