/*
 * Declares a row of playback buttons that holds the model by reference, so the model has to
 * outlive it.
 */
#pragma once

#include "App/AppModel.h"

#include <QWidget>

class IconButton;
class PlayPauseButton;

// Shuffle, previous, play/pause, next and repeat, each calling straight into the player.
class TransportButtons : public QWidget {
    Q_OBJECT

public:
    explicit TransportButtons(sivaro::AppModel& model, QWidget* parent = nullptr);

    // The buttons are children of this widget and are deleted with it, so callers of these
    // accessors must not delete them or keep the pointers longer.
    [[nodiscard]] IconButton* shuffle() const { return shuffle_; }
    [[nodiscard]] IconButton* previous() const { return previous_; }
    [[nodiscard]] PlayPauseButton* playPause() const { return playPause_; }
    [[nodiscard]] IconButton* next() const { return next_; }
    [[nodiscard]] IconButton* repeat() const { return repeat_; }

private:
    void toggleShuffle();
    void showState();

    sivaro::AppModel& model_;
    IconButton* shuffle_ = nullptr;
    IconButton* previous_ = nullptr;
    PlayPauseButton* playPause_ = nullptr;
    IconButton* next_ = nullptr;
    IconButton* repeat_ = nullptr;
};
