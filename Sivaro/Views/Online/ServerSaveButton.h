#pragma once

#include <QPushButton>

class ActivitySpinner;


namespace sivaro {

// The add-server form's Save: an accent capsule while the form can be sent, a muted one
// otherwise, and a spinner with "connecting" while a request runs. A push button, so that the
// dialog can make it its default (Return).
class ServerSaveButton : public QPushButton {
    Q_OBJECT
public:
    explicit ServerSaveButton(QWidget* parent = nullptr);

    void setBusy(bool busy);
    [[nodiscard]] bool busy() const { return busy_; }
    // The capsule's fill now.
    [[nodiscard]] QColor fill() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    [[nodiscard]] qreal labelWidth() const;
    void placeSpinner();

    ActivitySpinner* spinner_;
    bool busy_ = false;
};

}  // namespace sivaro
