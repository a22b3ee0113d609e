#include "Views/Online/OnlineTabPages.h"

#include "Views/Online/RadioView.h"
#include "Views/Online/ServerView.h"
#include "Views/Online/SivaroMusicView.h"

namespace sivaro {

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

QWidget* OnlineTabPages::music(AppModel& model, OnlineService& online, QWidget* parent)
{
    return new SivaroMusicView(model, online, parent);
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
