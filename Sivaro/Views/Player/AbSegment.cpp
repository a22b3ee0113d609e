/*
 * Draws one capsule-shaped button of a pair and limits clicks to that shape. A click emits
 * clicked() but does not change the checked state, because nextCheckState() is empty; the owner
 * sets it.
 */
#include "Views/Player/AbSegment.h"

#include "Views/Components/Theme.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace {
constexpr qreal kHeight = 24;
constexpr qreal kPadding = 10;

QFont titleFont() { return SV::poppins(QFont::Medium, 11.5); }
} // namespace

AbSegment::AbSegment(const QString& title, QWidget* parent)
    : QAbstractButton(parent)
{
    // Qt ignores setChecked() on a button that is not checkable.
    setCheckable(true);
    setText(title);
    setAccessibleName(title);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize AbSegment::sizeHint() const
{
    // Rounded up so the title is not cut: a 40.3 wide text plus 20 of padding gives 61.
    return {int(std::ceil(QFontMetricsF(titleFont()).horizontalAdvance(text()) + 2 * kPadding)), int(kHeight)};
}

// The corners outside the capsule belong to the rectangle but take no click.
bool AbSegment::hitButton(const QPoint& pos) const { return Theme::capsule(rect()).contains(pos); }

void AbSegment::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The window is inert while an update is required, and shows it.
    if (!isEnabled())
        p.setOpacity(0.5);
    const bool selected = isChecked();
    if (selected)
        p.fillPath(Theme::capsule(rect()), SC::withAlpha(SC::accent(), 0.18));
    p.setFont(titleFont());
    p.setPen(selected ? SC::accent() : SC::textMuted());
    p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
}
