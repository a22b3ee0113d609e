/*
 * Turns the player's output samples into bar heights, one timer tick at a time. A tick fills pcm_,
 * has the analyser turn it into levels_, asks for a repaint and then decides whether another tick
 * is needed. Showing, hiding and a change of the playing state go through the same decision in
 * updateTimer.
 */
#include "Views/Player/SpectrumView.h"

#include "Audio/PlaybackControl.h"
#include "Bridge/SVRenderer.h"
#include "Views/Components/Theme.h"

#include <QPainter>

#include <algorithm>

namespace {
// Silence has no rate of its own; the analyser needs one to let the levels fall at all.
constexpr double kSilenceRate = 48000;
} // namespace

SpectrumView::SpectrumView(sivaro::PlaybackControl& player, QWidget* parent)
    : QWidget(parent)
    , player_(player)
{
    setFixedSize(kSize);
    setAttribute(Qt::WA_TranslucentBackground);
    timer_.setInterval(kFrameMs);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &SpectrumView::tick);
    connect(&player_.changes(), &sivaro::PlaybackNotifier::isPlayingChanged, this, &SpectrumView::updateTimer);
}

// On the 220 by 34 canvas the step is (220 - 96) / 15 + 6, about 14.27, so bar 15 starts at 214
// and ends at 220. A level of 0.5 gives a height of 17, while 0.1 would give 3.4 and is raised to
// 5.
QRectF SpectrumView::bar(int i, QSizeF canvas, float level)
{
    const qreal step = (canvas.width() - kBands * kBarWidth) / (kBands - 1) + kBarWidth;
    const qreal height = std::max(qreal(level) * canvas.height(), kMinBarHeight);
    return {i * step, canvas.height() - height, qreal(kBarWidth), height};
}

QColor SpectrumView::barColor(int i)
{
    // Tested first, so bars 3, 9 and 15 take the primary colour although they are odd.
    if (i % 3 == 0)
        return SC::withAlpha(SC::primary(), 0.9);
    return i % 2 == 1 ? SC::withAlpha(SC::accent(), 0.8) : SC::accent();
}

void SpectrumView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < kBands; ++i) {
        p.setBrush(barColor(i));
        p.drawRoundedRect(bar(i, size(), levels_[std::size_t(i)]), kBarWidth / 2.0, kBarWidth / 2.0);
    }
}

void SpectrumView::showEvent(QShowEvent*)
{
    shown_ = true;
    updateTimer();
}

void SpectrumView::hideEvent(QHideEvent*)
{
    shown_ = false;
    updateTimer();
}

// While nothing plays the analyser is fed silence, so its peak hold lets the bars fall at the
// same rate as between loud and quiet passages.
void SpectrumView::tick()
{
    const sivaro::SVRenderer* tap = player_.outputTap();
    const double rate = tap ? tap->sampleRate() : 0.0;
    if (player_.isPlaying() && tap && rate > 0)
        tap->readLatest(pcm_.data(), std::int64_t(pcm_.size()));
    else
        std::fill(pcm_.begin(), pcm_.end(), 0.0f);
    const std::vector<float>& levels = analyzer_.analyze(pcm_, rate > 0 ? rate : kSilenceRate, kDecay);
    std::copy(levels.begin(), levels.end(), levels_.begin());
    update();
    // Comes after the new levels are in, since atRest reads them to end the fall.
    updateTimer();
}

void SpectrumView::updateTimer()
{
    const bool wanted = shown_ && (player_.isPlaying() || !atRest());
    // Starting a running QTimer would begin its interval anew, so an active one is left alone.
    if (wanted && !timer_.isActive())
        timer_.start();
    else if (!wanted)
        timer_.stop();
}

bool SpectrumView::atRest() const
{
    // At a height of 34 a level up to about 0.147 is at rest: its bar is already drawn at the
    // minimum, and further ticks would change nothing on screen.
    return std::all_of(levels_.begin(), levels_.end(),
        [this](float level) { return qreal(level) * height() <= kMinBarHeight; });
}
