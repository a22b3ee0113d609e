#pragma once

#include "App/AppModel.h"

#include <QWidget>

class AbToggle;
class IconButton;
class SSlider;
class SeekRow;
class SymbolView;
class TrackButton;
class TransportButtons;

// The strip along the bottom of the main window: the current track, the transport with its
// seek row, the original/spatial switch, the queue button and the volume.
class PlayerBar : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHeight = 88;

    explicit PlayerBar(sivaro::AppModel& model, QWidget* parent = nullptr);

    [[nodiscard]] TrackButton* track() const { return track_; }
    [[nodiscard]] TransportButtons* transport() const { return transport_; }
    [[nodiscard]] SeekRow* seek() const { return seek_; }
    [[nodiscard]] AbToggle* abToggle() const { return abToggle_; }
    [[nodiscard]] IconButton* queueButton() const { return queueButton_; }
    [[nodiscard]] SymbolView* speaker() const { return speaker_; }
    [[nodiscard]] QString speakerSymbol() const;
    [[nodiscard]] SSlider* volume() const { return volume_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showVolume();

    sivaro::AppModel& model_;
    TrackButton* track_ = nullptr;
    TransportButtons* transport_ = nullptr;
    SeekRow* seek_ = nullptr;
    AbToggle* abToggle_ = nullptr;
    IconButton* queueButton_ = nullptr;
    SymbolView* speaker_ = nullptr;
    SSlider* volume_ = nullptr;
};
