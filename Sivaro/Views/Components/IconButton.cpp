/*
 * Draws one symbol in the middle of a fixed frame and leaves clicks to QAbstractButton. The
 * setters and the hover events change state and ask for a repaint, and painting takes its colour
 * from ink().
 */
#include "Views/Components/IconButton.h"

#include "Views/Components/Icon.h"
#include "Views/Components/Theme.h"

#include <QPainter>

IconButton::IconButton(const QString& symbol, const QString& label, qreal size, bool active, QWidget* parent)
    : QAbstractButton(parent)
    , symbol_(symbol)
    , size_(size)
    , active_(active)
{
    setFixedSize(kFrame, kFrame);
    setCursor(Qt::PointingHandCursor);
    // Reachable with the Tab key, but a click does not take the focus from another widget.
    setFocusPolicy(Qt::TabFocus);
    setLabel(label);
}

void IconButton::setSymbol(const QString& symbol)
{
    symbol_ = symbol;
    update();
}

void IconButton::setLabel(const QString& label)
{
    setToolTip(Theme::plainToolTip(label));
    setAccessibleName(label);
}

void IconButton::setActive(bool active)
{
    active_ = active;
    update();
}

QColor IconButton::ink() const
{
    // Active wins over hover, so an active button keeps its accent under the pointer.
    if (active_)
        return SC::accent();
    return hover_ ? SC::text() : SC::textMuted();
}

QSize IconButton::sizeHint() const
{
    return {kFrame, kFrame};
}

void IconButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Disabled buttons keep the colour from ink() and are drawn at half opacity.
    if (!isEnabled())
        p.setOpacity(0.5);
    Icon::paint(p, QRectF(rect()).center(), symbol_, size_, ink());
}

void IconButton::enterEvent(QEnterEvent* event)
{
    hover_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void IconButton::leaveEvent(QEvent* event)
{
    hover_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}
