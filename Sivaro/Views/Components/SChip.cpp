#include "Views/Components/SChip.h"

#include "Views/Components/IconTitle.h"
#include "Views/Components/Theme.h"

#include <QPainter>

#include <cmath>

namespace {
constexpr qreal kHeight = 32;
constexpr qreal kPadding = 14;
constexpr qreal kSpacing = 6;
constexpr qreal kIconSize = 11;
} // namespace

SChip::SChip(const QString& title, const QString& icon, bool selected, QWidget* parent)
    : QAbstractButton(parent)
    , icon_(icon)
{
    setCheckable(true);
    setChecked(selected);
    setText(title);
    setAccessibleName(title);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void SChip::setTitle(const QString& title)
{
    setText(title);
    setAccessibleName(title);
    updateGeometry();
    update();
}

void SChip::setSelected(bool selected)
{
    setChecked(selected);
}

void SChip::setSymbol(const QString& icon)
{
    if (icon == icon_)
        return;
    icon_ = icon;
    updateGeometry();
    update();
}

IconTitle SChip::label() const
{
    return {icon_, kIconSize, kSpacing, text(), SV::poppins(QFont::Medium, 12.5)};
}

QSize SChip::sizeHint() const
{
    return {int(std::ceil(2 * kPadding + label().width())), int(kHeight)};
}

bool SChip::hitButton(const QPoint& pos) const
{
    return Theme::capsule(rect()).contains(pos);
}

void SChip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    const bool on = isChecked();
    p.fillPath(Theme::capsule(box), on ? SC::primary() : SC::surface());
    if (!on) {
        p.setPen(QPen(SC::withAlpha(SC::border(), 0.6), 1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(Theme::capsule(Theme::strokeInside(box, 1)));
    }

    label().paint(p, box, kPadding, on ? SC::text() : SC::textMuted());
}
