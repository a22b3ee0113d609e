#include "Views/SidebarItem.h"

#include "Views/Components/Icon.h"
#include "Views/Components/Theme.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace {
constexpr qreal kPadding = 10;
constexpr qreal kSymbolFrame = 20;
constexpr qreal kSymbolSize = 14;
constexpr qreal kSpacing = 10;
constexpr qreal kRadius = 10;
constexpr int kTitlePixels = 13;
// A title may shrink to about 80 % of its size before it is cut; faces load at whole pixel
// sizes, and the size below 80 % is the one that still fits the longer translations.
const int kSmallestTitlePixels = int(std::floor(kTitlePixels * 0.8));
} // namespace

SidebarItem::SidebarItem(const QString& symbol, const QString& title, QWidget* parent)
    : QAbstractButton(parent)
    , symbol_(symbol)
{
    setCheckable(true);
    setText(title);
    setAccessibleName(title);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QRectF SidebarItem::titleRect() const
{
    const qreal left = kPadding + kSymbolFrame + kSpacing;
    return {left, 0, std::max<qreal>(0, width() - left - kPadding), qreal(height())};
}

int SidebarItem::titlePixels() const
{
    for (int pixels = kTitlePixels; pixels > kSmallestTitlePixels; --pixels) {
        if (QFontMetricsF(SV::poppins(QFont::Medium, pixels)).horizontalAdvance(text()) <= titleRect().width())
            return pixels;
    }
    return kSmallestTitlePixels;
}

QSize SidebarItem::sizeHint() const
{
    const qreal title = QFontMetricsF(SV::poppins(QFont::Medium, kTitlePixels)).horizontalAdvance(text());
    return {int(std::ceil(2 * kPadding + kSymbolFrame + kSpacing + title)), kHeight};
}

QSize SidebarItem::minimumSizeHint() const { return {int(2 * kPadding + kSymbolFrame), kHeight}; }

void SidebarItem::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The window is inert while an update is required, and shows it.
    if (!isEnabled())
        p.setOpacity(0.5);
    const bool selected = isChecked();
    if (selected)
        p.fillPath(Theme::rounded(rect(), kRadius), SC::surface());
    const QColor ink = selected ? SC::accent() : SC::textMuted();
    Icon::paint(p, QPointF(kPadding + kSymbolFrame / 2, height() / 2.0), symbol_, kSymbolSize, ink);

    const QFont font = SV::poppins(QFont::Medium, titlePixels());
    const QRectF box = titleRect();
    p.setFont(font);
    p.setPen(ink);
    p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        QFontMetricsF(font).elidedText(text(), Qt::ElideRight, box.width()));
}
