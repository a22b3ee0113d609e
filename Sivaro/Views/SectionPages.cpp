/*
 * Builds the widgets that the main window places: the page for a section or the now-playing view,
 * the queue panel and the first-run screen. Each function creates a new widget under the given
 * parent, which then owns it, and sets an object name by which it can be found. Nothing is kept
 * here between calls, so state that has to outlive a page must live outside it.
 */
#include "Views/Settings/OnboardingView.h"
#include "Views/SectionPages.h"

#include "App/DefaultPlayer.h"

#include "Views/Components/MotionPreference.h"
#include "Views/Equalizer/EqualizerView.h"
#include "Views/Library/LibraryView.h"
#include "Views/Online/OnlineView.h"
#include "Views/Player/NowPlayingView.h"
#include "Views/Player/QueuePanel.h"
#include "Views/Settings/SettingsView.h"
#include "Views/Spatial/SpatialStudioView.h"

#include "Online/OnlineStore.h"

#include <QWidget>

using sivaro::AppSection;

namespace {
// The place of a screen that is not built yet: it takes the room it is given and draws nothing.
QWidget* placeholder(const char* name, QWidget* parent)
{
    auto* page = new QWidget(parent);
    page->setObjectName(QString::fromLatin1(name));
    page->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return page;
}

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// a section is added. The return after it covers values outside the enumeration.
const char* sectionName(AppSection section)
{
    switch (section) {
    case AppSection::library:
        return "library";
    case AppSection::online:
        return "online";
    case AppSection::spatial:
        return "spatial";
    case AppSection::equalizer:
        return "equalizer";
    case AppSection::settings:
        return "settings";
    }
    return "library";
}
} // namespace

QWidget* SectionPages::content(sivaro::AppModel& model, ShownContent shown, QWidget* parent)
{
    // Now playing wins over the section: {equalizer, true} gives the now-playing view, and the
    // section is not looked at.
    if (shown.nowPlaying) {
        auto* view = new NowPlayingView(model, MotionPreference::desktop(), {}, parent);
        view->setObjectName(QStringLiteral("nowPlaying"));
        return view;
    }
    QWidget* page = nullptr;
    // The online page needs a service. While model.online() is null the chain runs on to the last
    // branch, and an empty widget named "online" fills the column instead.
    if (shown.section == AppSection::library)
        page = new sivaro::LibraryView(model, parent);
    else if (shown.section == AppSection::spatial)
        page = new SpatialStudioView(model, MotionPreference::desktop(), SpatialMath::steadyClock(), parent);
    else if (shown.section == AppSection::equalizer)
        page = new EqualizerView(model, parent);
    else if (shown.section == AppSection::online && model.online())
        page = new sivaro::OnlineView(model, *model.online(), parent);
    else if (shown.section == AppSection::settings) {
        sivaro::SettingsView::Options options;
        // Asked each time the page is built: another program may have changed it meanwhile.
        options.isDefault = sivaro::DefaultPlayer::isDefault();
        page = new sivaro::SettingsView(model, std::move(options), parent);
    }
    else
        return placeholder(sectionName(shown.section), parent);
    page->setObjectName(QString::fromLatin1(sectionName(shown.section)));
    return page;
}

QWidget* SectionPages::queuePanel(sivaro::AppModel& model, QWidget* parent)
{
    auto* panel = new sivaro::QueuePanel(model, parent);
    panel->setObjectName(QStringLiteral("queue"));
    return panel;
}

QWidget* SectionPages::onboarding(sivaro::AppModel& model, QWidget* parent)
{
    auto* page = new OnboardingView(model, parent);
    page->setObjectName(QStringLiteral("onboarding"));
    return page;
}
