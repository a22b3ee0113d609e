#pragma once

#include "App/AppModel.h"

#include <QAbstractButton>

// The current track's cover, title and artist; a click opens or closes the now-playing view.
class TrackButton : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int kMaxWidth = 260;

    explicit TrackButton(sivaro::AppModel& model, QWidget* parent = nullptr);

    [[nodiscard]] QString title() const;
    [[nodiscard]] QString subtitle() const;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    sivaro::AppModel& model_;
};
