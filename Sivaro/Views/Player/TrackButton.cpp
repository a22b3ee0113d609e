/*
 * Paints a cover with two lines of text beside it, reading the current track from the player at
 * each paint and size request instead of keeping a copy. A queue change therefore needs just a new
 * layout and a repaint. A click flips a flag in the model, and showing the view is left to whoever
 * listens to that flag. The painting and the size hint use the same fonts and spacings and have to
 * be changed together.
 */
#include "Views/Player/TrackButton.h"

#include "Audio/PlaybackControl.h"
#include "Data/ArtworkCache.h"
#include "Data/L10n.h"
#include "Views/Components/Artwork.h"
#include "Views/Components/Theme.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

using sivaro::L;

namespace {
constexpr qreal kCover = 50;
constexpr qreal kCoverRadius = 10;
constexpr qreal kSpacing = 12;
constexpr qreal kLineSpacing = 1;
// Enough for the cover and the start of the title on the narrowest window.
constexpr int kMinWidth = 120;

QFont titleFont() { return SV::poppins(QFont::Medium, 13.5); }
} // namespace

TrackButton::TrackButton(sivaro::AppModel& model, QWidget* parent)
    : QAbstractButton(parent)
    , model_(model)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setToolTip(Theme::plainToolTip(L("player_now_playing")));
    setAccessibleName(L("player_now_playing"));
    setMaximumWidth(kMaxWidth);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [this] { model_.setShowNowPlaying(!model_.showNowPlaying()); });
    connect(&model_.player().changes(), &sivaro::PlaybackNotifier::queueChanged, this, [this] {
        // The size hint depends on the title and artist, so the layout has to ask for it again.
        updateGeometry();
        update();
    });
}

QString TrackButton::title() const
{
    const std::optional<sivaro::Track> track = model_.player().current();
    return track ? track->title : L("player_no_track_playing");
}

QString TrackButton::subtitle() const
{
    const std::optional<sivaro::Track> track = model_.player().current();
    if (!track)
        return L("player_select_a_song_from_your_library");
    return track->artist.isEmpty() ? L("data_unknown_artist") : track->artist;
}

QSize TrackButton::sizeHint() const
{
    const qreal text = std::max(
        QFontMetricsF(titleFont()).horizontalAdvance(title()), QFontMetricsF(SV::small()).horizontalAdvance(subtitle()));
    // Rounded up so that the wider line is not elided for a fraction of a point: a text of 100.3
    // gives 162.3 and so 163. Anything above 260 is capped, and paintEvent elides the rest.
    return {std::min(kMaxWidth, int(std::ceil(kCover + kSpacing + text))), int(kCover)};
}

// At 120 wide, 58 are left for the text after the cover and the gap.
QSize TrackButton::minimumSizeHint() const { return {kMinWidth, int(kCover)}; }

void TrackButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The window is inert while an update is required, and shows it.
    if (!isEnabled())
        p.setOpacity(0.5);
    const std::optional<sivaro::Track> track = model_.player().current();
    const QRectF cover(0, (height() - kCover) / 2, kCover, kCover);
    Artwork::paint(p, cover, sivaro::ArtworkCache::image(track ? track->artworkKey : std::nullopt),
        track ? track->album + track->artist : QString(), kCoverRadius);

    const QFontMetricsF titleMetrics(titleFont());
    const QFontMetricsF subtitleMetrics(SV::small());
    const qreal left = kCover + kSpacing;
    // Held at 0, since a button narrower than the cover and gap would give a negative width.
    const qreal room = std::max<qreal>(0, width() - left);
    const qreal block = titleMetrics.height() + kLineSpacing + subtitleMetrics.height();
    // Centres both lines as one block: line heights of 20 and 16 make 37 with the gap, which
    // leaves 6.5 above in a height of 50.
    const qreal top = (height() - block) / 2;
    // Drawn as plain text: titles and artists come from tags.
    p.setFont(titleFont());
    p.setPen(SC::text());
    p.drawText(QRectF(left, top, room, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        titleMetrics.elidedText(title(), Qt::ElideRight, room));
    p.setFont(SV::small());
    p.setPen(SC::textMuted());
    p.drawText(QRectF(left, top + titleMetrics.height() + kLineSpacing, room, subtitleMetrics.height()),
        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, subtitleMetrics.elidedText(subtitle(), Qt::ElideRight, room));
}
