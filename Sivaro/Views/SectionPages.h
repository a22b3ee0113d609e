#pragma once

#include "App/AppModel.h"

class QWidget;

// What the content column shows: the now-playing view over any section, else the section.
struct ShownContent {
    sivaro::AppSection section = sivaro::AppSection::library;
    bool nowPlaying = false;

    static ShownContent of(const sivaro::AppModel& model) { return {model.section(), model.showNowPlaying()}; }
    friend bool operator==(const ShownContent&, const ShownContent&) = default;
};

// The views the main window places, each built afresh whenever it is shown. A screen joins the
// window by building its widget here.
namespace SectionPages {
QWidget* content(sivaro::AppModel& model, ShownContent shown, QWidget* parent);
QWidget* queuePanel(sivaro::AppModel& model, QWidget* parent);
// Shown instead of the whole main layout until the first run is done.
QWidget* onboarding(sivaro::AppModel& model, QWidget* parent);
} // namespace SectionPages
