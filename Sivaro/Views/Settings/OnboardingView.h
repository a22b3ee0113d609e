#pragma once

#include <QWidget>

namespace sivaro {
class AppModel;
}

// The first-run screen: what the player is, what it promises, and the two ways on (choose the
// music folders, or not now). It keeps no state; ending it is the model's onboardingDone.
class OnboardingView : public QWidget {
    Q_OBJECT
public:
    explicit OnboardingView(sivaro::AppModel& model, QWidget* parent = nullptr);

private:
    sivaro::AppModel& model_;
};
