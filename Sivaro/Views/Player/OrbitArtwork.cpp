/*
 * Draws a cover inside a ring, with a dot on the ring whose angle is computed from a clock. The
 * frame timer therefore never advances the angle; it only asks for repaints, and it runs only
 * while the widget is both turning and shown. Each paint stores the angle it drew, and the next
 * tick repaints that spot together with the new one. The cover is a child widget, while its shadow
 * is an image cached here, and both are rebuilt when a resize changes the cover's edge length.
 */
#include "Views/Player/OrbitArtwork.h"

#include "Views/Components/Artwork.h"
#include "Views/Components/Theme.h"

#include <QElapsedTimer>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
// The dot's glow reaches 12 pixels beyond the ring's line, so an inset of 16 keeps it inside the
// widget.
constexpr qreal kRingInset = 16;
constexpr qreal kRingWidth = 1.5;
constexpr qreal kGlowDiameter = 24;
constexpr qreal kDotDiameter = 12;
constexpr qreal kCoverShare = 0.62;
constexpr qreal kCoverRadius = 20;
// A soft shadow under the cover, about as wide as a blur of radius 18 spreads.
constexpr qreal kShadowBlur = 32;
constexpr qreal kShadowDrop = 8;

OrbitArtwork::Clock monotonicClock()
{
    // Shared, so that copies of the returned clock all count from the same start.
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    return [timer] { return double(timer->nsecsElapsed()) * 1e-9; };
}

QString seed(const std::optional<sivaro::Track>& track)
{
    return track ? track->album + track->artist : QString();
}

// The cover's shadow, blurred once for its size: blurring it again on every frame of the ring
// would cost more than the whole rest of the frame.
QImage blurredShadow(int edge)
{
    // The image is larger than the cover by this much on every side, and paintEvent shifts it back
    // by the same amount. An edge of 186 gives a square of 250.
    const int margin = int(kShadowBlur);
    QGraphicsScene scene;
    auto* cover = scene.addPath(Theme::rounded(QRectF(0, 0, edge, edge), kCoverRadius), Qt::NoPen, Qt::black);
    auto* shadow = new QGraphicsDropShadowEffect;
    shadow->setBlurRadius(kShadowBlur);
    shadow->setOffset(0, kShadowDrop);
    shadow->setColor(SC::withAlpha(Qt::black, 0.5));
    cover->setGraphicsEffect(shadow);
    const QRectF area(-margin, -margin, edge + 2 * margin, edge + 2 * margin);
    QImage image(area.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    // Source and target have the same size, so the scene is moved but not scaled: its point (-32,
    // -32) lands on the image's corner.
    scene.render(&p, QRectF(QPointF(0, 0), area.size()), area);
    return image;
}
} // namespace

OrbitArtwork::OrbitArtwork(Clock clock, QWidget* parent)
    : QWidget(parent)
    , clock_(clock ? std::move(clock) : monotonicClock())
{
    setAttribute(Qt::WA_TranslucentBackground);
    timer_.setInterval(kFrameMs);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &OrbitArtwork::tick);
}

void OrbitArtwork::setTrack(const std::optional<sivaro::Track>& track)
{
    track_ = track;
    // Before the first resize there is no cover to change; placeArtwork later builds it from the
    // stored track.
    if (artwork_)
        artwork_->setArtwork(track ? track->artworkKey : std::nullopt, seed(track));
}

void OrbitArtwork::setTurning(bool turning)
{
    // The motion has to change first, because updateTimer reads it. The full update then draws the
    // angle reached at a stop, when no further tick will come.
    motion_.setTurning(turning, clock_());
    updateTimer();
    update();
}

qreal OrbitArtwork::ringRadius(QSizeF canvas)
{
    // A canvas of 300 by 400 gives 300 / 2 - 16 = 134. A side shorter than 32 makes the result
    // negative.
    return std::min(canvas.width(), canvas.height()) / 2 - kRingInset;
}

QPointF OrbitArtwork::dotCentre(QSizeF canvas, double angle)
{
    // Cosine and sine start at the right, so 90 degrees are taken off to start at the top. As y
    // grows downwards, larger angles go clockwise: 0 is the top and 90 the right.
    const double phi = (angle - 90) * std::numbers::pi / 180;
    const qreal r = ringRadius(canvas);
    return {canvas.width() / 2 + r * std::cos(phi), canvas.height() / 2 + r * std::sin(phi)};
}

void OrbitArtwork::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(width() / 2.0, height() / 2.0);
    const qreal r = ringRadius(size());

    QRadialGradient glow(centre, r + kRingInset);
    glow.setColorAt(0, SC::withAlpha(SC::primary(), 0.22));
    glow.setColorAt(0.5, SC::withAlpha(SC::accent(), 0.08));
    glow.setColorAt(1, Qt::transparent);
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(centre, r + kRingInset, r + kRingInset);

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(SC::withAlpha(SC::primary(), 0.5), kRingWidth));
    p.drawEllipse(centre, r, r);

    // Child widgets are painted after their parent, so the cover lands on top of this shadow.
    if (artwork_)
        p.drawImage(artwork_->pos() - QPoint(int(kShadowBlur), int(kShadowBlur)), shadow_);

    // Read once, because the clock moves on between calls and the stored angle must match the dot
    // drawn below.
    painted_ = angle();
    const QPointF dot = dotCentre(size(), painted_);
    p.setPen(Qt::NoPen);
    p.setBrush(SC::withAlpha(SC::accent(), 0.25));
    p.drawEllipse(dot, kGlowDiameter / 2, kGlowDiameter / 2);
    p.setBrush(SC::accent());
    p.drawEllipse(dot, kDotDiameter / 2, kDotDiameter / 2);
}

void OrbitArtwork::resizeEvent(QResizeEvent*)
{
    placeArtwork();
}

void OrbitArtwork::showEvent(QShowEvent*)
{
    shown_ = true;
    updateTimer();
}

void OrbitArtwork::hideEvent(QHideEvent*)
{
    // Only the repaints stop. A turning ring goes on by the clock, so when shown again the dot is
    // where it would have been anyway.
    shown_ = false;
    updateTimer();
}

void OrbitArtwork::tick()
{
    update(frameBounds(size(), painted_, angle()));
}

void OrbitArtwork::updateTimer()
{
    if (shown_ && turning())
        timer_.start();
    else
        timer_.stop();
}

// The cover draws at the size it was made with, so a new edge length makes a new cover.
void OrbitArtwork::placeArtwork()
{
    const int edge = int(std::lround(std::min(width(), height()) * kCoverShare));
    // A resize that keeps the shorter side only moves the cover. With a shorter side of 300 the
    // edge is 186.
    if (!artwork_ || artwork_->width() != edge) {
        delete artwork_;
        artwork_ = new Artwork(track_ ? track_->artworkKey : std::nullopt, seed(track_), edge, kCoverRadius, this);
        artwork_->setFixedSize(edge, edge);
        shadow_ = blurredShadow(edge);
        // A child added to a parent that is already visible stays hidden until it is shown.
        artwork_->show();
    }
    artwork_->move((width() - edge) / 2, (height() - edge) / 2);
}

QRect OrbitArtwork::frameBounds(QSizeF canvas, double from, double to)
{
    // A pixel beyond the glow on each side, for its antialiased edge.
    const qreal half = kGlowDiameter / 2 + 1;
    const auto bounds = [&](double angle) {
        const QPointF dot = dotCentre(canvas, angle);
        return QRectF(dot.x() - half, dot.y() - half, 2 * half, 2 * half).toAlignedRect();
    };
    // At 16 ms a frame the dot moves about 0.4 degrees, so the two squares nearly coincide and the
    // union stays small. After a long gap it can span much of the ring.
    return bounds(from).united(bounds(to));
}
