#pragma once

#include "Audio/SpectrumAnalyzer.h"

#include <QColor>
#include <QRectF>
#include <QTimer>
#include <QWidget>

#include <vector>

namespace sivaro {
class PlaybackControl;
}

// The now-playing view's small live spectrum: 16 bars of what the renderer's output tap holds,
// refreshed 30 times a second while something plays. When playback stops the bars fall back to
// rest with the analyser's own decay and the refresh then stops, so a paused view neither jumps
// to an empty picture nor keeps working. Nothing ticks while the view is hidden.
class SpectrumView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBands = 16;
    static constexpr QSize kSize {220, 34};
    static constexpr int kBarWidth = 6;
    static constexpr qreal kMinBarHeight = 5;
    static constexpr int kFrameMs = 33;
    static constexpr float kDecay = 0.85f;

    explicit SpectrumView(sivaro::PlaybackControl& player, QWidget* parent = nullptr);

    // Bar i of a canvas: the first at the left edge, the last ending at the right edge.
    [[nodiscard]] static QRectF bar(int i, QSizeF canvas, float level);
    [[nodiscard]] static QColor barColor(int i);

    [[nodiscard]] const std::vector<float>& levels() const { return levels_; }
    [[nodiscard]] bool ticking() const { return timer_.isActive(); }

    [[nodiscard]] QSize sizeHint() const override { return kSize; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void tick();
    void updateTimer();
    [[nodiscard]] bool atRest() const;

    sivaro::PlaybackControl& player_;
    // Kept for the widget's life: a frame allocates nothing.
    sivaro::SpectrumAnalyzer analyzer_ {kBands};
    std::vector<float> pcm_ = std::vector<float>(sivaro::SpectrumAnalyzer::n);
    std::vector<float> levels_ = std::vector<float>(kBands);
    QTimer timer_ {this};
    bool shown_ = false;
};
