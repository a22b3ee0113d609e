#pragma once

#include "Data/OrbitSettings.h"
#include "Data/Surround71Settings.h"
#include "Views/Components/Card.h"
#include "Views/Spatial/FrameTimer.h"
#include "Views/Spatial/SpatialAngleState.h"
#include "Views/Spatial/SpatialMath.h"
#include "Views/Spatial/Sprite.h"
#include "Views/Spatial/StudioCanvas.h"

#include <QImage>

#include <functional>
#include <optional>
#include <vector>

class MotionPreference;
class QLabel;

// The virtual 7.1 stage from above: the eight speakers around the listener, who can be dragged
// about the room and double-clicked back to the centre. While stage rotation is on, the speakers
// turn at the orbit's speed and direction; switched off, they ease back to the front.
class SurroundStageCard : public Card {
    Q_OBJECT
public:
    using Change = std::function<void(sivaro::Surround71Settings&)>;

    class Stage;

    SurroundStageCard(MotionPreference& motion, SpatialMath::Clock clock, std::function<void(const Change&)> onChange,
        QWidget* parent = nullptr);

    void setSettings(const sivaro::Surround71Settings& surround, const sivaro::OrbitSettings& orbit);

    [[nodiscard]] double angle() const { return state_.angle; }
    [[nodiscard]] bool homing() const { return homing_; }
    [[nodiscard]] bool paused() const;
    [[nodiscard]] bool animating() const { return frames_.active(); }
    [[nodiscard]] int frames() const { return frames_.frames(); }
    [[nodiscard]] Stage* stage() const { return stage_; }
    [[nodiscard]] QString listenerText() const;
    void advance();

private:
    friend class Stage;

    MotionPreference& motion_;
    SpatialMath::Clock clock_;
    std::function<void(const Change&)> onChange_;
    std::optional<sivaro::Surround71Settings> surround_;
    sivaro::OrbitSettings orbit_;
    SpatialAngleState state_;
    bool homing_ = false;
    FrameTimer frames_ {*this, [this] { return !paused(); }, [this] { advance(); }};
    Stage* stage_ = nullptr;
    QLabel* listener_ = nullptr;
};

// The stage's canvas: 1.05 times as wide as high, at most 460 wide.
class SurroundStageCard::Stage : public StudioCanvas {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 460;
    static constexpr double kAspect = 1.05;
    static constexpr double kGrab = 30;
    static constexpr double kMinimumDrag = 3;
    static constexpr double kKeyStep = 0.05;

    explicit Stage(SurroundStageCard& card);

    // Where the listener is drawn, in this widget's coordinates.
    [[nodiscard]] QPointF listenerPoint() const;
    [[nodiscard]] QString accessibleValue() const;

    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // What does not change from frame to frame, painted once per canvas size and pixel ratio,
    // and the frame's image, into which the beams and glows go over a copy of the backdrop.
    struct Layers {
        QSize size;
        qreal ratio = 0;
        QImage backdrop;
        QImage frame;
        Sprite listenerRing;
        Sprite listener;
        std::vector<Sprite> speakers;
    };

    [[nodiscard]] QRectF canvas() const;
    void moveListener(double x, double y);
    Layers& layers();

    SurroundStageCard& card_;
    std::optional<QPointF> start_;
    std::optional<bool> dragging_;
    Layers layers_;
};
