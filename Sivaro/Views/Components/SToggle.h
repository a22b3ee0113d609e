#pragma once

#include <QAbstractButton>

// A switch-style toggle tinted with the accent colour, with an optional visible label before it.
// Its state is the owner's: a click or Space only emits toggleRequested(wanted), and the owner
// calls setOn once the model has changed.
class SToggle : public QAbstractButton {
    Q_OBJECT
public:
    enum class Size { normal, small };

    explicit SToggle(const QString& accessibleName, Size size = Size::normal, QWidget* parent = nullptr);

    void setOn(bool on);
    [[nodiscard]] bool isOn() const { return isChecked(); }
    // The text shown before the switch; empty hides it.
    void setLabel(const QString& label);

    // The switch's own track, right-aligned in the widget.
    [[nodiscard]] QRectF trackRect() const;
    [[nodiscard]] QRectF knobRect() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void toggleRequested(bool wanted);

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override { }
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    [[nodiscard]] QSizeF trackSize() const;

    Size size_;
    bool focusRing_ = false;
};
