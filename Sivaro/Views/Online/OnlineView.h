#pragma once

#include <QSet>
#include <QWidget>

#include <array>
#include <functional>

class QButtonGroup;
class QLabel;
class QStackedWidget;

namespace sivaro {

class AppModel;
class OnlineService;
class OnlineTabButton;

// The online section: a title and a strip of three tabs over the page of the selected tab.
// A page is built the first time its tab is selected and then kept, hidden while another tab
// shows, so its loads, search and navigation survive tab switches. The screen itself asks the
// service for nothing; each page does its own loading.
class OnlineView : public QWidget {
    Q_OBJECT

public:
    enum class Tab { music, radio, server };
    static constexpr std::array<Tab, 3> kAllTabs {Tab::music, Tab::radio, Tab::server};

    // Builds the page of a tab as a child of parent.
    using PageFactory = std::function<QWidget*(Tab, AppModel&, OnlineService&, QWidget* parent)>;

    static QString title(Tab tab);
    static QString icon(Tab tab);

    OnlineView(AppModel& model, OnlineService& online, QWidget* parent = nullptr);
    OnlineView(AppModel& model, OnlineService& online, PageFactory pages, QWidget* parent = nullptr);

    [[nodiscard]] Tab tab() const { return tab_; }
    // Shows the tab's page, building it on the first visit.
    void setTab(Tab tab);
    [[nodiscard]] bool visited(Tab tab) const { return visited_.contains(tab); }
    // The tab's page; null until the tab was first selected.
    [[nodiscard]] QWidget* page(Tab tab) const;
    [[nodiscard]] OnlineTabButton* tabButton(Tab tab) const;
    [[nodiscard]] QLabel* titleLabel() const { return title_; }
    [[nodiscard]] QStackedWidget* pageStack() const { return stack_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildHeader();
    void visit(Tab tab);

    AppModel& model_;
    OnlineService& online_;
    PageFactory makePage_;
    Tab tab_ = Tab::music;
    QSet<Tab> visited_;

    QLabel* title_ = nullptr;
    QButtonGroup* buttons_ = nullptr;
    std::array<OnlineTabButton*, kAllTabs.size()> tabButtons_ {};
    std::array<QWidget*, kAllTabs.size()> pages_ {};
    QStackedWidget* stack_ = nullptr;
};

}  // namespace sivaro
