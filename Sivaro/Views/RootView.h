#pragma once

#include "App/AppModel.h"
#include "Views/SectionPages.h"

#include <QWidget>

class DropHighlight;
class ForceUpdateOverlay;
class PlayerBar;
class QHBoxLayout;
class QVBoxLayout;
class Sidebar;
class ToastOverlay;
class UpdateBannerView;

// The whole content of the main window: sidebar, section content, optional queue panel and
// player bar (or the first-run screen), with the toast and the drop highlight above them. The
// window's identity is the interface language: a new language rebuilds everything inside with
// fresh view state. With an online service, the update banner sits above the section content
// and the forced-update overlay above everything. Files dropped on the window are opened
// through the model, except while an update is required.
class RootView : public QWidget {
    Q_OBJECT

public:
    static constexpr int kQueueWidth = 290;

    explicit RootView(sivaro::AppModel& model, QWidget* parent = nullptr);

    [[nodiscard]] bool dropTarget() const { return dropTarget_; }
    // The main layer: the first-run screen, or the main layout. Null only during a rebuild.
    [[nodiscard]] QWidget* mainLayer() const { return mainLayer_; }
    [[nodiscard]] Sidebar* sidebar() const { return sidebar_; }
    [[nodiscard]] PlayerBar* playerBar() const { return playerBar_; }
    [[nodiscard]] QWidget* content() const { return content_; }
    [[nodiscard]] QWidget* queuePanel() const { return queuePanel_; }
    [[nodiscard]] ToastOverlay* toast() const { return toast_; }
    [[nodiscard]] DropHighlight* dropHighlight() const { return dropHighlight_; }
    // None without an online service, the banner also on the first-run screen.
    [[nodiscard]] UpdateBannerView* updateBanner() const { return updateBanner_; }
    [[nodiscard]] ForceUpdateOverlay* updateOverlay() const { return updateOverlay_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void rebuild();
    [[nodiscard]] QWidget* buildMainLayout();
    void showContentSoon();
    void showContent();
    void showQueue();
    void showUpdateRequired();
    void setDropTarget(bool on);
    void raiseOverlays();

    sivaro::AppModel& model_;
    bool dropTarget_ = false;

    QWidget* mainLayer_ = nullptr;
    Sidebar* sidebar_ = nullptr;
    PlayerBar* playerBar_ = nullptr;
    QVBoxLayout* contentColumn_ = nullptr;
    QHBoxLayout* columns_ = nullptr;
    QWidget* content_ = nullptr;
    ShownContent shown_;
    QWidget* queueDivider_ = nullptr;
    QWidget* queuePanel_ = nullptr;
    UpdateBannerView* updateBanner_ = nullptr;
    ForceUpdateOverlay* updateOverlay_ = nullptr;

    ToastOverlay* toast_ = nullptr;
    DropHighlight* dropHighlight_ = nullptr;
};
