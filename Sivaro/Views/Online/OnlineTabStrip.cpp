#include "Views/Online/OnlineTabStrip.h"

#include "Views/Components/Theme.h"

#include <QHBoxLayout>
#include <QPainter>

namespace sivaro {

namespace {
constexpr qreal kRadius = 12;
constexpr qreal kBorderOpacity = 0.7;
}  // namespace

OnlineTabStrip::OnlineTabStrip(QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kInset, kInset, kInset, kInset);
    row->setSpacing(kSpacing);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void OnlineTabStrip::addButton(QWidget* button)
{
    layout()->addWidget(button);
}

void OnlineTabStrip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    p.fillPath(Theme::rounded(box, kRadius), SC::surface());
    p.setPen(QPen(SC::withAlpha(SC::border(), kBorderOpacity), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(Theme::rounded(Theme::strokeInside(box, 1), kRadius - 0.5));
}

}  // namespace sivaro
