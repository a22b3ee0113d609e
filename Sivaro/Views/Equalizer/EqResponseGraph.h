#pragma once

#include <QList>
#include <QPointF>
#include <QWidget>

#include <array>
#include <optional>

// The five band gains drawn as points on a dB scale and joined by a smooth curve. It is a picture
// of the settings, not a computed filter response. A drag edits the band under its start, however
// far it wanders sideways; the gains are the owner's and the picks arrive through bandEdited.
class EqResponseGraph : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 170;
    static constexpr int kBands = 5;
    // Free space above +12 dB and below -12 dB.
    static constexpr double kInset = 12;

    explicit EqResponseGraph(QWidget* parent = nullptr);

    void setBands(const std::array<double, kBands>& bands);
    [[nodiscard]] const std::array<double, kBands>& bands() const { return bands_; }
    [[nodiscard]] std::optional<int> activeIndex() const { return activeIndex_; }

    // Band i's point for a graph of the given size.
    [[nodiscard]] static QPointF bandPoint(int band, double gainDb, QSizeF size);
    [[nodiscard]] QPointF bandPoint(int band) const;

signals:
    void bandEdited(int band, double db);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void pickAt(QPointF position);

    std::array<double, kBands> bands_ {};
    std::optional<int> activeIndex_;
    QPointF start_;
};
