#include "Views/Spatial/OrbitRadarCard.h"

#include "Data/L10n.h"
#include "Views/Components/IconTitle.h"
#include "Views/Components/MotionPreference.h"
#include "Views/Components/Theme.h"
#include "Views/Spatial/AdjustableAccessible.h"
#include "Views/Spatial/SoftPaint.h"
#include "Views/Spatial/StudioLabels.h"

#include <QAccessible>

#include <QAbstractButton>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <cstring>

using sivaro::L;
using sivaro::OrbitDirection;
using sivaro::OrbitSettings;

namespace {

// The readout changes about ten times a second.
constexpr int kFramesPerReadout = 6;
constexpr double kHeadRadius = 46;
constexpr double kKeyStep = 10;
constexpr int kTrailSegments = 14;
constexpr double kTrailSegmentDeg = 4.4;

// A direction button: its symbol and text on a tinted rounded box while it is the current one.
class DirectionButton : public QAbstractButton {
public:
    DirectionButton(const QString& title, const QString& icon, const QString& accessible, QWidget* parent)
        : QAbstractButton(parent)
        , icon_(icon)
    {
        setText(title);
        setAccessibleName(accessible);
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
    }
    [[nodiscard]] QSize sizeHint() const override
    {
        return {int(std::ceil(label().width())) + 16, int(std::ceil(QFontMetricsF(SV::small()).height())) + 16};
    }

protected:
    void nextCheckState() override { }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (isChecked())
            p.fillPath(Theme::rounded(rect(), 8), SC::withAlpha(SC::accent(), 0.14));
        if (hasFocus()) {
            p.setPen(QPen(SC::withAlpha(SC::accent(), 0.8), 1.5));
            p.drawPath(Theme::rounded(QRectF(rect()).adjusted(1, 1, -1, -1), 8));
        }
        label().paint(p, rect(), 8, isChecked() ? SC::accent() : SC::textMuted());
    }

private:
    [[nodiscard]] IconTitle label() const { return {icon_, 12, 4, text(), SV::small()}; }
    QString icon_;
};

// The pill around the readout: a dot and a fixed box, so changing digits do not move the row.
class ReadoutPill : public QWidget {
public:
    explicit ReadoutPill(QLabel* text, QWidget* parent)
        : QWidget(parent)
    {
        setFixedHeight(30);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(10, 0, 10, 0);
        row->setSpacing(6);
        text->setParent(this);
        text->setFixedSize(108, 20);
        row->addWidget(StudioLabels::dot(this));
        row->addWidget(text);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(Theme::capsule(rect()), SC::background());
        p.setPen(QPen(SC::withAlpha(SC::border(), 0.8), 1));
        p.drawPath(Theme::capsule(Theme::strokeInside(rect(), 1)));
    }
};

// The radar as a slider over the azimuth: its text is the readout, and its number the drawn
// angle in degrees, which screen readers on this desktop read and set through their value.
class RadarAccessible : public AdjustableAccessible, public QAccessibleValueInterface {
public:
    explicit RadarAccessible(OrbitRadarCard::Radar* radar)
        : AdjustableAccessible(
            radar, QAccessible::Slider, [radar] { return radar->accessibleValue(); },
            [radar](int direction) { radar->step(direction); })
        , radar_(radar)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return AdjustableAccessible::interface_cast(type);
    }

    [[nodiscard]] QVariant currentValue() const override { return radar_->angle(); }
    void setCurrentValue(const QVariant& value) override { radar_->turnTo(value.toDouble()); }
    [[nodiscard]] QVariant maximumValue() const override { return 360.0; }
    [[nodiscard]] QVariant minimumValue() const override { return 0.0; }
    [[nodiscard]] QVariant minimumStepSize() const override { return kKeyStep; }

private:
    OrbitRadarCard::Radar* radar_;
};

QAccessibleInterface* accessibleRadar(const QString& className, QObject* object)
{
    if (className != QLatin1String("OrbitRadarCard::Radar") || !object || !object->isWidgetType())
        return nullptr;
    return new RadarAccessible(static_cast<OrbitRadarCard::Radar*>(object));
}

} // namespace

OrbitRadarCard::OrbitRadarCard(SpatialAngleState* animation, MotionPreference& motion, SpatialMath::Clock clock,
    std::function<void(const Change&)> onChange, QWidget* parent)
    : Card(16, parent)
    , animation_(animation)
    , motion_(motion)
    , clock_(std::move(clock))
    , onChange_(std::move(onChange))
    , reduceMotion_(motion.reduceMotion())
{
    connect(&motion_, &MotionPreference::reduceMotionChanged, this, &OrbitRadarCard::reduceMotionChanged);

    auto* column = qobject_cast<QVBoxLayout*>(layout());
    column->setSpacing(12);
    auto* top = new QHBoxLayout;
    readout_ = new QLabel;
    readout_->setFont(SV::poppins(QFont::Medium, 12));
    readout_->setStyleSheet(QStringLiteral("color: %1").arg(SC::accent().name()));
    top->addWidget(new ReadoutPill(readout_, this));
    top->addStretch();
    top->setSpacing(4);
    clockwise_ = new DirectionButton(
        L("spatial_cw"), QStringLiteral("arrow.clockwise"), L("spatial_clockwise_rotation"), this);
    counterClockwise_ = new DirectionButton(L("spatial_ccw"), QStringLiteral("arrow.counterclockwise"),
        L("spatial_counter_clockwise_rotation"), this);
    connect(clockwise_, &QAbstractButton::clicked, this,
        [this] { onChange_([](OrbitSettings& o) { o.direction = OrbitDirection::clockwise; }); });
    connect(counterClockwise_, &QAbstractButton::clicked, this,
        [this] { onChange_([](OrbitSettings& o) { o.direction = OrbitDirection::counterClockwise; }); });
    top->addWidget(clockwise_);
    top->addWidget(counterClockwise_);
    column->addLayout(top);

    radar_ = new Radar(*this);
    auto* centred = new QHBoxLayout;
    centred->addWidget(radar_);
    column->addLayout(centred);
}

void OrbitRadarCard::setSettings(const OrbitSettings& settings)
{
    const std::optional<OrbitSettings> previous = settings_;
    settings_ = settings;
    if (!previous || (settings.azimuthDeg != previous->azimuthDeg && settings.rpm == 0))
        animation_->angle = settings.azimuthDeg;
    if (previous && (settings.rpm != previous->rpm || settings.direction != previous->direction))
        animation_->lastTick.reset();
    clockwise_->setChecked(settings.direction == OrbitDirection::clockwise);
    counterClockwise_->setChecked(settings.direction == OrbitDirection::counterClockwise);
    refreshReadout();
    radar_->update();
    frames_.refresh();
}

bool OrbitRadarCard::paused() const { return reduceMotion_ || !settings_ || settings_->rpm <= 0; }

double OrbitRadarCard::displayedAngle() const
{
    if (!settings_)
        return animation_->angle;
    return paused() ? settings_->azimuthDeg : animation_->angle;
}

QString OrbitRadarCard::readoutText() const { return readout_->text(); }

void OrbitRadarCard::refreshReadout()
{
    const QString text = SpatialMath::readout(displayedAngle(), settings_ ? settings_->radiusM : 0);
    readout_->setText(text);
}

void OrbitRadarCard::advance()
{
    if (!settings_)
        return;
    SpatialMath::tick(*animation_, *settings_, reduceMotion_, clock_());
    if (++framesSinceReadout_ == kFramesPerReadout) {
        framesSinceReadout_ = 0;
        refreshReadout();
    }
    radar_->update();
}

void OrbitRadarCard::reduceMotionChanged()
{
    const bool reduce = motion_.reduceMotion();
    if (reduce == reduceMotion_)
        return;
    const double drawn = animation_->angle;
    reduceMotion_ = reduce;
    // The source stays where it was last drawn.
    if (reduce && settings_ && settings_->rpm > 0)
        onChange_([drawn](OrbitSettings& o) { o.azimuthDeg = drawn; });
    refreshReadout();
    radar_->update();
    frames_.refresh();
}

void OrbitRadarCard::stepBy(double degrees)
{
    const double a = SpatialMath::wrap(displayedAngle() + degrees);
    animation_->angle = a;
    onChange_([a](OrbitSettings& o) {
        o.azimuthDeg = a;
        o.rpm = 0;
    });
}

OrbitRadarCard::Radar::Radar(OrbitRadarCard& card)
    : StudioCanvas(&card, accessibleRadar)
    , card_(card)
{
    setMaximumSize(kMaxSide, kMaxSide);
    setAccessibleName(L("spatial_mode_orbit"));
}

QString OrbitRadarCard::Radar::accessibleValue() const { return card_.readoutText(); }

void OrbitRadarCard::Radar::step(int direction) { card_.stepBy(direction * kKeyStep); }

double OrbitRadarCard::Radar::angle() const { return card_.displayedAngle(); }

void OrbitRadarCard::Radar::turnTo(double degrees)
{
    if (std::isfinite(degrees))
        card_.stepBy(degrees - card_.displayedAngle());
}

int OrbitRadarCard::Radar::heightForWidth(int width) const { return std::min(width, kMaxSide); }

QRectF OrbitRadarCard::Radar::square() const
{
    const double s = std::min(width(), height());
    return {(width() - s) / 2, (height() - s) / 2, s, s};
}

double OrbitRadarCard::Radar::side() const { return square().width(); }
QPointF OrbitRadarCard::Radar::centre() const { return square().center(); }
double OrbitRadarCard::Radar::outerRadius() const { return side() / 2 - 24; }

QPointF OrbitRadarCard::Radar::sourceCentre() const
{
    return SpatialMath::onCircle(centre(), card_.displayedAngle(), SpatialMath::orbitRadius(radiusM(), outerRadius()));
}

double OrbitRadarCard::Radar::radiusM() const { return card_.settings_ ? card_.settings_->radiusM : 2.5; }

OrbitRadarCard::Radar::Layers& OrbitRadarCard::Radar::layers()
{
    const QRectF box = square();
    const qreal ratio = devicePixelRatioF();
    const QSize size = box.size().toSize();
    const double r = SpatialMath::orbitRadius(radiusM(), outerRadius());
    if (layers_.size == size && layers_.ratio == ratio && layers_.orbitRadius == r)
        return layers_;
    if (layers_.size != size || layers_.ratio != ratio) {
        const auto source = [](double halo) {
            return [halo](QPainter& p) {
                p.setPen(Qt::NoPen);
                p.setBrush(SC::withAlpha(SC::accent(), 0.25));
                p.drawEllipse(QPointF(0, 0), halo, halo);
                p.setBrush(SC::accent());
                p.drawEllipse(QPointF(0, 0), 9, 9);
                p.setBrush(Qt::white);
                p.drawEllipse(QPointF(0, 0), 4.5, 4.5);
            };
        };
        layers_.source = Sprite(QRectF(-15, -15, 30, 30), ratio, source(14));
        layers_.grabbedSource = Sprite(QRectF(-19, -19, 38, 38), ratio, source(18));
    }
    layers_.size = size;
    layers_.ratio = ratio;
    layers_.orbitRadius = r;
    // Opaque in the card's own colour, so that putting the frame on screen is a plain copy.
    layers_.grid = QImage(size * ratio, QImage::Format_RGB32);
    layers_.grid.setDevicePixelRatio(ratio);
    layers_.grid.fill(SC::surface());
    {
        QPainter p(&layers_.grid);
        p.setRenderHint(QPainter::Antialiasing);
        paintGrid(p, QRectF(QPointF(0, 0), box.size()), r);
    }
    layers_.frame = QImage(layers_.grid.size(), QImage::Format_RGB32);
    layers_.frame.setDevicePixelRatio(ratio);
    return layers_;
}

void OrbitRadarCard::Radar::paintGrid(QPainter& p, const QRectF& box, double orbitRadius)
{
    const QPointF c = box.center();
    const double s = box.width();
    const double outer = std::max(s / 2 - 24, kHeadRadius);
    QPen dashed(SC::withAlpha(SC::border(), 0.7), 1);
    dashed.setDashPattern({4, 4});
    p.setPen(dashed);
    p.setBrush(Qt::NoBrush);
    const double middle = (kHeadRadius + outer) * 0.55;
    p.drawEllipse(c, middle, middle);
    p.drawEllipse(c, outer, outer);
    p.drawLine(QPointF(c.x(), 18), QPointF(c.x(), s - 18));
    p.drawLine(QPointF(18, c.y()), QPointF(s - 18, c.y()));

    QRadialGradient glow(c, 64);
    glow.setColorAt(0, SC::withAlpha(SC::primary(), 0.25));
    glow.setColorAt(1, SC::withAlpha(SC::primary(), 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(c, 64, 64);

    // The head from above: nose at the front, the headband across the top, the ear cups at the sides.
    p.setBrush(SC::surfaceMuted());
    p.setPen(QPen(SC::withAlpha(SC::border(), 0.9), 1));
    p.drawEllipse(c, 22, 22);
    QPainterPath nose;
    nose.moveTo(c + QPointF(-5, -20));
    nose.lineTo(c + QPointF(0, -28));
    nose.lineTo(c + QPointF(5, -20));
    p.drawPath(nose);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(SC::accent(), 2.5, Qt::SolidLine, Qt::RoundCap));
    const QRectF band(c.x() - 25, c.y() - 25, 50, 50);
    p.drawArc(band, 165 * 16, -150 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(SC::accent());
    p.drawRoundedRect(QRectF(c.x() - 29, c.y() - 10, 8, 20), 3, 3);
    p.drawRoundedRect(QRectF(c.x() + 21, c.y() - 10, 8, 20), 3, 3);

    p.setFont(SV::label());
    p.setPen(SC::textMuted());
    const auto label = [&](const char* key, QPointF at) {
        p.drawText(QRectF(at.x() - 40, at.y() - 8, 80, 16), Qt::AlignCenter, L(key));
    };
    label("spatial_front", QPointF(c.x(), 8));
    label("spatial_back", QPointF(c.x(), s - 8));
    label("spatial_l", QPointF(8, c.y()));
    label("spatial_r", QPointF(s - 8, c.y()));

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(SC::withAlpha(SC::accent(), 0.35), 1.5));
    p.drawEllipse(c, orbitRadius, orbitRadius);
}

void OrbitRadarCard::Radar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    Layers& layer = layers();
    const QRectF box = square();
    const QPointF c = centre() - box.topLeft();
    const double r = layer.orbitRadius;
    const double angle = card_.displayedAngle();

    std::memcpy(layer.frame.bits(), layer.grid.constBits(), std::size_t(layer.grid.sizeInBytes()));
    if (card_.settings_ && card_.settings_->rpm > 0) {
        // The trail lies behind the source, against its direction of travel.
        const double behind = card_.settings_->direction == OrbitDirection::clockwise ? -1 : 1;
        for (int i = 0; i < kTrailSegments; ++i) {
            const double from = angle + behind * i * kTrailSegmentDeg;
            const double to = from + behind * kTrailSegmentDeg;
            const double alpha = (1 - double(i) / kTrailSegments) * 0.8;
            SoftPaint::beam(layer.frame,
                {SpatialMath::onCircle(c, from, r), SpatialMath::onCircle(c, to, r), 3.5, SC::accent(), alpha, alpha});
        }
    }
    p.drawImage(box.topLeft(), layer.frame);
    (dragging_ ? layer.grabbedSource : layer.source).draw(p, SpatialMath::onCircle(centre(), angle, r));

    if (hasFocus()) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(SC::withAlpha(SC::accent(), 0.8), 1.5));
        p.drawEllipse(centre(), box.width() / 2 - 2, box.width() / 2 - 2);
    }
}

void OrbitRadarCard::Radar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    start_ = event->position();
    dragging_ = false;
}

void OrbitRadarCard::Radar::mouseMoveEvent(QMouseEvent* event)
{
    if (!start_ || !(event->buttons() & Qt::LeftButton))
        return;
    const QPointF p = event->position();
    if (!dragging_) {
        if (QLineF(*start_, p).length() < kMinimumDrag)
            return;
        // A rotating source may come under the start later in the same press.
        if (QLineF(*start_, sourceCentre()).length() > kGrab)
            return;
        dragging_ = true;
    }
    const QPointF d = p - centre();
    if (d.x() == 0 && d.y() == 0)
        return;
    const double a = SpatialMath::angleOf(centre(), p);
    card_.animation_->angle = a;
    card_.onChange_([a](OrbitSettings& o) {
        o.azimuthDeg = a;
        o.rpm = 0;
    });
    update();
}

void OrbitRadarCard::Radar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    start_.reset();
    dragging_ = false;
    update();
}

void OrbitRadarCard::Radar::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Up:
        card_.stepBy(kKeyStep);
        break;
    case Qt::Key_Left:
    case Qt::Key_Down:
        card_.stepBy(-kKeyStep);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}
