#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

class QWidget;

// The 60 Hz clock of an animated canvas. It runs only while its owner is shown and `moving` says
// the picture changes, so an unseen or still canvas costs nothing; owners call refresh() when
// what `moving` reads has changed.
class FrameTimer : public QObject {
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 16;

    FrameTimer(QWidget& owner, std::function<bool()> moving, std::function<void()> frame);

    void refresh();
    [[nodiscard]] bool active() const { return timer_.isActive(); }
    // Frames run since the owner was made.
    [[nodiscard]] int frames() const { return frames_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& owner_;
    std::function<bool()> moving_;
    // A child, so that it is found among its owner's timers.
    QTimer timer_ {this};
    int frames_ = 0;
};
