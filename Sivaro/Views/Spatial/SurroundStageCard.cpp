/*
 * Draws the speakers and the listener, animates the stage and turns mouse and key input into
 * changes of the listener's position. Settings come in through setSettings, which stores them,
 * decides whether a homing phase begins and lets the frame timer check paused() again. While that
 * is false, the timer calls advance, which updates the angle in state_ and asks the stage to
 * repaint. Input takes the opposite way: the stage passes a change to onChange_ and keeps no
 * position itself, so the listener moves on screen only when the owner calls setSettings with the
 * new values.
 */
#include "Views/Spatial/SurroundStageCard.h"

#include "Data/L10n.h"
#include "Views/Components/Icon.h"
#include "Views/Components/MotionPreference.h"
#include "Views/Components/Theme.h"
#include "Views/Spatial/AdjustableAccessible.h"
#include "Views/Spatial/SoftPaint.h"
#include "Views/Spatial/StudioLabels.h"

#include <QAccessible>

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

using sivaro::L;
using sivaro::OrbitSettings;
using sivaro::Surround71Settings;

namespace {

// How long homing_ stays set after rotation is switched off, and so how long frames keep running
// for the way back.
constexpr int kHomingMs = 700;
// The listener's reach: a coordinate of ±1 lies this share of the stage from its middle.
constexpr double kReach = 0.34;

// A speaker's resting place is a fraction of the canvas from its top left corner: {0.50, 0.13} on
// a canvas of 460 by 438 is about (230, 57). The lfe flag selects the other ink colour and leaves
// out the beam.
struct Speaker {
    const char* name;
    QPointF at;
    bool lfe;
};

constexpr Speaker kSpeakers[] = {
    {"spatial_speaker_c", {0.50, 0.13}, false},
    {"spatial_speaker_lfe", {0.34, 0.25}, true},
    {"spatial_speaker_fl", {0.19, 0.20}, false},
    {"spatial_speaker_fr", {0.81, 0.20}, false},
    {"spatial_speaker_sl", {0.12, 0.50}, false},
    {"spatial_speaker_sr", {0.88, 0.50}, false},
    {"spatial_speaker_rl", {0.22, 0.83}, false},
    {"spatial_speaker_rr", {0.78, 0.83}, false},
};

// Accessibility factory handed to StudioCanvas. Qt offers it objects of other classes too, and a
// null result lets Qt go on looking. The class name check is what makes the static_cast valid, so
// the string has to follow if the class is renamed.
QAccessibleInterface* accessibleStage(const QString& className, QObject* object)
{
    if (className != QLatin1String("SurroundStageCard::Stage") || !object || !object->isWidgetType())
        return nullptr;
    auto* stage = static_cast<SurroundStageCard::Stage*>(object);
    return new AdjustableAccessible(stage, QAccessible::Graphic, [stage] { return stage->accessibleValue(); });
}

} // namespace

SurroundStageCard::SurroundStageCard(MotionPreference& motion, SpatialMath::Clock clock,
    std::function<void(const Change&)> onChange, QWidget* parent)
    : Card(16, parent)
    , motion_(motion)
    , clock_(std::move(clock))
    , onChange_(std::move(onChange))
{
    // Reduced motion is part of paused(), so the timer has to look again. The last tick is
    // forgotten so that the time before the switch is not taken for one long step.
    connect(&motion_, &MotionPreference::reduceMotionChanged, this, [this] {
        state_.lastTick.reset();
        frames_.refresh();
    });

    auto* column = qobject_cast<QVBoxLayout*>(layout());
    column->setSpacing(12);
    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(StudioLabels::dot(this));
    auto* title = new QLabel(L("spatial_7_1_soundstage"), this);
    title->setFont(SV::bodyMedium());
    title->setStyleSheet(QStringLiteral("color: %1").arg(SC::text().name()));
    header->addWidget(title);
    header->addStretch();
    listener_ = new QLabel(this);
    listener_->setFont(SV::small());
    listener_->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 10px; padding: 2px 8px")
                                 .arg(SC::accent().name(), SC::background().name()));
    header->addWidget(listener_);
    column->addLayout(header);

    stage_ = new Stage(*this);
    auto* centred = new QHBoxLayout;
    centred->addWidget(stage_);
    column->addLayout(centred);

    auto* hint = new QLabel(L("spatial_drag_you_double_tap_to_centre"), this);
    hint->setFont(SV::small());
    hint->setAlignment(Qt::AlignCenter);
    hint->setWordWrap(true);
    hint->setStyleSheet(QStringLiteral("color: %1").arg(SC::textMuted().name()));
    column->addWidget(hint);
    stage_->setAccessibleDescription(hint->text());
}

// Takes over both settings and compares them with the previous ones to find out what the animation
// must do. The old values are copied first, since the members are overwritten before the
// comparison.
void SurroundStageCard::setSettings(const Surround71Settings& surround, const OrbitSettings& orbit)
{
    const std::optional<Surround71Settings> previous = surround_;
    const OrbitSettings previousOrbit = orbit_;
    surround_ = surround;
    orbit_ = orbit;
    // The first call has no previous settings, so a card that opens with rotation off does not
    // start homing.
    if (previous && previous->stageRotation != surround.stageRotation) {
        state_.lastTick.reset();
        // Switching off starts homing; switching on again during it ends it at once.
        homing_ = !surround.stageRotation;
        if (homing_)
            QTimer::singleShot(kHomingMs, this, [this] {
                // With homing over and rotation off, paused() becomes true, so the refresh lets
                // the timer come to rest. The timer call is bound to this card and does not fire
                // after its destruction.
                homing_ = false;
                frames_.refresh();
                stage_->update();
            });
    }
    // Time that ran at the old speed or direction must not be counted at the new one.
    if (orbit.rpm != previousOrbit.rpm || orbit.direction != previousOrbit.direction)
        state_.lastTick.reset();
    const QString text = listenerText();
    listener_->setText(text);
    stage_->update();
    // Comes last because paused() reads surround_, orbit_ and homing_, which all have to be up to
    // date by now.
    frames_.refresh();
}

QString SurroundStageCard::listenerText() const
{
    return surround_ ? SpatialMath::listenerLabel(surround_->listenerX, surround_->listenerY)
                     : SpatialMath::listenerLabel(0, 0);
}

// Homing outranks the other conditions: frames run during it even with reduced motion or a speed
// of 0. Otherwise it takes rotation switched on, a speed above 0 and no reduced motion. Before the
// first setSettings the card counts as paused.
bool SurroundStageCard::paused() const
{
    const bool rotation = surround_ && surround_->stageRotation;
    return !homing_ && (motion_.reduceMotion() || !rotation || orbit_.rpm <= 0);
}

void SurroundStageCard::advance()
{
    // Rotation counts as off while no settings have arrived. The time comes from the injected
    // clock, not from the system directly.
    SpatialMath::tickStage(state_, orbit_, surround_ && surround_->stageRotation, homing_, motion_.reduceMotion(),
        clock_());
    stage_->update();
}

SurroundStageCard::Stage::Stage(SurroundStageCard& card)
    : StudioCanvas(&card, accessibleStage)
    , card_(card)
{
    setMaximumWidth(kMaxWidth);
    setAccessibleName(L("spatial_listener_position"));
}

QString SurroundStageCard::Stage::accessibleValue() const { return card_.listenerText(); }

// Widths beyond the maximum add no height: 315 gives 300, while 460 and 600 both give 438.
int SurroundStageCard::Stage::heightForWidth(int width) const
{
    return int(std::round(std::min(width, kMaxWidth) / kAspect));
}

QSize SurroundStageCard::Stage::sizeHint() const { return {kMaxWidth, heightForWidth(kMaxWidth)}; }

// The largest rectangle of the fixed aspect that fits the widget, centred in it. A widget of 500
// by 300 gets min(500, 460, 315) = 315 by 300, starting at x = 92.5. Painting and mouse handling
// both go through this rectangle, so they agree on where things are.
QRectF SurroundStageCard::Stage::canvas() const
{
    const double w = std::min({double(width()), double(kMaxWidth), height() * kAspect});
    const double h = w / kAspect;
    return {(width() - w) / 2, (height() - h) / 2, w, h};
}

QPointF SurroundStageCard::Stage::listenerPoint() const
{
    const QRectF c = canvas();
    const double x = card_.surround_ ? card_.surround_->listenerX : 0;
    const double y = card_.surround_ ? card_.surround_->listenerY : 0;
    return c.topLeft() + QPointF((0.5 + x * kReach) * c.width(), (0.5 + y * kReach) * c.height());
}

// Composes a frame in two stages: beams and glows go into the frame image, then the prepared
// sprites are drawn over it on the widget. Only the first stage touches the image's pixels.
void SurroundStageCard::Stage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    Layers& layer = layers();
    const QRectF c = canvas();
    const double m = std::min(c.width(), c.height());
    const QPointF listener = listenerPoint();
    const QPointF onCanvas = listener - c.topLeft();
    const QPointF listenerFraction(onCanvas.x() / c.width(), onCanvas.y() / c.height());

    // Wipes the previous frame's beams and glows by copying the whole backdrop. A raw copy works
    // because layers() creates both images with the same size and format.
    std::memcpy(layer.frame.bits(), layer.backdrop.constBits(), std::size_t(layer.backdrop.sizeInBytes()));
    std::array<QPointF, std::size(kSpeakers)> at;
    for (std::size_t i = 0; i < std::size(kSpeakers); ++i) {
        const Speaker& speaker = kSpeakers[i];
        // Speaker and listener are both given as canvas fractions here; the result is scaled to
        // canvas units on the next line.
        const QPointF f = SpatialMath::rotated(speaker.at, listenerFraction, card_.state_.angle);
        const QPointF s(f.x() * c.width(), f.y() * c.height());
        at[i] = s;
        // Closeness to the listener: 1 at no distance, falling to 0 at 0.75 * m and held there
        // beyond it. With m = 400 and a distance of 150, k is 0.5, so 22 + 8 * k comes to 26 and
        // 0.1 + 0.15 * k to 0.175.
        const double k = std::max(0.0, 1 - QLineF(s, onCanvas).length() / (0.75 * m));
        const QColor ink = speaker.lfe ? SC::primary() : SC::accent();
        if (!speaker.lfe)
            SoftPaint::beam(layer.frame, {s, onCanvas, 12, ink, 0.2 + 0.35 * k, 0.04});
        SoftPaint::glow(layer.frame, {s, 22 + 8 * k, ink, 0.1 + 0.15 * k});
    }
    // From here the order decides what covers what: image, ring, speakers, and the listener on
    // top, so that it stays visible when a speaker passes over the same spot.
    p.drawImage(c.topLeft(), layer.frame);
    layer.listenerRing.draw(p, listener);
    for (std::size_t i = 0; i < std::size(kSpeakers); ++i)
        layer.speakers[i].draw(p, c.topLeft() + at[i]);
    layer.listener.draw(p, listener);

    if (hasFocus()) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(SC::withAlpha(SC::accent(), 0.8), 1.5));
        // Drawn directly and not kept in a sprite, because focus changes without the layers being
        // rebuilt. Radius 28 leaves a gap around the listener's disc of 25.
        p.drawEllipse(listener, 28, 28);
    }
}

// Returns the cached layers as long as the rounded canvas size and the pixel ratio are unchanged,
// and otherwise rebuilds all of them. paintEvent calls this on each repaint, so the early return
// is the usual path during animation.
SurroundStageCard::Stage::Layers& SurroundStageCard::Stage::layers()
{
    const QRectF c = canvas();
    const qreal ratio = devicePixelRatioF();
    const QSize size = c.size().toSize();
    if (layers_.size == size && layers_.ratio == ratio)
        return layers_;
    layers_.size = size;
    layers_.ratio = ratio;
    const double m = std::min(c.width(), c.height());

    // Opaque in the card's own colour, so that putting the frame on screen is a plain copy.
    layers_.backdrop = QImage(size * ratio, QImage::Format_RGB32);
    // With the ratio set, painting goes on in logical units while the image holds device pixels:
    // 460 by 438 at ratio 2 is 920 by 876 pixels. It has to be set before the painter is opened.
    layers_.backdrop.setDevicePixelRatio(ratio);
    layers_.backdrop.fill(SC::surface());
    {
        // The painter lives in its own block so that it has finished with the backdrop before the
        // image is used further.
        QPainter p(&layers_.backdrop);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box(QPointF(0, 0), c.size());
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(SC::withAlpha(SC::border(), 0.6), 1));
        p.drawEllipse(box.center(), 0.42 * m, 0.42 * m);
        p.setPen(QPen(SC::withAlpha(SC::border(), 0.7), 1));
        p.drawEllipse(box.center(), 0.28 * m, 0.28 * m);
        QPen dashed(SC::withAlpha(SC::border(), 0.6), 1);
        dashed.setDashPattern({4, 4});
        p.setPen(dashed);
        p.drawRoundedRect(box.adjusted(5, 5, -5, -5), 16, 16);
    }
    // Left unfilled, since paintEvent copies the backdrop over it before showing it. Size and
    // format must stay equal to the backdrop's for that copy.
    layers_.frame = QImage(layers_.backdrop.size(), QImage::Format_RGB32);
    layers_.frame.setDevicePixelRatio(ratio);

    const double ring = 0.14 * m;
    // Leaves room for the pen and the smoothed edge around the ring: with m = 438 the radius is
    // 61.32 and the box reaches 63 to each side.
    const double ringBox = std::ceil(ring + 1);
    layers_.listenerRing = Sprite(QRectF(-ringBox, -ringBox, 2 * ringBox, 2 * ringBox), ratio, [ring](QPainter& p) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(SC::withAlpha(SC::primary(), 0.5), 1));
        p.drawEllipse(QPointF(0, 0), ring, ring);
    });

    // The origin is the listener's point. The disc with its pen reaches 25.75 up and the caption's
    // box ends at 45, so both lie within the sprite's span of -27 to 46. Enlarging either means
    // enlarging this rectangle.
    layers_.listener = Sprite(QRectF(-30, -27, 60, 73), ratio, [](QPainter& p) {
        p.setPen(QPen(SC::accent(), 1.5));
        p.setBrush(SC::withAlpha(SC::primary(), 0.35));
        p.drawEllipse(QPointF(0, 0), 25, 25);
        Icon::paint(p, QPointF(0, 0), QStringLiteral("headphones"), 21, SC::text());
        p.setFont(SV::poppins(QFont::Bold, 11));
        p.setPen(SC::text());
        p.drawText(QRectF(-30, 37 - 8, 60, 16), Qt::AlignCenter, L("spatial_you"));
    });

    // The sprites are appended in the order of kSpeakers, and paintEvent indexes both with the
    // same i. Without the clear, a rebuild would add a second set behind the outdated one.
    layers_.speakers.clear();
    for (const Speaker& speaker : kSpeakers) {
        const QColor ink = speaker.lfe ? SC::primary() : SC::accent();
        const QString name = L(speaker.name);
        // ink and name are captured by reference and end with this loop pass, so the painting has
        // to happen while the sprite is being constructed. The name's box ends at 32, exactly the
        // lower edge of the sprite.
        layers_.speakers.emplace_back(QRectF(-30, -18, 60, 50), ratio, [&ink, &name](QPainter& p) {
            p.setBrush(SC::surface());
            p.setPen(QPen(SC::withAlpha(ink, 0.85), 1.5));
            p.drawRoundedRect(QRectF(-17, -17, 34, 34), 8, 8);
            Icon::paint(p, QPointF(0, 0), QStringLiteral("hifispeaker.fill"), 15, ink);
            p.setFont(SV::poppins(QFont::Bold, 10));
            p.setPen(SC::text());
            p.drawText(QRectF(-30, 25 - 7, 60, 14), Qt::AlignCenter, name);
        });
    }
    return layers_;
}

// Only reports the wanted position; surround_ stays as it is until setSettings is called.
void SurroundStageCard::Stage::moveListener(double x, double y)
{
    card_.onChange_([x, y](Surround71Settings& s) {
        s.listenerX = x;
        s.listenerY = y;
    });
}

void SurroundStageCard::Stage::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    start_ = event->position();
    // Empty means not decided yet whether this press is a drag; the first sufficient movement
    // settles it.
    dragging_.reset();
}

// A press goes through three states: undecided until the pointer has moved 3 pixels, then either a
// drag or ignored until release. The small threshold keeps a click or double click from shifting
// the listener.
void SurroundStageCard::Stage::mouseMoveEvent(QMouseEvent* event)
{
    if (!start_ || !(event->buttons() & Qt::LeftButton))
        return;
    const QPointF p = event->position();
    if (!dragging_) {
        if (QLineF(*start_, p).length() < kMinimumDrag)
            return;
        // Measured from where the press began, not from where the pointer is now. A press 20
        // pixels from the listener takes hold of it; one 40 away does not, even if the pointer
        // later crosses the listener.
        dragging_ = QLineF(*start_, listenerPoint()).length() <= kGrab;
    }
    if (!*dragging_)
        return;
    const QRectF c = canvas();
    // Inverse of listenerPoint: a pointer at 0.67 of the width gives 0.17 / 0.34 = 0.5. At the
    // right edge the raw value is about 1.47, so fit() also receives values beyond the reach.
    moveListener(SpatialMath::fit(((p.x() - c.left()) / c.width() - 0.5) / kReach),
        SpatialMath::fit(((p.y() - c.top()) / c.height() - 0.5) / kReach));
}

void SurroundStageCard::Stage::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    start_.reset();
    dragging_.reset();
}

// Qt sends this in place of the second press, so start_ stays empty and moving the mouse before
// letting go does not start a drag.
void SurroundStageCard::Stage::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        moveListener(0, 0);
}

// Steps start from the position last set through setSettings, or from the centre before that. Up
// subtracts because y grows downwards. Keys not handled here go to QWidget, which leaves them to
// the parent.
void SurroundStageCard::Stage::keyPressEvent(QKeyEvent* event)
{
    const double x = card_.surround_ ? card_.surround_->listenerX : 0;
    const double y = card_.surround_ ? card_.surround_->listenerY : 0;
    switch (event->key()) {
    case Qt::Key_Left:
        return moveListener(SpatialMath::fit(x - kKeyStep), y);
    case Qt::Key_Right:
        return moveListener(SpatialMath::fit(x + kKeyStep), y);
    case Qt::Key_Up:
        return moveListener(x, SpatialMath::fit(y - kKeyStep));
    case Qt::Key_Down:
        return moveListener(x, SpatialMath::fit(y + kKeyStep));
    case Qt::Key_Home:
        return moveListener(0, 0);
    default:
        QWidget::keyPressEvent(event);
    }
}
