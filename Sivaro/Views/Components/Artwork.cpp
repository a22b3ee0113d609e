/*
 * Draws square covers, both as a widget of its own and straight into another view's painter. The
 * widget holds a key and a seed but no image: each paint event looks the image up in ArtworkCache
 * and passes it to the shared static paint. That function clips to a rounded box, then draws the
 * middle of the image or, when the image is null, a gradient picked by the seed with a symbol on
 * top.
 */
#include "Views/Components/Artwork.h"

#include "Data/ArtworkCache.h"
#include "Views/Components/Icon.h"
#include "Views/Components/Theme.h"

#include <QLinearGradient>
#include <QPainter>

#include <cmath>

namespace {

// The part of the image that fills a square when scaled to cover it, cut from the middle.
QRectF centredSquare(const QSizeF& image)
{
    // The shorter side sets the edge: a 600 x 400 image gives a 400 square starting at (100, 0).
    const qreal edge = std::min(image.width(), image.height());
    return {(image.width() - edge) / 2, (image.height() - edge) / 2, edge, edge};
}

} // namespace

Artwork::Artwork(std::optional<QString> key, const QString& seed, qreal size, qreal radius, QWidget* parent)
    : QWidget(parent)
    , key_(std::move(key))
    , seed_(seed)
    , size_(size)
    , radius_(radius)
{
    const int edge = int(std::round(size));
    setFixedSize(edge, edge);
}

void Artwork::setArtwork(std::optional<QString> key, const QString& seed)
{
    key_ = std::move(key);
    seed_ = seed;
    update();
}

const std::array<Artwork::Palette, 4>& Artwork::palettes()
{
    // Built on the first call and kept, so the theme colours are read once. paletteIndex picks by
    // position, so reordering the entries changes the placeholder of existing seeds.
    static const std::array<Palette, 4> all = {
        Palette {SC::primary(), SC::background()},
        Palette {QColor(0xF4, 0x72, 0xB6), SC::border()},
        Palette {QColor(0xA7, 0x8B, 0xFA), SC::border()},
        Palette {SC::accent(), SC::secondary()},
    };
    return all;
}

int Artwork::paletteIndex(const QString& seed)
{
    const auto count = palettes().size();
    std::size_t index = 0;
    // Taking the remainder at every step gives the same result as summing first, but cannot
    // overflow. "AB" (65, 66) goes 65 % 4 = 1, then 67 % 4 = 3; an empty seed gives 0.
    for (const char32_t scalar : seed.toUcs4())
        index = (index + scalar) % count;
    return int(index);
}

void Artwork::paint(QPainter& painter, const QRectF& box, const QImage& image, const QString& seed, qreal radius)
{
    paint(painter, box, image, seed, radius, {QStringLiteral("music.note"), 0.35});
}

void Artwork::paint(QPainter& painter, const QRectF& box, const QImage& image, const QString& seed, qreal radius,
    const Placeholder& placeholder)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Intersecting keeps a clip the caller has already set, such as a list's visible area; the
    // restore at the end drops this one again.
    painter.setClipPath(Theme::rounded(box, radius), Qt::IntersectClip);
    if (!image.isNull()) {
        // Scale in one good step to the pixels drawn; the painter's own filter is bilinear, which
        // shimmers when a large cover shrinks to a row's thumbnail.
        const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        const QSize pixels(int(std::ceil(box.width() * dpr)), int(std::ceil(box.height() * dpr)));
        // An odd difference puts the cut on half pixels: 601 x 400 starts at 100.5 and is widened
        // to 401 x 400, which IgnoreAspectRatio squeezes into the target size.
        const QImage square = image.copy(centredSquare(image.size()).toAlignedRect())
                                  .scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        painter.drawImage(box, square);
    } else {
        const Palette& colours = palettes()[std::size_t(paletteIndex(seed))];
        QLinearGradient gradient(box.topLeft(), box.bottomRight());
        gradient.setColorAt(0, colours.first);
        gradient.setColorAt(1, colours.second);
        painter.fillRect(box, gradient);
        Icon::paint(painter, box.center(), placeholder.symbol, box.width() * 0.32,
            SC::withAlpha(Qt::white, placeholder.opacity));
    }
    painter.restore();
}

QSize Artwork::sizeHint() const
{
    return size();
}

void Artwork::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paint(p, QRectF(0, 0, size_, size_), sivaro::ArtworkCache::image(key_), seed_, radius_);
}
