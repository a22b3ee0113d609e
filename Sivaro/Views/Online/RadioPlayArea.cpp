#include "Views/Online/RadioPlayArea.h"

#include "Views/Components/Icon.h"
#include "Views/Components/Theme.h"
#include "Views/Online/CoverLoader.h"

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
constexpr qreal kFocusOpacity = 0.8;
constexpr qreal kFocusLine = 1.5;

QFont nameFont() { return SV::poppins(QFont::Medium, 13.5); }

}  // namespace

RadioPlayArea::RadioPlayArea(const RadioStation& station, const QString& formatLabel, QString countryLine,
    CoverLoader& loader, QWidget* parent)
    : QAbstractButton(parent)
    , name_(station.name)
    , icon_ {station.faviconUrl, station.name, QStringLiteral("radio")}
    , loader_(loader)
    , badge_ {formatLabel, {}, false, false}
    , countryLine_(std::move(countryLine))
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(name_);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    if (icon_.url) {
        connect(&loader_, &CoverLoader::loaded, this, [this](const QUrl& url) {
            if (url == icon_.url)
                update(iconRect().toAlignedRect());
        });
    }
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
    if (badge_.text.isEmpty())
        return {};
    const QSizeF size = badge_.size();
    return {width() - size.width(), (height() - size.height()) / 2, size.width(), size.height()};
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
    const qreal badge = badge_.text.isEmpty() ? 0 : badge_.size().width() + kSpacing;
    return {int(kIcon + kSpacing + kMinimumTextWidth + kSpacing + badge), int(kIcon)};
}

void RadioPlayArea::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintIcon(painter);
    paintTexts(painter);
    // The row has no other sign of the keyboard's focus.
    if (hasFocus()) {
        painter.setPen(QPen(SC::withAlpha(SC::accent(), kFocusOpacity), kFocusLine));
        painter.drawPath(Theme::rounded(Theme::strokeInside(rect(), kFocusLine), kIconRadius));
    }
    if (!badge_.text.isEmpty())
        badge_.paint(painter, badgeRect().topLeft());
}

void RadioPlayArea::paintIcon(QPainter& painter) const
{
    const QRectF box = iconRect();
    AsyncCover::paint(painter, box, icon_, kIconRadius, false, loader_);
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
