/*
 * Lays out the large player page and fills it from the player, the sound settings and the motion
 * preference. The constructor builds the widgets mostly without content; refresh() then reads the
 * whole state afresh on each connected signal, so the order in which signals arrive does not
 * matter. A resize changes the cover's edge and runs only refreshTexts(), since the room for text
 * has changed but the rest of the state has not.
 */
#include "Views/Player/NowPlayingView.h"

#include "App/AppModel.h"
#include "Data/L10n.h"
#include "Views/Components/IconButton.h"
#include "Views/Components/MotionPreference.h"
#include "Views/Components/SChip.h"
#include "Views/Components/SymbolView.h"
#include "Views/Components/Theme.h"
#include "Views/Player/SpectrumView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using sivaro::L;

namespace {
constexpr int kPadding = 24;
constexpr int kSpacing = 14;
constexpr qreal kHeaderIconSize = 15;
constexpr qreal kHintIconSize = 12;
// The height that the rest of the column takes, which the cover gives up on short windows.
constexpr int kColumnBesideCover = 330;
constexpr int kMinCover = 150;
constexpr int kMaxCover = 340;
constexpr qreal kCoverWidthShare = 0.42;

// Changes a copy of the label's palette, so the other colour roles stay as they were.
void setColor(QLabel* label, const QColor& color)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
}

QLabel* textLabel(const QFont& font, const QColor& color, QWidget* parent)
{
    auto* label = new QLabel(parent);
    // Track titles and artists are shown here, so a title holding something like <b> must appear
    // as written and not as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setAlignment(Qt::AlignHCenter);
    setColor(label, color);
    return label;
}

// Stands in for an empty tag with the translated text under the given key; it is applied to artist
// and album separately, so one may be known and the other not.
QString orUnknown(const QString& text, const char* key)
{
    return text.isEmpty() ? L(key) : text;
}
} // namespace

NowPlayingView::NowPlayingView(sivaro::AppModel& model, MotionPreference& motion, OrbitArtwork::Clock clock,
    QWidget* parent)
    : QWidget(parent)
    , model_(model)
    , motion_(motion)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    column->setSpacing(kSpacing);

    auto* header = new QHBoxLayout;
    auto* collapse = new IconButton(QStringLiteral("chevron.down"), L("player_collapse_player"), kHeaderIconSize,
        false, this);
    connect(collapse, &IconButton::clicked, this, [this] { model_.setShowNowPlaying(false); });
    header->addWidget(collapse);
    header->addStretch(1);
    auto* heading = new QVBoxLayout;
    heading->setSpacing(0);
    QLabel* nowPlaying = textLabel(SV::poppins(QFont::Medium, 13.5), SC::text(), this);
    nowPlaying->setText(L("player_now_playing"));
    heading->addWidget(nowPlaying, 0, Qt::AlignHCenter);
    subtitle_ = textLabel(SV::small(), SC::accent(), this);
    heading->addWidget(subtitle_, 0, Qt::AlignHCenter);
    header->addLayout(heading);
    header->addStretch(1);
    queueButton_ = new IconButton(QStringLiteral("list.bullet"), L("player_open_queue"), kHeaderIconSize, false, this);
    // The button flips the model's flag only; its active look follows in refresh() through
    // showQueueChanged.
    connect(queueButton_, &IconButton::clicked, this, [this] { model_.setShowQueue(!model_.showQueue()); });
    header->addWidget(queueButton_);
    column->addLayout(header);

    // This stretch and the equal one below the chips share the spare height, which centres the
    // block from cover to chips and keeps the hint at the bottom.
    column->addStretch(1);
    orbit_ = new OrbitArtwork(std::move(clock), this);
    column->addWidget(orbit_, 0, Qt::AlignHCenter);
    spectrum_ = new SpectrumView(model_.player(), this);
    column->addWidget(spectrum_, 0, Qt::AlignHCenter);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    title_ = textLabel(SV::poppins(QFont::DemiBold, 22), SC::text(), this);
    texts->addWidget(title_, 0, Qt::AlignHCenter);
    artist_ = textLabel(SV::body(), SC::textMuted(), this);
    texts->addWidget(artist_, 0, Qt::AlignHCenter);
    column->addLayout(texts);

    auto* chips = new QHBoxLayout;
    chips->setSpacing(10);
    chips->addStretch(1);
    // Both chips start with an empty title; refresh() fills them in.
    modeChip_ = new SChip({}, QStringLiteral("dot.radiowaves.left.and.right"), false, this);
    connect(modeChip_, &SChip::clicked, this, [this] { model_.go(sivaro::AppSection::spatial); });
    chips->addWidget(modeChip_);
    eqChip_ = new SChip({}, QStringLiteral("chart.bar.fill"), false, this);
    connect(eqChip_, &SChip::clicked, this, [this] { model_.go(sivaro::AppSection::equalizer); });
    chips->addWidget(eqChip_);
    chips->addStretch(1);
    column->addLayout(chips);

    column->addStretch(1);
    auto* hint = new QHBoxLayout;
    hint->setSpacing(6);
    hint->addStretch(1);
    hintIcon_ = new SymbolView(QStringLiteral("headphones"), kHintIconSize, SC::textMuted(), this);
    hint->addWidget(hintIcon_, 0, Qt::AlignVCenter);
    hint_ = textLabel(SV::small(), SC::textMuted(), this);
    hint->addWidget(hint_, 0, Qt::AlignVCenter);
    hint->addStretch(1);
    column->addLayout(hint);

    const sivaro::PlaybackNotifier& changes = model_.player().changes();
    connect(&changes, &sivaro::PlaybackNotifier::queueChanged, this, &NowPlayingView::refresh);
    connect(&changes, &sivaro::PlaybackNotifier::isPlayingChanged, this, &NowPlayingView::refresh);
    connect(&changes, &sivaro::PlaybackNotifier::headphonesChanged, this, &NowPlayingView::refresh);
    connect(&model_, &sivaro::AppModel::settingsChanged, this, &NowPlayingView::refresh);
    connect(&model_, &sivaro::AppModel::showQueueChanged, this, &NowPlayingView::refresh);
    connect(&motion_, &MotionPreference::reduceMotionChanged, this, &NowPlayingView::refresh);
    // Must come last, as it uses every widget created above. The texts are cut for the present
    // width and are cut again at the first resize.
    refresh();
}

// Gives the cover's edge for the widget's whole size, padding included. The smaller of the width
// share and the height left over wins, then it is held between 150 and 340. At 800 by 560 that is
// min(336, 230) = 230; at 600 by 400, min(252, 70) = 70 is raised to 150; at 1000 by 700, min(420,
// 370) = 370 is cut to 340.
int NowPlayingView::artworkSize(QSize content)
{
    const double fitted = std::min(content.width() * kCoverWidthShare, double(content.height() - kColumnBesideCover));
    return int(std::lround(std::min(std::max(fitted, double(kMinCover)), double(kMaxCover))));
}

bool NowPlayingView::ringTurns(bool playing, const sivaro::AudioSettings& settings, bool reduceMotion)
{
    // The spatial switch and the mode are separate settings, so a mode may be chosen while the
    // switch is off, and the switch may be on with the mode off. The ring stands still in both
    // cases.
    return playing && settings.spatialEnabled && settings.mode != sivaro::SpatialMode::off && !reduceMotion;
}

void NowPlayingView::resizeEvent(QResizeEvent*)
{
    const int edge = artworkSize(size());
    // The cover's size is set only here, so the constructor needs no guess at it.
    orbit_->setFixedSize(edge, edge);
    refreshTexts();
}

// Safe to repeat: it derives everything from the present state and keeps nothing between calls.
void NowPlayingView::refresh()
{
    const sivaro::PlaybackControl& player = model_.player();
    const sivaro::AudioSettings& settings = model_.settings();
    queueButton_->setActive(model_.showQueue());
    orbit_->setTrack(player.current());
    orbit_->setTurning(ringTurns(player.isPlaying(), settings, motion_.reduceMotion()));
    // The chip names the chosen mode even while spatial sound is switched off; the subtitle shows
    // the off text then.
    modeChip_->setTitle(sivaro::label(settings.mode));
    // A disabled equalizer reads as off, whatever preset is still stored.
    eqChip_->setTitle(L("shared_eq_label", settings.eq.enabled ? sivaro::label(settings.eq.preset) : L("eq_preset_off")));
    // Icon and text share one colour, the accent while headphones are connected.
    const QColor hintColor = player.headphones() ? SC::accent() : SC::textMuted();
    hintIcon_->setColor(hintColor);
    setColor(hint_, hintColor);
    refreshTexts();
}

// Kept apart from refresh() so that a resize can cut the texts anew. It starts from the full
// strings each time, never from a label's text, which may already be shortened; otherwise a
// widened window could not bring the missing part back.
void NowPlayingView::refreshTexts()
{
    const sivaro::PlaybackControl& player = model_.player();
    const sivaro::AudioSettings& settings = model_.settings();
    setElided(subtitle_, settings.spatialEnabled ? sivaro::label(settings.mode) : L("spatial_mode_off"));
    // Title and artist come from this one copy, so both lines describe the same track.
    const std::optional<sivaro::Track> track = player.current();
    setElided(title_, track ? track->title : L("player_no_track_playing"));
    setElided(artist_, track ? L("shared_artist_album_dash", orUnknown(track->artist, "data_unknown_artist"),
                                   orUnknown(track->album, "data_unknown_album"))
                             : L("player_select_a_song_from_your_library"));
    setElided(hint_, player.headphones() ? L("player_headphones_connected")
                                         : L("player_connect_headphones_for_the_3d_effect"));
}

// One line each: a long title ends in an ellipsis within the column rather than widening it.
void NowPlayingView::setElided(QLabel* label, const QString& text)
{
    // The room is the width inside the two paddings: 600 leaves 552. Below 48 it stays at 0
    // instead of turning negative.
    const int room = std::max(0, width() - 2 * kPadding);
    // Measured with the label's own font, which textLabel() has set beforehand.
    label->setText(label->fontMetrics().elidedText(text, Qt::ElideRight, room));
    // The full text becomes a tooltip only when the line was cut; otherwise an older tooltip is
    // cleared.
    label->setToolTip(label->text() == text ? QString() : Theme::plainToolTip(text));
}
