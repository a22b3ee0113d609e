/*
 * Paints a song row from fixed measures and the row's rectangle, keeping no state between calls.
 * The cover and the options symbol are placed from the two ends, the duration is set against the
 * symbol, and the title and subtitle share what remains between them. The rectangles for cover and
 * symbol come from the same functions that serve as hit zones, so drawing and clicking stay
 * aligned.
 */
#include "Views/Library/TrackRowPainter.h"

#include "Data/L10n.h"
#include "Data/TextHelpers.h"
#include "Views/Components/Icon.h"
#include "Views/Components/Theme.h"
#include "Views/Library/ThumbnailCache.h"

#include <QFontMetricsF>
#include <QPainter>

namespace sivaro {

namespace {

constexpr qreal kPadding = 10;
constexpr qreal kSpacing = 12;
constexpr qreal kArtwork = 42;
constexpr qreal kArtworkRadius = 8;
constexpr qreal kRadius = 12;
constexpr qreal kMenuWidth = 26;
constexpr qreal kOverlaySymbol = 16;
constexpr qreal kMenuSymbol = 15;

QFont titleFont() { return SV::poppins(QFont::Medium, 13.5); }

}  // namespace

std::optional<TrackRowPainter::Overlay> TrackRowPainter::overlay(TrackRowState state)
{
    // Being current outranks hovering. A paused current row shows play with or without the
    // pointer; a playing one shows the waveform until hovered, then pause.
    if (state.current) {
        if (!state.playing)
            return Overlay{QStringLiteral("play.fill"), SC::accent()};
        return Overlay{state.hovered ? QStringLiteral("pause.fill") : QStringLiteral("waveform"), SC::accent()};
    }
    if (state.hovered)
        return Overlay{QStringLiteral("play.fill"), Qt::white};
    return std::nullopt;
}

QString TrackRowPainter::subtitle(const Track& track)
{
    return L("shared_artist_album", track.artist.isEmpty() ? L("data_unknown_artist") : track.artist,
        track.album.isEmpty() ? L("data_unknown_album") : track.album);
}

QRectF TrackRowPainter::artworkRect(const QRectF& row)
{
    // In a row 56 high at y = 0 the cover spans x 10 to 52 and y 7 to 49.
    return {row.left() + kPadding, row.center().y() - kArtwork / 2, kArtwork, kArtwork};
}

QRectF TrackRowPainter::menuRect(const QRectF& row)
{
    return {row.right() - kPadding - kMenuWidth, row.center().y() - kMenuWidth / 2, kMenuWidth, kMenuWidth};
}

// Sets no render hints of its own; paint() turns antialiasing on before calling it, which the
// rounded shapes need for smooth edges.
void TrackRowPainter::paintBackground(QPainter& painter, const QRectF& row, bool current, bool hovered,
    qreal hoverOpacity)
{
    if (current)
        painter.fillPath(Theme::rounded(row, kRadius), SC::surface());
    else if (hovered)
        painter.fillPath(Theme::rounded(row, kRadius), SC::withAlpha(SC::surface(), hoverOpacity));
    // Drawn after the fill so that it lies on top: 3 wide at the row's left edge and 34 high, 17
    // either side of the centre.
    if (current)
        painter.fillPath(Theme::capsule(QRectF(row.left(), row.center().y() - 17, 3, 34)), SC::accent());
}

void TrackRowPainter::paint(QPainter& painter, const QRectF& row, const Track& track, TrackRowState state)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    paintBackground(painter, row, state.current, state.hovered, 0.6);

    const QRectF cover = artworkRect(row);
    ThumbnailCache::paint(painter, cover, track.artworkKey, track.album + track.artist, kArtworkRadius);
    // The dark veil goes between cover and symbol, so the symbol stays readable on a bright cover.
    if (const std::optional<Overlay> symbol = overlay(state)) {
        painter.fillPath(Theme::rounded(cover, kArtworkRadius), SC::withAlpha(Qt::black, 0.5));
        Icon::paint(painter, cover.center(), symbol->symbol, kOverlaySymbol, symbol->colour);
    }

    const QRectF menu = menuRect(row);
    Icon::paint(painter, menu.center(), QStringLiteral("ellipsis"), kMenuSymbol, SC::textMuted());

    const QFont durationFace = SV::small();
    const QFontMetricsF durationMetrics(durationFace);
    const QString duration = formatTime(track.durationMs);
    const qreal durationWidth = durationMetrics.horizontalAdvance(duration);
    // Worked out from the right: in a row 400 wide the menu starts at 364, so a duration 30 wide
    // starts at 364 - 12 - 30 = 322.
    const qreal durationLeft = menu.left() - kSpacing - durationWidth;
    painter.setFont(durationFace);
    painter.setPen(SC::textMuted());
    painter.drawText(QRectF(durationLeft, row.top(), durationWidth + 1, row.height()),
        Qt::AlignLeft | Qt::AlignVCenter, duration);

    const qreal textLeft = cover.right() + kSpacing;
    // Clamped because a narrow row can leave less than nothing. With the duration at 322 and the
    // text at 64, it is 322 - 12 - 64 = 246.
    const qreal textWidth = std::max(0.0, durationLeft - kSpacing - textLeft);
    const QFont titleFace = titleFont();
    const QFont subtitleFace = SV::small();
    const QFontMetricsF titleMetrics(titleFace);
    const QFontMetricsF subtitleMetrics(subtitleFace);
    // Centres the two lines and the 1-point gap between them as one block. The same gap is added
    // again where the subtitle is drawn.
    const qreal top = row.top() + (row.height() - titleMetrics.height() - 1 - subtitleMetrics.height()) / 2;
    painter.setFont(titleFace);
    painter.setPen(state.current ? SC::accent() : SC::text());
    painter.drawText(QRectF(textLeft, top, textWidth, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
        titleMetrics.elidedText(track.title, Qt::ElideRight, textWidth));
    painter.setFont(subtitleFace);
    painter.setPen(SC::textMuted());
    painter.drawText(QRectF(textLeft, top + titleMetrics.height() + 1, textWidth, subtitleMetrics.height()),
        Qt::AlignLeft | Qt::AlignVCenter, subtitleMetrics.elidedText(subtitle(track), Qt::ElideRight, textWidth));
    painter.restore();
}

}  // namespace sivaro
