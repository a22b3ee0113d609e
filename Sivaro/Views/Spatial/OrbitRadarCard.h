#pragma once

#include "Data/OrbitSettings.h"
#include "Views/Components/Card.h"
#include "Views/Spatial/FrameTimer.h"
#include "Views/Spatial/SpatialAngleState.h"
#include "Views/Spatial/SpatialMath.h"
#include "Views/Spatial/Sprite.h"
#include "Views/Spatial/StudioCanvas.h"

#include <QImage>

#include <functional>
#include <optional>

class MotionPreference;
class QLabel;
class QAbstractButton;

// The orbit seen from above: the head, the circle the source turns on, the source with its trail,
// a live readout of azimuth and distance, and the direction buttons. Dragging the source fixes
// its azimuth and stops the rotation. The rotation is drawn from the settings alone; the angle
// lives in the page's state, which the card advances frame by frame while it is shown.
class OrbitRadarCard : public Card {
    Q_OBJECT
public:
    using Change = std::function<void(sivaro::OrbitSettings&)>;

    class Radar;

    OrbitRadarCard(SpatialAngleState* animation, MotionPreference& motion, SpatialMath::Clock clock,
        std::function<void(const Change&)> onChange, QWidget* parent = nullptr);

    void setSettings(const sivaro::OrbitSettings& settings);

    [[nodiscard]] double displayedAngle() const;
    [[nodiscard]] bool paused() const;
    [[nodiscard]] bool animating() const { return frames_.active(); }
    [[nodiscard]] Radar* radar() const { return radar_; }
    [[nodiscard]] QAbstractButton* clockwiseButton() const { return clockwise_; }
    [[nodiscard]] QAbstractButton* counterClockwiseButton() const { return counterClockwise_; }
    [[nodiscard]] QString readoutText() const;
    // Frames the timer ran since the card was made.
    [[nodiscard]] int frames() const { return frames_.frames(); }
    // One frame, as the timer runs it.
    void advance();

private:
    friend class Radar;
    void refreshReadout();
    void stepBy(double degrees);
    void reduceMotionChanged();

    SpatialAngleState* animation_;
    MotionPreference& motion_;
    SpatialMath::Clock clock_;
    std::function<void(const Change&)> onChange_;
    std::optional<sivaro::OrbitSettings> settings_;
    bool reduceMotion_ = false;
    FrameTimer frames_ {*this, [this] { return !paused(); }, [this] { advance(); }};
    int framesSinceReadout_ = 0;
    Radar* radar_ = nullptr;
    QLabel* readout_ = nullptr;
    QAbstractButton* clockwise_ = nullptr;
    QAbstractButton* counterClockwise_ = nullptr;
};

// The radar's canvas: square, at most 360, handling the drag of the source.
class OrbitRadarCard::Radar : public StudioCanvas {
    Q_OBJECT
public:
    static constexpr int kMaxSide = 360;
    static constexpr double kGrab = 32;
    static constexpr double kMinimumDrag = 2;

    explicit Radar(OrbitRadarCard& card);

    [[nodiscard]] double side() const;
    [[nodiscard]] QPointF centre() const;
    [[nodiscard]] double outerRadius() const;
    [[nodiscard]] QPointF sourceCentre() const;
    [[nodiscard]] bool dragging() const { return dragging_; }
    // What a screen reader hears and does: the readout, and a turn of 10° either way.
    [[nodiscard]] QString accessibleValue() const;
    void step(int direction);
    // The drawn angle, and a turn to a given one (a fixed azimuth, as a drag gives).
    [[nodiscard]] double angle() const;
    void turnTo(double degrees);

    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override { return {kMaxSide, kMaxSide}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The grid, the head and the orbit's circle, painted once per size, pixel ratio and radius;
    // and the frame's image, into which the trail goes over a copy of the grid.
    struct Layers {
        QSize size;
        qreal ratio = 0;
        double orbitRadius = -1;
        QImage grid;
        QImage frame;
        Sprite source;
        Sprite grabbedSource;
    };

    [[nodiscard]] QRectF square() const;
    [[nodiscard]] double radiusM() const;
    void paintGrid(QPainter& p, const QRectF& box, double orbitRadius);
    Layers& layers();

    OrbitRadarCard& card_;
    std::optional<QPointF> start_;
    bool dragging_ = false;
    Layers layers_;
};
