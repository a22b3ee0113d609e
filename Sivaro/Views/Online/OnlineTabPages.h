#pragma once

#include "Views/Online/OnlineView.h"

class QWidget;

namespace sivaro {

// The pages of the online screen's tabs, one builder per tab. Each page gets the same service
// object and talks to it on its own.
namespace OnlineTabPages {
QWidget* page(OnlineView::Tab tab, AppModel& model, OnlineService& online, QWidget* parent);

QWidget* music(AppModel& model, OnlineService& online, QWidget* parent);
QWidget* radio(AppModel& model, OnlineService& online, QWidget* parent);
QWidget* server(AppModel& model, OnlineService& online, QWidget* parent);
}  // namespace OnlineTabPages

}  // namespace sivaro
