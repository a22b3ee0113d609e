#pragma once

#include "Data/Track.h"
#include "Views/Player/OrbitMotion.h"

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

class Artwork;

// The current cover on the orbit ring, with a source dot that goes round the ring while the
// spatial effect is heard. Whether it turns is the owner's decision; the ring repaints at most
// 60 times a second, only while turning and shown, and only where the dot was and now is.
class OrbitArtwork : public QWidget {
    Q_OBJECT
public:
    // Seconds on a monotonic clock.
    using Clock = std::function<double()>;

    static constexpr int kFrameMs = 16;

    explicit OrbitArtwork(Clock clock = {}, QWidget* parent = nullptr);

    void setTrack(const std::optional<sivaro::Track>& track);
    void setTurning(bool turning);
    [[nodiscard]] bool turning() const { return motion_.turning(); }
    [[nodiscard]] double angle() const { return motion_.angle(clock_()); }
    [[nodiscard]] bool ticking() const { return timer_.isActive(); }

    // The ring's radius and the dot's centre at an angle (degrees clockwise from the top).
    [[nodiscard]] static qreal ringRadius(QSizeF canvas);
    [[nodiscard]] static QPointF dotCentre(QSizeF canvas, double angle);
    // What a frame repaints: the dot and its glow where it was and where it is now.
    [[nodiscard]] static QRect frameBounds(QSizeF canvas, double from, double to);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void tick();
    void updateTimer();
    void placeArtwork();

    Clock clock_;
    OrbitMotion motion_;
    std::optional<sivaro::Track> track_;
    Artwork* artwork_ = nullptr;
    QImage shadow_;
    // The angle of the last frame drawn, whose dot the next frame erases.
    double painted_ = 0;
    QTimer timer_ {this};
    bool shown_ = false;
};
