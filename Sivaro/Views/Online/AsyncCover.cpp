/*
 * Shows one online cover, asking the loader for its image during painting rather than on
 * construction. When the loader announces a URL, the widget repaints if it is its own and asks
 * again. The static paint() does the drawing for the widget and for item views alike.
 */
#include "Views/Online/AsyncCover.h"

#include "Views/Components/Artwork.h"
#include "Views/Online/CoverLoader.h"

#include <QPainter>

#include <cmath>

namespace sivaro {

namespace {
constexpr qreal kPlaceholderOpacity = 0.4;
}  // namespace

AsyncCover::AsyncCover(CoverSource source, qreal size, qreal radius, bool circular, QWidget* parent)
    : AsyncCover(std::move(source), size, radius, circular, CoverLoader::shared(), parent)
{
}

AsyncCover::AsyncCover(CoverSource source, qreal size, qreal radius, bool circular, CoverLoader& loader,
                       QWidget* parent)
    : QWidget(parent)
    , source_(std::move(source))
    , size_(size)
    , radius_(radius)
    , circular_(circular)
    , loader_(loader)
{
    const int edge = int(std::round(size));
    setFixedSize(edge, edge);
    // A signal rather than a callback per request: a cover deleted before its image arrives
    // has simply disconnected.
    connect(&loader_, &CoverLoader::loaded, this, [this](const QUrl& url) {
        // An empty optional never equals a URL, so a cover without one ignores the signal.
        if (source_.url == url)
            update();
    });
}

void AsyncCover::setSource(CoverSource source)
{
    if (source == source_)
        return;
    source_ = std::move(source);
    // The repaint is enough to start the new fetch, as paint() does the asking.
    update();
}

void AsyncCover::paint(QPainter& painter, const QRectF& box, const CoverSource& source, qreal radius, bool circular,
                       CoverLoader& loader)
{
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QImage image = source.url ? loader.image(*source.url, box.size(), dpr, source.redirects) : QImage();
    // Half the width as radius makes a square box a full circle, and the given radius is then
    // ignored.
    Artwork::paint(painter, box, image, source.seed, circular ? box.width() / 2 : radius,
                   {source.placeholderIcon, kPlaceholderOpacity});
}

QSize AsyncCover::sizeHint() const
{
    return size();
}

void AsyncCover::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paint(painter, QRectF(0, 0, size_, size_), source_, radius_, circular_, loader_);
}

}  // namespace sivaro
