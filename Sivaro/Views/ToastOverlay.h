#pragma once

#include "App/AppModel.h"

#include <QPropertyAnimation>
#include <QWidget>

// The model's toast as a capsule at the bottom centre of the window. It fades in and out and
// never takes a click: the views beneath keep working while it shows.
class ToastOverlay : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qreal opacity READ opacity WRITE setOpacity)

public:
    static constexpr int kLift = 104;
    static constexpr int kFadeMs = 180;

    explicit ToastOverlay(sivaro::AppModel& model, QWidget* parent = nullptr);

    // Places the capsule in a window of the given size.
    void place(const QSize& window);
    [[nodiscard]] QString text() const { return text_; }
    [[nodiscard]] qreal opacity() const { return opacity_; }
    void setOpacity(qreal opacity);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void follow();
    void fadeTo(qreal opacity);
    [[nodiscard]] QString shownText() const;

    sivaro::AppModel& model_;
    // Kept while the capsule fades out, so it leaves with the text it had.
    QString text_;
    qreal opacity_ = 0;
    int maxWidth_ = 0;
    QPropertyAnimation fade_;
    // A new text while one is shown: the capsule grows or shrinks to it rather than jumping.
    QPropertyAnimation reshape_;
};
