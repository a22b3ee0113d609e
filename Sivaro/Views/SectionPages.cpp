#include "Views/SectionPages.h"

#include "Views/Components/MotionPreference.h"
#include "Views/Player/NowPlayingView.h"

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
    if (shown.nowPlaying) {
        auto* view = new NowPlayingView(model, MotionPreference::desktop(), {}, parent);
        view->setObjectName(QStringLiteral("nowPlaying"));
        return view;
    }
    return placeholder(sectionName(shown.section), parent);
}

QWidget* SectionPages::queuePanel(sivaro::AppModel&, QWidget* parent) { return placeholder("queue", parent); }

QWidget* SectionPages::onboarding(sivaro::AppModel&, QWidget* parent) { return placeholder("onboarding", parent); }
