/*
 * Lays out the track, the transport with its seek row, and a cluster of controls, then connects
 * the queue button and the volume slider. Both work as a loop: the user's action is written to the
 * model or the player, and the change signal from there updates the control, so changes made
 * elsewhere show up too. The constructor also reads both states once, because the signals tell
 * only of later changes.
 */
#include "Views/Player/PlayerBar.h"

#include "Audio/PlaybackControl.h"
#include "Data/L10n.h"
#include "Views/Components/IconButton.h"
#include "Views/Components/SSlider.h"
#include "Views/Components/SymbolView.h"
#include "Views/Components/Theme.h"
#include "Views/Player/AbToggle.h"
#include "Views/Player/SeekRow.h"
#include "Views/Player/TrackButton.h"
#include "Views/Player/TransportButtons.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

using sivaro::L;

namespace {
constexpr int kPadding = 18;
constexpr int kCentreMin = 260;
constexpr int kCentreMax = 560;
constexpr int kVolumeWidth = 84;
constexpr int kCentreFirst = 1000;
} // namespace

// The model is kept by reference and used by the connections below, so it must outlive the bar.
PlayerBar::PlayerBar(sivaro::AppModel& model, QWidget* parent)
    : QWidget(parent)
    , model_(model)
{
    setFixedHeight(kHeight);
    auto* bar = new QHBoxLayout(this);
    bar->setContentsMargins(kPadding, 0, kPadding, 0);
    bar->setSpacing(kPadding);

    track_ = new TrackButton(model_, this);
    bar->addWidget(track_, 0, Qt::AlignVCenter);

    // The centre column grows first, up to its maximum; then the room on either side grows
    // equally, so the column stays centred between the track and the right cluster.
    auto* middle = new QWidget(this);
    auto* around = new QHBoxLayout(middle);
    around->setContentsMargins(0, 0, 0, 0);
    around->setSpacing(0);
    auto* centre = new QWidget(middle);
    centre->setMinimumWidth(kCentreMin);
    centre->setMaximumWidth(kCentreMax);
    centre->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    around->addStretch(1);
    // With 800 pixels for the middle, the column stops at its maximum of 560 and each side gets
    // 120.
    around->addWidget(centre, kCentreFirst);
    around->addStretch(1);
    auto* column = new QVBoxLayout(centre);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    transport_ = new TransportButtons(model_, centre);
    column->addWidget(transport_, 0, Qt::AlignHCenter);
    seek_ = new SeekRow(model_, centre);
    column->addWidget(seek_);
    // This is the only item with a stretch factor, so the bar's spare width goes to the middle.
    bar->addWidget(middle, 1);

    auto* cluster = new QHBoxLayout;
    cluster->setSpacing(6);
    abToggle_ = new AbToggle(model_, this);
    cluster->addWidget(abToggle_);
    queueButton_ = new IconButton(QStringLiteral("list.bullet"), L("player_open_queue"), 15, false, this);
    cluster->addWidget(queueButton_);
    speaker_ = new SymbolView(QStringLiteral("speaker.wave.2.fill"), 11, SC::textMuted(), this);
    cluster->addWidget(speaker_);
    volume_ = new SSlider(0, 1, std::nullopt, std::nullopt, L("mac_volume"), this);
    volume_->setFixedWidth(kVolumeWidth);
    cluster->addWidget(volume_);
    bar->addLayout(cluster);

    // The click changes only the model; the button's active look follows through showQueueChanged.
    connect(queueButton_, &IconButton::clicked, this, [this] { model_.setShowQueue(!model_.showQueue()); });
    connect(&model_, &sivaro::AppModel::showQueueChanged, this,
        [this] { queueButton_->setActive(model_.showQueue()); });
    queueButton_->setActive(model_.showQueue());
    connect(volume_, &SSlider::valueEdited, this, [this](double volume) { model_.player().setVolume(volume); });
    connect(&model_.player().changes(), &sivaro::PlaybackNotifier::volumeChanged, this, &PlayerBar::showVolume);
    showVolume();
}

QString PlayerBar::speakerSymbol() const
{
    // Only a volume of exactly zero shows the slash; 0.01 still shows the waves.
    return model_.player().volume() == 0 ? QStringLiteral("speaker.slash.fill") : QStringLiteral("speaker.wave.2.fill");
}

void PlayerBar::showVolume()
{
    speaker_->setSymbol(speakerSymbol());
    // During a drag the slider leads, and writing the player's volume back could pull the handle
    // from under the pointer. The symbol above is updated even then, so dragging to zero shows the
    // slash at once.
    if (!volume_->dragging())
        volume_->setValue(model_.player().volume());
}

void PlayerBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), SC::surface());
    // Drawn after the background, which would otherwise cover this one-pixel line.
    p.fillRect(QRectF(0, 0, width(), 1), SC::withAlpha(SC::border(), 0.6));
}
