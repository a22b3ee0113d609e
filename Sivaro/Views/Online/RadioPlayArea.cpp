#include "Views/Online/RadioPlayArea.h"

#include "Views/Components/Artwork.h"
#include "Views/Components/Icon.h"
#include "Views/Components/Theme.h"

#include <QFontMetricsF>
#include <QPainter>

namespace sivaro {

namespace {

constexpr qreal kIconRadius = 10;
constexpr qreal kSpacing = 12;
constexpr qreal kLineSpacing = 2;
constexpr qreal kShade = 0.48;
constexpr qreal kPlaySymbol = 14;
constexpr int kMinimumTextWidth = 60;

QFont nameFont() { return SV::poppins(QFont::Medium, 13.5); }

}  // namespace

RadioPlayArea::RadioPlayArea(const RadioStation& station, QString formatLabel, QString countryLine, QWidget* parent)
    : QAbstractButton(parent)
    , name_(station.name)
    , seed_(station.name)
    , favicon_(station.faviconUrl)
    , formatLabel_(std::move(formatLabel))
    , countryLine_(std::move(countryLine))
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(name_);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void RadioPlayArea::setHighlight(bool playing, bool hovered)
{
    if (playing == playing_ && hovered == hovered_)
        return;
    playing_ = playing;
    hovered_ = hovered;
    update();
}

QRectF RadioPlayArea::iconRect() const
{
    return {0, (height() - kIcon) / 2, kIcon, kIcon};
}

QRectF RadioPlayArea::badgeRect() const
{
    return {};
}

QColor RadioPlayArea::nameColour() const
{
    return playing_ || hovered_ ? SC::accent() : SC::text();
}

QSize RadioPlayArea::sizeHint() const
{
    return minimumSizeHint();
}

QSize RadioPlayArea::minimumSizeHint() const
{
    const qreal badge = badgeRect().isNull() ? 0 : badgeRect().width() + kSpacing;
    return {int(kIcon + kSpacing + kMinimumTextWidth + kSpacing + badge), int(kIcon)};
}

void RadioPlayArea::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintIcon(painter);
    paintTexts(painter);
}

void RadioPlayArea::paintIcon(QPainter& painter) const
{
    const QRectF box = iconRect();
    Artwork::paint(painter, box, QImage(), seed_, kIconRadius);
    if (!hovered_)
        return;
    painter.fillPath(Theme::rounded(box, kIconRadius), SC::withAlpha(Qt::black, kShade));
    Icon::paint(painter, box.center(), QStringLiteral("play.fill"), kPlaySymbol, Qt::white);
}

void RadioPlayArea::paintTexts(QPainter& painter) const
{
    const qreal left = iconRect().right() + kSpacing;
    const QRectF badge = badgeRect();
    const qreal right = badge.isNull() ? width() : badge.left() - kSpacing;
    const qreal width = std::max(0.0, right - left);

    const QFont nameFace = nameFont();
    const QFont countryFace = SV::small();
    const QFontMetricsF nameMetrics(nameFace);
    const QFontMetricsF countryMetrics(countryFace);
    const bool hasCountry = !countryLine_.isEmpty();
    const qreal block = nameMetrics.height() + (hasCountry ? kLineSpacing + countryMetrics.height() : 0);
    const qreal top = (height() - block) / 2;

    painter.setFont(nameFace);
    painter.setPen(nameColour());
    painter.drawText(QRectF(left, top, width, nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
        nameMetrics.elidedText(name_, Qt::ElideRight, width));
    if (!hasCountry)
        return;
    painter.setFont(countryFace);
    painter.setPen(SC::textMuted());
    painter.drawText(QRectF(left, top + nameMetrics.height() + kLineSpacing, width, countryMetrics.height()),
        Qt::AlignLeft | Qt::AlignVCenter, countryMetrics.elidedText(countryLine_, Qt::ElideRight, width));
}

}  // namespace sivaro
