#include "Views/Components/PrimaryButton.h"

#include "Views/Components/IconTitle.h"
#include "Views/Components/Theme.h"

#include <QPainter>

#include <cmath>

namespace {
constexpr qreal kHeight = 40;
constexpr qreal kPadding = 22;
constexpr qreal kSpacing = 8;
constexpr qreal kTextSize = 13.5;
} // namespace

PrimaryButton::PrimaryButton(const QString& title, const QString& icon, QWidget* parent)
    : QAbstractButton(parent)
    , icon_(icon)
{
    setText(title);
    setAccessibleName(title);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

IconTitle PrimaryButton::label() const
{
    return {icon_, kTextSize, kSpacing, text(), SV::poppins(QFont::DemiBold, kTextSize)};
}

QSize PrimaryButton::sizeHint() const
{
    return {int(std::ceil(2 * kPadding + label().width())), int(kHeight)};
}

bool PrimaryButton::hitButton(const QPoint& pos) const
{
    return Theme::capsule(rect()).contains(pos);
}

void PrimaryButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        p.setOpacity(0.5);
    const QRectF box = rect();
    p.fillPath(Theme::capsule(box), isDown() ? SC::accent().darker(112) : SC::accent());

    label().paint(p, box, kPadding, SC::onAccent());
}
