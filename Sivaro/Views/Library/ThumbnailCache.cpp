/*
 * Keeps ready-scaled square covers in a process-wide cache limited by bytes, so a repaint usually
 * costs one look-up. paint() turns a box into device pixels, image() finds or makes the cover at
 * that size, and Artwork draws it or the placeholder.
 */
#include "Views/Library/ThumbnailCache.h"

#include "Data/ArtworkCache.h"
#include "Views/Components/Artwork.h"

#include <QCache>
#include <QPaintDevice>
#include <QPainter>

#include <cmath>

namespace {

// In bytes: some hundreds of list thumbnails and grid covers at once.
constexpr qsizetype kBudget = 48 * 1024 * 1024;
int scaledCount = 0;

QCache<QString, QImage>& cache()
{
    static QCache<QString, QImage> images(kBudget);
    return images;
}

QImage centredSquare(const QImage& image)
{
    // The longer side loses equal parts at both ends: 300 x 200 keeps the 200 x 200 starting at x
    // = 50.
    const int side = std::min(image.width(), image.height());
    return image.copy((image.width() - side) / 2, (image.height() - side) / 2, side, side);
}

}  // namespace

QImage ThumbnailCache::image(const std::optional<QString>& key, QSize pixels)
{
    if (!key)
        return {};
    const QString name = *key + QLatin1Char('@') + QString::number(pixels.width()) + QLatin1Char('x')
        + QString::number(pixels.height());
    if (const QImage* hit = cache().object(name))
        return *hit;
    const QImage stored = sivaro::ArtworkCache::image(key);
    // A miss is not remembered, so a cover stored later appears at the next paint.
    if (stored.isNull())
        return {};
    ++scaledCount;
    auto* small = new QImage(centredSquare(stored).scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    // Copied before the insert, because QCache owns the pointer from then on and deletes it at
    // once if its cost exceeds the budget.
    const QImage result = *small;
    cache().insert(name, small, small->sizeInBytes());
    return result;
}

void ThumbnailCache::paint(QPainter& painter, const QRectF& box, const std::optional<QString>& key,
    const QString& seed, qreal radius)
{
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QSize pixels(int(std::ceil(box.width() * dpr)), int(std::ceil(box.height() * dpr)));
    Artwork::paint(painter, box, image(key, pixels), seed, radius);
}

int ThumbnailCache::scaled()
{
    return scaledCount;
}
