#pragma once

#include <QWidget>

#include <optional>

// A slim slider over a range of doubles: a track, a gradient fill from the origin (or the lower
// bound) to the thumb, and a round thumb. The value is the owner's: setValue only shows it, and
// the user's changes arrive through valueEdited. Drags start at the first press and report
// editingChanged(true) once and editingChanged(false) when they end; keyboard and accessibility
// steps report editingChanged(false) after each change.
class SSlider : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kHeight = 22;
    static constexpr qreal kInset = 8;

    SSlider(double lower, double upper, std::optional<double> step = {}, std::optional<double> origin = {},
        const QString& accessibilityText = {}, QWidget* parent = nullptr);

    [[nodiscard]] double value() const { return value_; }
    void setValue(double value);
    void setRange(double lower, double upper);
    [[nodiscard]] double lower() const { return lower_; }
    [[nodiscard]] double upper() const { return upper_; }
    [[nodiscard]] bool dragging() const { return dragging_; }
    [[nodiscard]] QString accessibilityText() const { return accessibilityText_; }

    // One keyboard or accessibility step up or down: step when there is one, else a twentieth of
    // the range.
    void increment();
    void decrement();

    // Geometry for a slider of the given width, as pure functions.
    [[nodiscard]] static double usableWidth(double width);
    [[nodiscard]] static double position(double value, double lower, double upper, double width);
    [[nodiscard]] static double valueAt(double x, double lower, double upper, double width, std::optional<double> step);
    // The nearest multiple of step (counted from 0, halves away from zero).
    [[nodiscard]] static double snap(double value, double step);

    [[nodiscard]] QRectF fillRect() const;
    [[nodiscard]] QRectF thumbRect() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

signals:
    void valueEdited(double value);
    void editingChanged(bool editing);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void dragTo(qreal x);
    void adjust(int direction);
    void write(double value);

    double lower_;
    double upper_;
    std::optional<double> step_;
    std::optional<double> origin_;
    QString accessibilityText_;
    double value_;
    bool dragging_ = false;
};
