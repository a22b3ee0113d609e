/*
 * Paints a button as a bordered capsule sized to its label, leaving press, click and keyboard
 * handling to QAbstractButton.
 */
#include "Views/Online/CapsuleButton.h"

#include "Views/Components/Theme.h"

#include <QPainter>

#include <cmath>

namespace sivaro {

CapsuleButton::CapsuleButton(IconTitle label, Style style, QWidget* parent)
    : QAbstractButton(parent)
    , label_(std::move(label))
    , style_(style)
{
    // The visible title is painted from label_; the button's own text is set as well so that
    // assistive technology can name it.
    setText(label_.title);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize CapsuleButton::sizeHint() const
{
    return {int(std::ceil(2 * style_.padding + label_.width())), int(std::ceil(style_.height))};
}

bool CapsuleButton::hitButton(const QPoint& pos) const
{
    // Limits clicks to the painted shape, so the corners outside the capsule's round ends do not
    // react.
    return Theme::capsule(rect()).contains(pos);
}

void CapsuleButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    p.fillPath(Theme::capsule(box), SC::surface());
    p.setPen(QPen(SC::withAlpha(SC::border(), style_.borderOpacity), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(Theme::capsule(Theme::strokeInside(box, 1)));
    label_.paint(p, box, style_.padding, style_.ink, style_.iconInk);
}

}  // namespace sivaro
