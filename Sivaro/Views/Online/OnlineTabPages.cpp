#include "Views/Online/OnlineTabPages.h"

#include "Views/Online/RadioView.h"
#include "Views/Online/ServerView.h"

#include <QWidget>

namespace sivaro {

namespace {
// The place of a tab page that is not built yet: it takes the room it is given and draws nothing.
QWidget* emptyPage(const char* name, QWidget* parent)
{
    auto* page = new QWidget(parent);
    page->setObjectName(QString::fromLatin1(name));
    page->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return page;
}
}  // namespace

QWidget* OnlineTabPages::page(OnlineView::Tab tab, AppModel& model, OnlineService& online, QWidget* parent)
{
    switch (tab) {
    case OnlineView::Tab::music:
        return music(model, online, parent);
    case OnlineView::Tab::radio:
        return radio(model, online, parent);
    case OnlineView::Tab::server:
        return server(model, online, parent);
    }
    return nullptr;
}

QWidget* OnlineTabPages::music(AppModel&, OnlineService&, QWidget* parent)
{
    return emptyPage("music", parent);
}

QWidget* OnlineTabPages::radio(AppModel& model, OnlineService& online, QWidget* parent)
{
    return new RadioView(model, online, parent);
}

QWidget* OnlineTabPages::server(AppModel& model, OnlineService& online, QWidget* parent)
{
    return new ServerView(model, online, parent);
}

}  // namespace sivaro
