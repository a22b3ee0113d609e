#include "Views/SidebarHeader.h"

#include "Views/Components/Theme.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
constexpr qreal kLeft = 10;
constexpr qreal kTop = 10;
constexpr qreal kBottom = 16;
constexpr qreal kSpacing = 8;
constexpr qreal kBadgePaddingX = 7;
constexpr qreal kBadgePaddingY = 2;
constexpr qreal kBadgeTracking = 0.8;

QFont titleFont() { return SV::righteous(25); }

QFont badgeFont()
{
    QFont font = SV::poppins(QFont::Medium, 9.5);
    font.setLetterSpacing(QFont::AbsoluteSpacing, kBadgeTracking);
    return font;
}
} // namespace

SidebarHeader::SidebarHeader(const QString& title, const QString& badge, QWidget* parent)
    : QWidget(parent)
    , title_(title)
    , badge_(badge)
{
    setAccessibleName(title);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

qreal SidebarHeader::contentWidth() const
{
    const QFontMetricsF badge(badgeFont());
    return QFontMetricsF(titleFont()).horizontalAdvance(title_) + kSpacing + badge.horizontalAdvance(badge_)
        + 2 * kBadgePaddingX;
}

QRectF SidebarHeader::titleRect() const
{
    // A long badge (some languages need two words) takes the padding before it is cut.
    const qreal left = std::clamp(width() - contentWidth(), 0.0, kLeft);
    const QFontMetricsF metrics(titleFont());
    return {left, kTop, metrics.horizontalAdvance(title_), metrics.height()};
}

QRectF SidebarHeader::badgeRect() const
{
    const QFontMetricsF metrics(badgeFont());
    const QSizeF size(metrics.horizontalAdvance(badge_) + 2 * kBadgePaddingX, metrics.height() + 2 * kBadgePaddingY);
    const QRectF title = titleRect();
    return {QPointF(title.right() + kSpacing, title.center().y() - size.height() / 2), size};
}

QSize SidebarHeader::sizeHint() const
{
    return {int(std::ceil(kLeft + contentWidth() + kLeft)), int(std::ceil(titleRect().bottom() + kBottom))};
}

QSize SidebarHeader::minimumSizeHint() const { return {0, sizeHint().height()}; }

void SidebarHeader::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF title = titleRect();
    QLinearGradient gradient(title.topLeft(), title.topRight());
    gradient.setColorAt(0, SC::accent());
    gradient.setColorAt(1, SC::primary());
    p.setFont(titleFont());
    p.setPen(QPen(QBrush(gradient), 1));
    p.drawText(title, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title_);

    const QRectF badge = badgeRect();
    p.fillPath(Theme::capsule(badge), SC::withAlpha(SC::accent(), 0.10));
    p.setPen(QPen(SC::withAlpha(SC::accent(), 0.35), 1));
    p.drawPath(Theme::capsule(Theme::strokeInside(badge, 1)));
    p.setFont(badgeFont());
    p.setPen(SC::accent());
    p.drawText(badge, Qt::AlignCenter | Qt::TextSingleLine, badge_);
}
