#include "Views/Online/OnlineTabButton.h"

#include "Views/Components/IconTitle.h"
#include "Views/Components/Theme.h"

#include <QPainter>

#include <cmath>

namespace sivaro {

namespace {
constexpr qreal kPadding = 14;
constexpr qreal kSpacing = 6;
constexpr qreal kIconSize = 11.5;
constexpr qreal kTitlePixels = 12.5;
constexpr qreal kRadius = 9;
constexpr qreal kFillOpacity = 0.28;
constexpr qreal kLineOpacity = 0.85;
}  // namespace

OnlineTabButton::OnlineTabButton(const QString& symbol, const QString& title, QWidget* parent)
    : QAbstractButton(parent)
    , symbol_(symbol)
{
    setCheckable(true);
    setText(title);
    setAccessibleName(title);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

IconTitle OnlineTabButton::label() const
{
    return {symbol_, kIconSize, kSpacing, text(), SV::poppins(QFont::Medium, kTitlePixels)};
}

QSize OnlineTabButton::sizeHint() const
{
    return {int(std::ceil(2 * kPadding + label().width())), kHeight};
}

void OnlineTabButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    const bool selected = isChecked();
    if (selected) {
        p.fillPath(Theme::rounded(box, kRadius), SC::withAlpha(SC::primary(), kFillOpacity));
        p.setPen(QPen(SC::withAlpha(SC::accent(), kLineOpacity), 1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(Theme::rounded(Theme::strokeInside(box, 1), kRadius - 0.5));
    }
    label().paint(p, box, kPadding, selected ? SC::accent() : SC::textMuted());
}

}  // namespace sivaro
