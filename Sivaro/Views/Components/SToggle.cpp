#include "Views/Components/SToggle.h"

#include "Views/Components/Theme.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace {
constexpr qreal kLabelSpacing = 8;
constexpr qreal kKnobInset = 2;
// Spoken as a check box; the toggle action asks the owner, as a click does.
class AccessibleSToggle : public QAccessibleWidget {
public:
    explicit AccessibleSToggle(SToggle* toggle)
        : QAccessibleWidget(toggle, QAccessible::CheckBox)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = toggle()->isOn();
        return s;
    }

    QStringList actionNames() const override { return {toggleAction(), pressAction()}; }

    void doAction(const QString& name) override
    {
        if (name == toggleAction() || name == pressAction())
            toggle()->click();
    }

private:
    SToggle* toggle() const { return static_cast<SToggle*>(widget()); }
};

QAccessibleInterface* accessibleFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("SToggle") && object && object->isWidgetType())
        return new AccessibleSToggle(static_cast<SToggle*>(object));
    return nullptr;
}

} // namespace

SToggle::SToggle(const QString& accessibleName, Size size, QWidget* parent)
    : QAbstractButton(parent)
    , size_(size)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(accessibleFactory);
        return true;
    }();
    (void)factoryInstalled;
    setCheckable(true);
    setAccessibleName(accessibleName);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [this] { emit toggleRequested(!isChecked()); });
}

void SToggle::setOn(bool on)
{
    if (on == isChecked())
        return;
    setChecked(on);
    update();
}

void SToggle::setLabel(const QString& label)
{
    if (label == text())
        return;
    setText(label);
    updateGeometry();
    update();
}

QSizeF SToggle::trackSize() const { return size_ == Size::normal ? QSizeF(44, 26) : QSizeF(34, 20); }

QRectF SToggle::trackRect() const
{
    const QSizeF track = trackSize();
    return {width() - track.width(), (height() - track.height()) / 2, track.width(), track.height()};
}

QRectF SToggle::knobRect() const
{
    const QRectF track = trackRect();
    const qreal knob = track.height() - 2 * kKnobInset;
    const qreal x = isChecked() ? track.right() - kKnobInset - knob : track.left() + kKnobInset;
    return {x, track.top() + kKnobInset, knob, knob};
}

QSize SToggle::sizeHint() const
{
    const QSizeF track = trackSize();
    qreal width = track.width();
    if (!text().isEmpty())
        width += QFontMetricsF(SV::label()).horizontalAdvance(text()) + kLabelSpacing;
    return {int(std::ceil(width)), int(std::ceil(track.height())) + 4};
}

void SToggle::focusInEvent(QFocusEvent* event)
{
    focusRing_ = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    QAbstractButton::focusInEvent(event);
}

void SToggle::focusOutEvent(QFocusEvent* event)
{
    focusRing_ = false;
    QAbstractButton::focusOutEvent(event);
}

void SToggle::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool on = isChecked();
    const QRectF track = trackRect();
    if (!text().isEmpty()) {
        p.setFont(SV::label());
        p.setPen(on ? SC::accent() : SC::textMuted());
        const QRectF labelBox(0, 0, track.left() - kLabelSpacing, height());
        p.drawText(labelBox, Qt::AlignRight | Qt::AlignVCenter, text());
    }
    p.fillPath(Theme::capsule(track), on ? SC::accent() : SC::surfaceMuted());
    p.setPen(Qt::NoPen);
    p.setBrush(on ? SC::onAccent() : SC::textMuted());
    p.drawEllipse(knobRect());
    if (focusRing_ && hasFocus()) {
        p.setPen(QPen(SC::withAlpha(SC::accent(), 0.8), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawPath(Theme::capsule(track.adjusted(-1.5, -1.5, 1.5, 1.5)));
    }
}
