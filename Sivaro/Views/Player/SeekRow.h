#pragma once

#include "App/AppModel.h"

#include <QWidget>

#include <optional>

class QLabel;
class SSlider;

// Elapsed time, the position slider and the remaining time. A drag moves only the labels; the
// player seeks once, when the slider is let go.
class SeekRow : public QWidget {
    Q_OBJECT

public:
    explicit SeekRow(sivaro::AppModel& model, QWidget* parent = nullptr);

    [[nodiscard]] SSlider* slider() const { return slider_; }
    [[nodiscard]] QLabel* elapsed() const { return elapsed_; }
    [[nodiscard]] QLabel* remaining() const { return remaining_; }
    [[nodiscard]] qreal dim() const;

private:
    void editingChanged(bool editing);
    void showTrack();
    void showPosition();

    sivaro::AppModel& model_;
    // The slider's value while the user drags it, in milliseconds.
    std::optional<double> drag_;
    QLabel* elapsed_ = nullptr;
    SSlider* slider_ = nullptr;
    QLabel* remaining_ = nullptr;
};
