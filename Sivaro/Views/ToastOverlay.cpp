/*
 * Shows the model's current toast by animating two properties of one widget, its opacity and its
 * geometry. A change in the model leads to follow, which sizes the capsule, starts a reshape if
 * one was already on screen, and fades in; when the toast is gone it only fades out. The widget is
 * hidden when a fade ends at opacity 0, not when the toast disappears from the model.
 */
#include "Views/ToastOverlay.h"

#include "Views/Components/Theme.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace {
constexpr qreal kPaddingX = 18;
constexpr qreal kPaddingY = 10;
// A long file name in a toast is cut rather than run past the window's edges.
constexpr int kWindowMargin = 24;
} // namespace

ToastOverlay::ToastOverlay(sivaro::AppModel& model, QWidget* parent)
    : QWidget(parent)
    , model_(model)
    , fade_(this, "opacity")
    , reshape_(this, "geometry")
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    fade_.setDuration(kFadeMs);
    fade_.setEasingCurve(QEasingCurve::OutCubic);
    reshape_.setDuration(kFadeMs);
    reshape_.setEasingCurve(QEasingCurve::OutCubic);
    // A completed fade-in arrives here too, hence the check. Stopping a fade early does not emit
    // finished, so a toast that interrupts a fade-out is not hidden by it.
    connect(&fade_, &QPropertyAnimation::finished, this, [this] {
        if (opacity_ == 0)
            hide();
    });
    connect(&model_, &sivaro::AppModel::toastChanged, this, &ToastOverlay::follow);
    // Hidden first so that the capsule does not appear along with its parent; follow then shows a
    // toast the model may already hold.
    hide();
    follow();
}

void ToastOverlay::follow()
{
    if (const std::optional<QString>& toast = model_.toast()) {
        // Has to be read before place() and show() change the state it describes.
        const bool showing = isVisible() && opacity_ > 0;
        const QRect from = geometry();
        text_ = *toast;
        setAccessibleName(text_);
        if (parentWidget())
            place(parentWidget()->size());
        // place() has already set the final geometry. The widget is put back to where it was and
        // the animation leads it to the new place.
        if (showing && geometry() != from) {
            reshape_.setStartValue(from);
            reshape_.setEndValue(geometry());
            setGeometry(from);
            reshape_.start();
        }
        show();
        raise();
        fadeTo(1);
    } else if (isVisible()) {
        fadeTo(0);
    }
}

void ToastOverlay::fadeTo(qreal opacity)
{
    fade_.stop();
    // Starts from the present opacity, so a toast arriving at 0.4 during a fade-out rises from 0.4
    // without a jump.
    fade_.setStartValue(opacity_);
    fade_.setEndValue(opacity);
    fade_.start();
}

void ToastOverlay::setOpacity(qreal opacity)
{
    opacity_ = opacity;
    update();
}

QSize ToastOverlay::sizeHint() const
{
    const QFontMetricsF metrics(SV::bodyMedium());
    const qreal width = metrics.horizontalAdvance(text_) + 2 * kPaddingX;
    // A maxWidth_ of 0, its initial value, means no limit. In a window 800 wide the limit is 752,
    // so a text needing 900 gets 752.
    const int capped = maxWidth_ > 0 ? std::min(int(std::ceil(width)), maxWidth_) : int(std::ceil(width));
    return {capped, int(std::ceil(metrics.height() + 2 * kPaddingY))};
}

void ToastOverlay::place(const QSize& window)
{
    // A running reshape would overwrite the geometry set below. The width limit must also be set
    // before sizeHint() reads it.
    reshape_.stop();
    maxWidth_ = std::max(0, window.width() - 2 * kWindowMargin);
    const QSize size = sizeHint();
    setGeometry((window.width() - size.width()) / 2, window.height() - kLift - size.height(), size.width(),
        size.height());
}

QString ToastOverlay::shownText() const
{
    // Measured against the current width, so the cut follows the capsule while it is being
    // reshaped. Cutting in the middle keeps a file name's beginning and extension.
    return QFontMetricsF(SV::bodyMedium()).elidedText(text_, Qt::ElideMiddle, width() - 2 * kPaddingX);
}

void ToastOverlay::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(opacity_);
    const QRectF box = rect();
    p.fillPath(Theme::capsule(box), SC::surfaceMuted());
    p.setPen(QPen(SC::border(), 1));
    p.drawPath(Theme::capsule(Theme::strokeInside(box, 1)));
    p.setFont(SV::bodyMedium());
    p.setPen(SC::text());
    p.drawText(box.adjusted(kPaddingX, 0, -kPaddingX, 0), Qt::AlignCenter | Qt::TextSingleLine, shownText());
}
