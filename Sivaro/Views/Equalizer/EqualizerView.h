#pragma once

#include "Data/AudioSettings.h"

#include <QList>
#include <QWidget>

#include <functional>

class EqResponseGraph;
class EqVerticalSlider;
class QBoxLayout;
class QLabel;
class SChip;
class SSlider;
class SToggle;

namespace sivaro {
class AppModel;
}

// The equalizer page: the switch, the presets, the response graph and band sliders, pre-amp,
// bass boost, reverb and limiter, and saving or resetting the curve. Every control writes one
// whole new settings value to the model; the page keeps none of its own and redraws in place
// whenever the settings change.
class EqualizerView : public QWidget {
    Q_OBJECT
public:
    // At this page width and above, the cards stand side by side.
    static constexpr int kWideWidth = 820;

    explicit EqualizerView(sivaro::AppModel& model, QWidget* parent = nullptr);

    [[nodiscard]] bool wide() const { return wide_; }

    // For tests and screenshots: the parts a user acts on.
    [[nodiscard]] SToggle* enabledSwitch() const { return enabledSwitch_; }
    [[nodiscard]] EqResponseGraph* graph() const { return graph_; }
    [[nodiscard]] const QList<EqVerticalSlider*>& bandSliders() const { return bandSliders_; }
    [[nodiscard]] const QList<SChip*>& presetChips() const { return presetChips_; }
    [[nodiscard]] const QList<SChip*>& reverbChips() const { return reverbChips_; }
    [[nodiscard]] SSlider* preampSlider() const { return preamp_; }
    [[nodiscard]] SSlider* bassSlider() const { return bass_; }
    [[nodiscard]] SToggle* limiterSwitch() const { return limiter_; }
    [[nodiscard]] QWidget* body() const { return body_; }
    [[nodiscard]] QWidget* responseCard() const { return responseCard_; }
    [[nodiscard]] QWidget* effectsColumn() const { return effectsColumn_; }
    [[nodiscard]] QWidget* saveButton() const { return save_; }
    [[nodiscard]] QWidget* resetButton() const { return reset_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* makeHeader();
    QWidget* makePresets();
    QWidget* makeResponseCard();
    QWidget* makeEffectsCard();
    QWidget* makeActions();
    void edit(const std::function<void(sivaro::AudioSettings&)>& change);
    void refresh();
    void setWide(bool wide);

    sivaro::AppModel& model_;
    bool wide_ = false;

    QLabel* subtitle_ = nullptr;
    SToggle* enabledSwitch_ = nullptr;
    QWidget* body_ = nullptr;
    QBoxLayout* cards_ = nullptr;
    QWidget* responseCard_ = nullptr;
    QWidget* effectsColumn_ = nullptr;
    QList<SChip*> presetChips_;
    QList<SChip*> reverbChips_;
    EqResponseGraph* graph_ = nullptr;
    QList<EqVerticalSlider*> bandSliders_;
    SSlider* preamp_ = nullptr;
    QLabel* preampValue_ = nullptr;
    SSlider* bass_ = nullptr;
    QLabel* bassValue_ = nullptr;
    SToggle* limiter_ = nullptr;
    QWidget* save_ = nullptr;
    QWidget* reset_ = nullptr;
};
