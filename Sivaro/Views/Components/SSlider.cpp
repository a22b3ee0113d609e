#include "Views/Components/SSlider.h"

#include "Views/Components/Theme.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal kTrackHeight = 5;
constexpr qreal kThumb = 14;
constexpr qreal kThumbDragging = 16;
constexpr qreal kThumbRing = 2;

// Spoken and adjusted as one element: the name, the value with one decimal, and the increase and
// decrease actions.
class AccessibleSSlider : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleSSlider(SSlider* slider)
        : QAccessibleWidget(slider, QAccessible::Slider)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return slider()->accessibilityText();
        if (t == QAccessible::Value)
            return QString::asprintf("%.1f", slider()->value() + 0.0);
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override
    {
        return {increaseAction(), decreaseAction()};
    }

    void doAction(const QString& name) override
    {
        if (name == increaseAction())
            slider()->increment();
        else if (name == decreaseAction())
            slider()->decrement();
    }

    QVariant currentValue() const override { return slider()->value(); }
    void setCurrentValue(const QVariant& value) override { slider()->setValue(value.toDouble()); }
    QVariant maximumValue() const override { return slider()->upper(); }
    QVariant minimumValue() const override { return slider()->lower(); }
    QVariant minimumStepSize() const override { return 0.0; }

private:
    SSlider* slider() const { return static_cast<SSlider*>(widget()); }
};

QAccessibleInterface* accessibleFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("SSlider") && object && object->isWidgetType())
        return new AccessibleSSlider(static_cast<SSlider*>(object));
    return nullptr;
}

} // namespace

SSlider::SSlider(double lower, double upper, std::optional<double> step, std::optional<double> origin,
    const QString& accessibilityText, QWidget* parent)
    : QWidget(parent)
    , lower_(lower)
    , upper_(upper)
    , step_(step)
    , origin_(origin)
    , accessibilityText_(accessibilityText)
    , value_(lower)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(accessibleFactory);
        return true;
    }();
    (void)factoryInstalled;
    setFixedHeight(int(kHeight));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(accessibilityText);
}

void SSlider::setValue(double value)
{
    if (value == value_)
        return;
    value_ = value;
    update();
}

void SSlider::setRange(double lower, double upper)
{
    lower_ = lower;
    upper_ = upper;
    update();
}

double SSlider::usableWidth(double width)
{
    return std::max(1.0, width - 2 * kInset);
}

double SSlider::position(double value, double lower, double upper, double width)
{
    if (!(upper > lower) || std::isnan(value))
        return kInset;
    const double clamped = std::clamp(value, lower, upper);
    return kInset + (clamped - lower) / (upper - lower) * usableWidth(width);
}

double SSlider::snap(double value, double step)
{
    // + 0.0 turns the -0 that rounding gives just below zero into 0, which prints as "0.0".
    return std::round(value / step) * step + 0.0;
}

double SSlider::valueAt(double x, double lower, double upper, double width, std::optional<double> step)
{
    double value = lower + (upper - lower) * (x - kInset) / usableWidth(width);
    if (step && *step > 0)
        value = snap(value, *step);
    return std::clamp(value, std::min(lower, upper), std::max(lower, upper));
}

QRectF SSlider::fillRect() const
{
    const double thumb = position(value_, lower_, upper_, width());
    const double origin = position(origin_.value_or(lower_), lower_, upper_, width());
    const qreal y = (height() - kTrackHeight) / 2;
    return {std::min(thumb, origin), y, std::abs(thumb - origin), kTrackHeight};
}

QRectF SSlider::thumbRect() const
{
    const qreal d = dragging_ ? kThumbDragging : kThumb;
    const double x = position(value_, lower_, upper_, width());
    return {x - d / 2, (height() - d) / 2, d, d};
}

QSize SSlider::sizeHint() const
{
    return {160, int(kHeight)};
}

QSize SSlider::minimumSizeHint() const
{
    return {int(2 * kInset), int(kHeight)};
}

void SSlider::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        p.setOpacity(0.5);
    const qreal y = (height() - kTrackHeight) / 2;
    p.fillPath(Theme::capsule(QRectF(kInset, y, usableWidth(width()), kTrackHeight)), SC::surfaceMuted());

    const QRectF fill = fillRect();
    if (fill.width() > 0) {
        QLinearGradient gradient(fill.topLeft(), fill.topRight());
        gradient.setColorAt(0, SC::primary());
        gradient.setColorAt(1, SC::accent());
        p.fillPath(Theme::capsule(fill), gradient);
    }

    const QRectF thumb = thumbRect();
    p.setBrush(SC::accent());
    p.setPen(QPen(SC::background(), kThumbRing));
    p.drawEllipse(Theme::strokeInside(thumb, kThumbRing));
}

void SSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    dragTo(event->position().x());
}

void SSlider::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton) || !dragging_) {
        event->ignore();
        return;
    }
    dragTo(event->position().x());
}

void SSlider::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !dragging_) {
        event->ignore();
        return;
    }
    dragging_ = false;
    update();
    emit editingChanged(false);
}

void SSlider::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Up:
        increment();
        break;
    case Qt::Key_Left:
    case Qt::Key_Down:
        decrement();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void SSlider::dragTo(qreal x)
{
    if (!dragging_) {
        dragging_ = true;
        emit editingChanged(true);
    }
    write(valueAt(x, lower_, upper_, width(), step_));
}

void SSlider::increment()
{
    adjust(+1);
}

void SSlider::decrement()
{
    adjust(-1);
}

void SSlider::adjust(int direction)
{
    const bool stepped = step_ && *step_ > 0;
    double next = value_ + direction * (stepped ? *step_ : (upper_ - lower_) / 20);
    if (stepped)
        next = snap(next, *step_);
    write(std::clamp(next, std::min(lower_, upper_), std::max(lower_, upper_)));
    emit editingChanged(false);
}

void SSlider::write(double value)
{
    value_ = value;
    update();
    emit valueEdited(value);
    QAccessibleValueChangeEvent change(this, value);
    QAccessible::updateAccessibility(&change);
}
