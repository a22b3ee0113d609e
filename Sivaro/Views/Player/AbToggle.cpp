/*
 * Turns a click on either half into a settings change, and draws the choice from the settings
 * alone. The path runs one way: click, choose(), the model, settingsChanged, showState(). Neither
 * segment checks itself, so the pair cannot drift from the model.
 */
#include "Views/Player/AbToggle.h"

#include "Data/L10n.h"
#include "Views/Components/Theme.h"
#include "Views/Player/AbSegment.h"

#include <QHBoxLayout>
#include <QPainter>

AbToggle::AbToggle(sivaro::AppModel& model, QWidget* parent)
    : QWidget(parent)
    , model_(model)
{
    original_ = new AbSegment(sivaro::L("component_original"), this);
    spatial_ = new AbSegment(sivaro::L("component_spatial"), this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(3, 3, 3, 3);
    row->setSpacing(0);
    row->addWidget(original_);
    row->addWidget(spatial_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    // It listens to clicked, not toggled: setChecked() in showState() emits toggled, which would
    // lead back into choose().
    connect(original_, &AbSegment::clicked, this, [this] { choose(false); });
    connect(spatial_, &AbSegment::clicked, this, [this] { choose(true); });
    connect(&model_, &sivaro::AppModel::settingsChanged, this, &AbToggle::showState);
    // Without this first call both halves would stay unchecked until the settings change.
    showState();
}

void AbToggle::choose(bool spatial)
{
    // A whole new value, so the model compares it and applies or saves only a real change.
    sivaro::AudioSettings settings = model_.settings();
    // The copy keeps the other sound settings as they are.
    settings.spatialEnabled = spatial;
    model_.setSettings(settings);
}

void AbToggle::showState()
{
    const bool spatial = model_.settings().spatialEnabled;
    // Both halves are set from one value, so exactly one is checked.
    original_->setChecked(!spatial);
    spatial_->setChecked(spatial);
}

void AbToggle::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(Theme::capsule(rect()), SC::background());
    p.setPen(QPen(SC::withAlpha(SC::border(), 0.7), 1));
    p.drawPath(Theme::capsule(Theme::strokeInside(rect(), 1)));
}
