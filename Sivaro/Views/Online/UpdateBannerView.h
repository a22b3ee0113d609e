#pragma once

#include <QWidget>

class ClampedText;
class QVBoxLayout;

namespace sivaro {
class AppModel;
class OnlineService;
}

// The slim notice above the page content while an optional update is available and the user
// has not dismissed it for that build. Hidden, it takes no space.
class UpdateBannerView : public QWidget {
    Q_OBJECT

public:
    static constexpr int kMessageLines = 2;

    UpdateBannerView(sivaro::AppModel& model, sivaro::OnlineService& online, QWidget* parent = nullptr);

    // Whether the update state and the dismissed build call for the banner.
    [[nodiscard]] static bool wanted(const sivaro::OnlineService& online, const sivaro::AppModel& model);
    // The message line; none while the message is blank.
    [[nodiscard]] ClampedText* message() const { return message_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void follow();

    sivaro::AppModel& model_;
    sivaro::OnlineService& online_;
    QVBoxLayout* texts_;
    ClampedText* message_ = nullptr;
};
