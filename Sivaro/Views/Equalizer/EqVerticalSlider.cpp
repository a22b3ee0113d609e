/*
 * Shows one band's gain as a text and a painted thumb, and turns mouse, keyboard and screen reader
 * input into requested gains. Input never writes value_: it emits valueEdited, and the display
 * moves only when the owner calls setValue. The nested Track paints from the slider's value, drag
 * and focus state but handles no input itself, so the slider redraws it whenever one of these
 * changes. Mouse positions are converted to track coordinates before EqMath turns them into gains.
 */
#include "Views/Equalizer/EqVerticalSlider.h"

#include "Data/L10n.h"
#include "Views/Components/Theme.h"
#include "Views/Equalizer/EqMath.h"
#include "Views/Spatial/AdjustableAccessible.h"

#include <QAccessible>

#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

using sivaro::L;

namespace {
constexpr int kMinimumWidth = 45;
constexpr int kSpacing = 7;
constexpr double kTrackWidth = 6;
QAccessibleInterface* accessibleBand(const QString& className, QObject* object)
{
    // Returning null leaves other objects to Qt's remaining factories. The class name check is
    // also what makes the static_cast below valid.
    if (className != QLatin1String("EqVerticalSlider") || !object || !object->isWidgetType())
        return nullptr;
    auto* slider = static_cast<EqVerticalSlider*>(object);
    return new AdjustableAccessible(
        slider, QAccessible::Slider, [slider] { return EqMath::shortDb(slider->value()); },
        [slider](int direction) { direction > 0 ? slider->increment() : slider->decrement(); });
}

} // namespace

// The painted track; the slider around it owns the value and the input.
class EqVerticalSlider::Track : public QWidget {
public:
    explicit Track(EqVerticalSlider& slider)
        : QWidget(&slider)
        , slider_(slider)
    {
        setFixedHeight(kTrackHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Mouse events pass through to the slider, whose handlers subtract the track's position.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    // At height 140 and inset 14 the usable part is 112, so +6 dB puts the thumb at 70 - 28 = 42.
    [[nodiscard]] double thumbY() const { return EqMath::gainY(slider_.value_, height(), kInset); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = rect();
        const double cx = box.width() / 2;
        const double mid = box.height() / 2;
        const double usable = std::max(box.height() - 2 * kInset, 1.0);
        const double thumb = thumbY();

        p.fillPath(Theme::rounded(box, 14), SC::background());
        p.setPen(QPen(SC::withAlpha(SC::border(), 0.8), 1));
        p.drawPath(Theme::rounded(Theme::strokeInside(box, 1), 14));
        p.fillRect(QRectF(cx - 13, mid - 0.5, 26, 1), SC::border());
        p.fillPath(Theme::capsule(QRectF(cx - kTrackWidth / 2, mid - usable / 2, kTrackWidth, usable)),
            SC::surfaceMuted());
        // The bar spans from the 0 dB middle to the thumb in either direction: +6 dB fills 42 to
        // 70, -6 dB fills 70 to 98. At 0 dB it has no height and is skipped.
        const QRectF fill(cx - kTrackWidth / 2, std::min(mid, thumb), kTrackWidth, std::abs(thumb - mid));
        if (fill.height() > 0) {
            QLinearGradient gradient(fill.topLeft(), fill.bottomLeft());
            gradient.setColorAt(0, SC::accent());
            gradient.setColorAt(1, SC::primary());
            p.fillPath(Theme::capsule(fill), gradient);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(SC::withAlpha(SC::accent(), slider_.dragging_ ? 0.35 : 0.18));
        p.drawEllipse(QPointF(cx, thumb), 15, 15);
        // A ring 2 px wider than the thumb, in the background colour, separates it from the halo
        // and the bar.
        p.setBrush(SC::background());
        p.drawEllipse(QPointF(cx, thumb), 9.5 + 2, 9.5 + 2);
        p.setBrush(SC::accent());
        p.drawEllipse(QPointF(cx, thumb), 9.5, 9.5);
        if (slider_.hasFocus()) {
            p.setPen(QPen(SC::withAlpha(SC::accent(), 0.8), 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawPath(Theme::rounded(box.adjusted(1, 1, -1, -1), 13));
        }
    }

private:
    EqVerticalSlider& slider_;
};

EqVerticalSlider::EqVerticalSlider(const QString& label, QWidget* parent)
    : QWidget(parent)
    , label_(label)
    , valueText_(new QLabel(this))
    , track_(new Track(*this))
{
    setMinimumWidth(kMinimumWidth);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Focus comes by Tab only, so clicking or dragging does not bring up the focus ring.
    setFocusPolicy(Qt::TabFocus);
    // Installed before the name is set: announcing it to an active screen reader would cache the
    // plain widget interface in place of ours.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(accessibleBand);
        return true;
    }();
    (void)factoryInstalled;
    setAccessibleName(L("shared_frequency_band", label_, EqMath::shortDb(0)));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kSpacing);
    valueText_->setFont(SV::small());
    valueText_->setAlignment(Qt::AlignCenter);
    auto* name = new QLabel(label_, this);
    name->setFont(SV::small());
    name->setAlignment(Qt::AlignCenter);
    name->setStyleSheet(QStringLiteral("color: %1").arg(SC::text().name()));
    column->addWidget(valueText_);
    column->addWidget(track_);
    column->addWidget(name);
    // Fills the value text and its colour, so the slider is complete before the owner sets a gain.
    setValue(0);
}

void EqVerticalSlider::setValue(double db)
{
    // Stored as given, without rounding or limiting, and without emitting valueEdited, so an owner
    // can call this while answering an edit without starting a loop.
    value_ = db;
    const QString text = EqMath::shortDb(db);
    valueText_->setText(text);
    valueText_->setStyleSheet(
        QStringLiteral("color: %1").arg((std::abs(db) > 0.1 ? SC::accent() : SC::textMuted()).name()));
    setAccessibleName(L("shared_frequency_band", label_, text));
    track_->update();
}

QRect EqVerticalSlider::trackArea() const { return track_->geometry(); }

QPointF EqVerticalSlider::thumbCentre() const
{
    return track_->geometry().topLeft() + QPointF(track_->width() / 2.0, track_->thumbY());
}

// The sum is rounded as well, which brings a gain between steps back onto the grid: 1.3 + 0.5 =
// 1.8 becomes 2.0.
void EqVerticalSlider::increment() { emit valueEdited(EqMath::halfStep(value_ + kKeyStep)); }
void EqVerticalSlider::decrement() { emit valueEdited(EqMath::halfStep(value_ - kKeyStep)); }

void EqVerticalSlider::pickAt(double trackY)
{
    // Only the first pick of a drag needs this repaint, for the stronger halo; the thumb moves
    // through setValue.
    if (!dragging_) {
        dragging_ = true;
        track_->update();
    }
    // Takes y from the track's top edge: 42 gives (70 - 42) / 112 * 24 = 6 dB.
    emit valueEdited(EqMath::pickedGain(EqMath::gainAt(trackY, track_->height(), kInset)));
}

void EqVerticalSlider::mousePressEvent(QMouseEvent* event)
{
    // Presses on the value text or the name are not picks and go to the base class.
    if (event->button() != Qt::LeftButton || !track_->geometry().contains(event->position().toPoint()))
        return QWidget::mousePressEvent(event);
    pickAt(event->position().y() - track_->y());
}

void EqVerticalSlider::mouseMoveEvent(QMouseEvent* event)
{
    // The track's bounds are not tested here, so a drag may leave it; pickedGain then holds the
    // gain at the end of the scale.
    if (dragging_ && (event->buttons() & Qt::LeftButton))
        pickAt(event->position().y() - track_->y());
}

void EqVerticalSlider::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && dragging_) {
        dragging_ = false;
        track_->update();
    }
}

void EqVerticalSlider::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The first click of the pair has already picked a gain under the pointer; this then asks for
    // 0 dB. dragging_ stays false, so moving before the second release picks nothing.
    if (event->button() == Qt::LeftButton && track_->geometry().contains(event->position().toPoint()))
        emit valueEdited(0);
}

void EqVerticalSlider::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Right:
        increment();
        break;
    case Qt::Key_Down:
    case Qt::Key_Left:
        decrement();
        break;
    // Home asks for the flat 0 dB setting, not for an end of the scale.
    case Qt::Key_Home:
        emit valueEdited(0);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void EqVerticalSlider::focusInEvent(QFocusEvent* event)
{
    // The track paints the focus ring, so it is the track that is redrawn when focus comes or
    // goes.
    track_->update();
    QWidget::focusInEvent(event);
}

void EqVerticalSlider::focusOutEvent(QFocusEvent* event)
{
    track_->update();
    QWidget::focusOutEvent(event);
}
