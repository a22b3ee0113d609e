#pragma once

#include <QWidget>

class PlainLabel;
class QAbstractButton;
class UpdateCheck;

namespace sivaro {
class AppModel;
class OnlineService;
}

// The screen over the whole main window while an update is required: it says so, leads to the
// download and can check again. While shown it holds the focus and takes every mouse and key
// event, so nothing beneath it reacts.
class ForceUpdateOverlay : public QWidget {
    Q_OBJECT

public:
    static constexpr int kMessageWidth = 460;

    ForceUpdateOverlay(sivaro::AppModel& model, sivaro::OnlineService& online, QWidget* parent = nullptr);

    [[nodiscard]] bool checking() const;
    // The message as shown: the update's, trimmed, else the default text.
    [[nodiscard]] static QString messageOf(const sivaro::OnlineService& online);
    [[nodiscard]] QAbstractButton* tryAgain() const { return tryAgain_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void follow();

    sivaro::AppModel& model_;
    sivaro::OnlineService& online_;
    UpdateCheck* check_;
    PlainLabel* message_;
    QAbstractButton* tryAgain_;
};
