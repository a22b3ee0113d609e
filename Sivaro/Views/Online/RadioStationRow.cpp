/*
 * Combines a play button and a heart into one fixed-height row that signals clicks and paints its
 * own background. Two inputs drive the look: the player's queue changes, compared by track path,
 * and the pointer entering or leaving. Both end in showState, which updates the play area and
 * repaints the row. The favourite state stands apart and changes only through setFavorite.
 */
#include "Views/Online/RadioStationRow.h"

#include "App/AppModel.h"
#include "Data/L10n.h"
#include "Views/Components/IconButton.h"
#include "Views/Library/TrackRowPainter.h"
#include "Views/Online/CoverLoader.h"
#include "Views/Online/RadioPlayArea.h"

#include <QHBoxLayout>
#include <QPainter>

namespace sivaro {

namespace {

constexpr int kInset = 10;
constexpr int kSpacing = 12;
constexpr int kHeartFrame = 34;
constexpr qreal kHeartSymbol = 15;
constexpr qreal kHoverOpacity = 0.7;

}  // namespace

// The parameters are moved from, so the play area is built from station_; this relies on station_
// being declared before playArea_ in the class.
RadioStationRow::RadioStationRow(AppModel& model, RadioStation station, bool isFavorite, QString path,
    QWidget* parent)
    : QWidget(parent)
    , model_(model)
    , station_(std::move(station))
    , path_(std::move(path))
    , playArea_(new RadioPlayArea(station_, formatLabel(station_), countryLine(station_), CoverLoader::shared(), this))
    , heart_(new IconButton(QString(), QString(), kHeartSymbol, false, this))
{
    setFixedHeight(kHeight);
    setAttribute(Qt::WA_Hover);
    heart_->setFixedSize(kHeartFrame, kHeartFrame);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(kInset, 0, kInset, 0);
    layout->setSpacing(kSpacing);
    layout->addWidget(playArea_, 1);
    layout->addWidget(heart_);

    connect(playArea_, &QAbstractButton::clicked, this, &RadioStationRow::playRequested);
    connect(heart_, &QAbstractButton::clicked, this, &RadioStationRow::toggleFavoriteRequested);
    connect(&model_.player().changes(), &PlaybackNotifier::queueChanged, this, &RadioStationRow::showPlayer);
    // Starting from the opposite value gets the first setFavorite past its early return; otherwise
    // a row that is not a favourite would keep the empty symbol and label given to the heart
    // above.
    favorite_ = !isFavorite;
    setFavorite(isFavorite);
    // A station that is already playing is marked at once, without waiting for the next queue
    // change.
    showPlayer();
}

// Each part is optional: codec " aac " with bitrate 0 gives "AAC", an empty codec with bitrate 64
// gives the bitrate alone, and neither gives an empty text, which means no badge.
QString RadioStationRow::formatLabel(const RadioStation& station)
{
    QStringList parts;
    const QString codec = station.codec.trimmed().toUpper();
    if (!codec.isEmpty())
        parts.append(codec);
    if (station.bitrate > 0)
        parts.append(L("radio_bitrate_kbps", station.bitrate));
    return parts.join(QStringLiteral(" \u00B7 "));
}

QString RadioStationRow::countryLine(const RadioStation& station)
{
    const QString country = station.country.trimmed();
    // A name of blanks only counts as missing and falls back to the code.
    return country.isEmpty() ? station.countryCode : country;
}

void RadioStationRow::setFavorite(bool isFavorite)
{
    if (favorite_ == isFavorite)
        return;
    favorite_ = isFavorite;
    heart_->setSymbol(isFavorite ? QStringLiteral("heart.fill") : QStringLiteral("heart"));
    heart_->setActive(isFavorite);
    // The label is plain: the button escapes it for the tooltip, and a name holding "%1" is
    // one argument filled in once.
    heart_->setLabel(L(isFavorite ? "radio_favorite_remove" : "radio_favorite_add", station_.name));
}

void RadioStationRow::showPlayer()
{
    const std::optional<Track> current = model_.player().current();
    // With no current track this is false, so the mark also goes away when the queue empties.
    const bool playing = current && current->path == path_;
    if (playing == playing_)
        return;
    playing_ = playing;
    showState();
}

void RadioStationRow::showState()
{
    playArea_->setHighlight(playing_, hovered_);
    update();
}

void RadioStationRow::paintEvent(QPaintEvent*)
{
    if (!playing_ && !hovered_)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    TrackRowPainter::paintBackground(painter, rect(), playing_, hovered_, kHoverOpacity);
}

void RadioStationRow::enterEvent(QEnterEvent* event)
{
    // Moving onto the heart or the play area does not leave the row, as they are its children, so
    // the tint holds across the whole width.
    hovered_ = true;
    showState();
    QWidget::enterEvent(event);
}

void RadioStationRow::leaveEvent(QEvent* event)
{
    hovered_ = false;
    showState();
    QWidget::leaveEvent(event);
}

}  // namespace sivaro
