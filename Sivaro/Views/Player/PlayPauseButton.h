#pragma once

#include <QAbstractButton>

// The round play/pause button of the transport; dimmed while there is nothing to play.
class PlayPauseButton : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int kDiameter = 36;

    explicit PlayPauseButton(QWidget* parent = nullptr);

    void setPlaying(bool playing, const QString& label);
    [[nodiscard]] bool playing() const { return playing_; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    [[nodiscard]] bool hitButton(const QPoint& pos) const override;

private:
    bool playing_ = false;
};
