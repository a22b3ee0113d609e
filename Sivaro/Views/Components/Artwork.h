#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

#include <array>
#include <optional>
#include <utility>

class QPainter;

// A square cover: the thumbnail stored for the artwork key, filling the square, or a gradient
// placeholder with a note, chosen from the seed so that one album always looks the same.
class Artwork : public QWidget {
    Q_OBJECT
public:
    using Palette = std::pair<QColor, QColor>;

    Artwork(std::optional<QString> key, const QString& seed, qreal size, qreal radius, QWidget* parent = nullptr);

    void setArtwork(std::optional<QString> key, const QString& seed);

    [[nodiscard]] static const std::array<Palette, 4>& palettes();
    // The sum of the seed's Unicode scalar values, modulo the number of palettes.
    [[nodiscard]] static int paletteIndex(const QString& seed);

    // What stands in for a missing image: a symbol in white at an opacity over the seed's gradient.
    struct Placeholder {
        QString symbol;
        qreal opacity = 0.35;
    };

    // Paints a cover into box (square), for views that draw covers themselves, such as list rows.
    static void paint(QPainter& painter, const QRectF& box, const QImage& image, const QString& seed, qreal radius);
    // The same with another placeholder; online covers have their own symbols.
    static void paint(QPainter& painter, const QRectF& box, const QImage& image, const QString& seed, qreal radius,
        const Placeholder& placeholder);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QString> key_;
    QString seed_;
    qreal size_;
    qreal radius_;
};
