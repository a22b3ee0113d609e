#pragma once

#include "Data/AudioSettings.h"
#include "Views/Spatial/SpatialAngleState.h"
#include "Views/Spatial/SpatialMath.h"

#include <QList>
#include <QWidget>

#include <functional>

class MotionPreference;
class OrbitRadarCard;
class QAbstractButton;
class QBoxLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class SurroundMixerCard;
class SurroundStageCard;

namespace sivaro {
class AppModel;
}

// The spatial studio: the mode (off, 8D orbit, virtual 7.1) and the controls of the chosen
// renderer. Every control writes one whole new settings value to the model; the page redraws in
// place when the settings change and rebuilds its mode content only when the mode changes.
class SpatialStudioView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWideWidth = 820;

    SpatialStudioView(sivaro::AppModel& model, MotionPreference& motion,
        SpatialMath::Clock clock = SpatialMath::steadyClock(), QWidget* parent = nullptr);

    [[nodiscard]] bool wide() const { return wide_; }
    [[nodiscard]] bool bannerShown() const;
    [[nodiscard]] const SpatialAngleState& orbitAnimation() const { return orbitAnimation_; }

    // For tests and screenshots: what a user acts on. Cards are null outside their mode.
    [[nodiscard]] const QList<QAbstractButton*>& modeButtons() const { return modeButtons_; }
    [[nodiscard]] QLabel* subtitle() const { return subtitle_; }
    [[nodiscard]] QAbstractButton* resetButton() const { return reset_; }
    [[nodiscard]] QAbstractButton* dismissBannerButton() const { return dismiss_; }
    [[nodiscard]] QAbstractButton* equalizerEntry() const { return equalizerEntry_; }
    [[nodiscard]] OrbitRadarCard* radar() const { return radar_; }
    [[nodiscard]] SurroundStageCard* stage() const { return stage_; }
    [[nodiscard]] SurroundMixerCard* mixer() const { return mixer_; }
    [[nodiscard]] QWidget* controls() const { return controls_; }
    // The orbit cards' sliders (speed, radius, elevation) or the stage speed slider.
    [[nodiscard]] const QList<QWidget*>& sliders() const { return sliders_; }

    void updateOrbit(const std::function<void(sivaro::OrbitSettings&)>& change);
    void updateSurround(const std::function<void(sivaro::Surround71Settings&)>& change);
    void resetSpatial();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* makeHeader();
    QWidget* makeModePicker();
    QWidget* makeBanner();
    QWidget* makeEqualizerEntry();
    void buildModeContent();
    QWidget* makeOffState();
    void makeOrbitContent();
    void makeSurroundContent();
    void assign(const std::function<void(sivaro::AudioSettings&)>& change);
    void refresh();
    void headphonesChanged();
    void setWide(bool wide);

    sivaro::AppModel& model_;
    MotionPreference& motion_;
    SpatialMath::Clock clock_;
    SpatialAngleState orbitAnimation_;
    bool bannerDismissed_ = false;
    bool lastHeadphones_ = false;
    bool wide_ = false;
    sivaro::SpatialMode builtMode_ {};
    std::function<void()> refreshContent_;

    QVBoxLayout* page_ = nullptr;
    QLabel* subtitle_ = nullptr;
    QAbstractButton* reset_ = nullptr;
    QList<QAbstractButton*> modeButtons_;
    QWidget* banner_ = nullptr;
    QAbstractButton* dismiss_ = nullptr;
    QWidget* content_ = nullptr;
    QList<QBoxLayout*> rows_;
    QAbstractButton* equalizerEntry_ = nullptr;
    OrbitRadarCard* radar_ = nullptr;
    SurroundStageCard* stage_ = nullptr;
    SurroundMixerCard* mixer_ = nullptr;
    QWidget* controls_ = nullptr;
    QList<QWidget*> sliders_;
};
