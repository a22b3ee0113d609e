#pragma once

#include "App/AppModel.h"

#include <QWidget>

class AbSegment;

// The switch between the untouched and the spatial sound, bound to the sound settings.
class AbToggle : public QWidget {
    Q_OBJECT

public:
    explicit AbToggle(sivaro::AppModel& model, QWidget* parent = nullptr);

    [[nodiscard]] AbSegment* original() const { return original_; }
    [[nodiscard]] AbSegment* spatial() const { return spatial_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void choose(bool spatial);
    void showState();

    sivaro::AppModel& model_;
    AbSegment* original_ = nullptr;
    AbSegment* spatial_ = nullptr;
};
