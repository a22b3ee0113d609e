#include "Views/Components/Icon.h"

#include "Views/Components/Theme.h"

#include <QFile>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

#include <cmath>

namespace {

// The icons leave about an eighth of their box as margin, where a font's glyph of the same size
// fills its em; drawing the box this much larger makes a 13-pixel icon as tall as 13-pixel text.
constexpr qreal kBoxPerSize = 1.15;

QString resourcePath(const QString& symbol)
{
    return QStringLiteral(":/icons/%1.svg").arg(symbol);
}

} // namespace

bool Icon::exists(const QString& symbol)
{
    Theme::loadResources();
    return QFile::exists(resourcePath(symbol));
}

QPixmap Icon::pixmap(const QString& symbol, qreal size, const QColor& color, qreal devicePixelRatio)
{
    Theme::loadResources();
    const int edge = std::max(1, int(std::ceil(size * kBoxPerSize * devicePixelRatio)));
    // Rows and buttons repaint often with few distinct glyphs; rasterising each once is enough.
    const QString cacheKey = QStringLiteral("sivaro-icon|%1|%2|%3").arg(symbol).arg(edge).arg(color.rgba());
    QPixmap cached;
    if (QPixmapCache::find(cacheKey, &cached)) {
        cached.setDevicePixelRatio(devicePixelRatio);
        return cached;
    }

    if (!exists(symbol))
        return {};
    QSvgRenderer renderer(resourcePath(symbol));
    if (!renderer.isValid())
        return {};
    QImage image(edge, edge, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        renderer.render(&p, QRectF(0, 0, edge, edge));
        // The icons are drawn in one colour; keep their coverage and take the tint.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(image.rect(), color);
    }
    QPixmap result = QPixmap::fromImage(std::move(image));
    result.setDevicePixelRatio(devicePixelRatio);
    QPixmapCache::insert(cacheKey, result);
    return result;
}

void Icon::paint(QPainter& painter, const QPointF& centre, const QString& symbol, qreal size, const QColor& color)
{
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QPixmap glyph = pixmap(symbol, size, color, dpr);
    if (glyph.isNull())
        return;
    const QSizeF box = glyph.deviceIndependentSize();
    painter.drawPixmap(QRectF(centre - QPointF(box.width() / 2, box.height() / 2), box), glyph, glyph.rect());
}
