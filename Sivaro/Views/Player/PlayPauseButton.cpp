/*
 * Draws a filled circle with a play or pause symbol and accepts clicks only within it. A click
 * does not flip the symbol here; the owner sets the state and its label through setPlaying.
 */
#include "Views/Player/PlayPauseButton.h"

#include "Views/Components/Icon.h"
#include "Views/Components/Theme.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr qreal kGlyph = 15;
} // namespace

PlayPauseButton::PlayPauseButton(QWidget* parent)
    : QAbstractButton(parent)
{
    setFixedSize(kDiameter, kDiameter);
    setCursor(Qt::PointingHandCursor);
    // Tab can reach the button, but a click leaves the keyboard focus where it was.
    setFocusPolicy(Qt::TabFocus);
}

void PlayPauseButton::setPlaying(bool playing, const QString& label)
{
    playing_ = playing;
    setToolTip(Theme::plainToolTip(label));
    setAccessibleName(label);
    update();
}

QSize PlayPauseButton::sizeHint() const { return {kDiameter, kDiameter}; }

bool PlayPauseButton::hitButton(const QPoint& pos) const
{
    QPainterPath circle;
    circle.addEllipse(QRectF(rect()));
    // The corners of the square widget do not count: (2, 2) lies about 22.6 from the centre,
    // beyond the radius of 18.
    return circle.contains(pos);
}

void PlayPauseButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        p.setOpacity(0.5);
    p.setPen(Qt::NoPen);
    p.setBrush(SC::accent());
    p.drawEllipse(QRectF(rect()));
    Icon::paint(p, QRectF(rect()).center(), playing_ ? QStringLiteral("pause.fill") : QStringLiteral("play.fill"),
        kGlyph, SC::onAccent());
}
