/*
 * Paints a row's background, two text lines and play symbol itself, while the leading icon is a
 * real child widget placed by hand on resize. The enter and leave events switch the hover state,
 * which changes both the decoration and the width left for the text.
 */
#include "Views/Components/ListRow.h"

#include "Views/Components/Icon.h"
#include "Views/Components/Theme.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {
constexpr qreal kPadding = 10;
constexpr qreal kSpacing = 12;
constexpr qreal kLineSpacing = 1;
constexpr qreal kRadius = 12;
constexpr qreal kPlaySize = 13;

QFont titleFont() { return SV::poppins(QFont::Medium, 13.5); }
} // namespace

ListRow::ListRow(const QString& title, const QString& subtitle, QWidget* icon, QWidget* parent)
    : QAbstractButton(parent)
    , subtitle_(subtitle)
    , icon_(icon)
{
    // The title lives in the button's own text, which paintEvent reads back through text().
    setText(title);
    setAccessibleName(title);
    setAccessibleDescription(subtitle);
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // The icon must not be null: it is used here and in every resize and paint.
    icon_->setParent(this);
    // The row is the one hit area; the icon only shows.
    icon_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // No layout manages the icon, so it gets its size here, once; paintEvent starts the text after
    // that width.
    icon_->resize(icon_->sizeHint());
}

QSize ListRow::sizeHint() const
{
    return {320, kHeight};
}

void ListRow::resizeEvent(QResizeEvent* event)
{
    // A 40-pixel icon in the 56-pixel row sits 8 pixels from the top.
    icon_->move(int(kPadding), (height() - icon_->height()) / 2);
    QAbstractButton::resizeEvent(event);
}

void ListRow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    if (hover_)
        p.fillPath(Theme::rounded(box, kRadius), SC::withAlpha(SC::surface(), 0.6));

    const qreal textLeft = kPadding + icon_->width() + kSpacing;
    // Hovering reserves 13 * 1.2 + 12 = 27.6 pixels for the play symbol, so a long title may elide
    // earlier.
    const qreal playWidth = hover_ ? kPlaySize * 1.2 + kSpacing : 0;
    // With a 40-pixel icon the text starts at 62; a 320-pixel row then leaves 248 for it, or 220.4
    // while hovered. The clamp covers rows too narrow for any text.
    const qreal textWidth = std::max(0.0, box.width() - kPadding - playWidth - textLeft);
    const QFont titleFace = titleFont();
    const QFont subtitleFace = SV::small();
    const QFontMetricsF titleMetrics(titleFace);
    const QFontMetricsF subtitleMetrics(subtitleFace);
    const qreal blockHeight = titleMetrics.height() + kLineSpacing + subtitleMetrics.height();
    // Both lines are centred as one block, so the fonts can change without moving it off centre.
    const qreal top = (box.height() - blockHeight) / 2;

    p.setFont(titleFace);
    p.setPen(SC::text());
    p.drawText(QRectF(textLeft, top, textWidth, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
        titleMetrics.elidedText(text(), Qt::ElideRight, textWidth));
    p.setFont(subtitleFace);
    p.setPen(SC::textMuted());
    p.drawText(QRectF(textLeft, top + titleMetrics.height() + kLineSpacing, textWidth, subtitleMetrics.height()),
        Qt::AlignLeft | Qt::AlignVCenter, subtitleMetrics.elidedText(subtitle_, Qt::ElideRight, textWidth));

    if (hover_)
        Icon::paint(p, QPointF(box.right() - kPadding - kPlaySize * 0.6, box.center().y()), QStringLiteral("play.fill"),
            kPlaySize, SC::accent());
}

void ListRow::enterEvent(QEnterEvent* event)
{
    hover_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void ListRow::leaveEvent(QEvent* event)
{
    hover_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}
