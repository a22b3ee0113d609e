#pragma once

#include <QWidget>

class QLabel;

// One band's vertical gain slider: its value text, a 140-high track with the thumb at the gain
// (+12 dB at the top), and the band's name. The gain is the owner's: setValue only shows it, and
// the user's picks arrive through valueEdited.
class EqVerticalSlider : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTrackHeight = 140;
    // Free space above +12 dB and below -12 dB.
    static constexpr double kInset = 14;
    static constexpr double kKeyStep = 0.5;

    explicit EqVerticalSlider(const QString& label, QWidget* parent = nullptr);

    void setValue(double db);
    [[nodiscard]] double value() const { return value_; }
    [[nodiscard]] QString label() const { return label_; }
    [[nodiscard]] bool dragging() const { return dragging_; }
    // The painted track area, in this widget's coordinates.
    [[nodiscard]] QRect trackArea() const;
    [[nodiscard]] QPointF thumbCentre() const;

    void increment();
    void decrement();

signals:
    void valueEdited(double db);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    class Track;
    void pickAt(double trackY);

    QString label_;
    double value_ = 0;
    bool dragging_ = false;
    QLabel* valueText_;
    Track* track_;
};
