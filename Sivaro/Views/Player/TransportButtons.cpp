/*
 * Lays out five buttons and ties their clicks to the player or the model. The look runs the other
 * way: the player's queue and playing signals call showState, which reads the whole state afresh
 * and sets the buttons from it. Click handlers set no button state themselves, so a change made
 * elsewhere in the program shows up in the same way.
 */
#include "Views/Player/TransportButtons.h"

#include "Audio/PlaybackControl.h"
#include "Data/L10n.h"
#include "Views/Components/IconButton.h"
#include "Views/Player/PlayPauseButton.h"

#include <QHBoxLayout>

using sivaro::L;

TransportButtons::TransportButtons(sivaro::AppModel& model, QWidget* parent)
    : QWidget(parent)
    , model_(model)
{
    sivaro::PlaybackControl& player = model_.player();
    // Created without a label, because its text depends on the shuffle state; showState at the end
    // of the constructor supplies it.
    shuffle_ = new IconButton(QStringLiteral("shuffle"), {}, 13, false, this);
    previous_ = new IconButton(QStringLiteral("backward.end.fill"), L("player_previous_track"), 15, false, this);
    playPause_ = new PlayPauseButton(this);
    next_ = new IconButton(QStringLiteral("forward.end.fill"), L("player_next_track"), 15, false, this);
    repeat_ = new IconButton(QStringLiteral("repeat"), L("player_cycle_repeat_mode"), 13, false, this);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // The casts give the list a single element type, which its deduction needs with two button
    // classes in it.
    for (QWidget* control : {static_cast<QWidget*>(shuffle_), static_cast<QWidget*>(previous_),
             static_cast<QWidget*>(playPause_), static_cast<QWidget*>(next_), static_cast<QWidget*>(repeat_)})
        row->addWidget(control, 0, Qt::AlignVCenter);

    connect(shuffle_, &IconButton::clicked, this, &TransportButtons::toggleShuffle);
    connect(previous_, &IconButton::clicked, this, [&player] { player.previous(); });
    connect(playPause_, &PlayPauseButton::clicked, this, [&player] { player.togglePlayPause(); });
    connect(next_, &IconButton::clicked, this, [&player] { player.next(); });
    connect(repeat_, &IconButton::clicked, this, [this] { model_.cycleRepeat(); });

    connect(&player.changes(), &sivaro::PlaybackNotifier::queueChanged, this, &TransportButtons::showState);
    connect(&player.changes(), &sivaro::PlaybackNotifier::isPlayingChanged, this, &TransportButtons::showState);
    // Signals report later changes alone, so the starting state is read here.
    showState();
}

void TransportButtons::toggleShuffle()
{
    model_.player().toggleShuffle();
    // Named after the state the queue is in now.
    model_.showToast(model_.player().queue().shuffle() ? L("toast_shuffle_on") : L("toast_shuffle_off"));
}

void TransportButtons::showState()
{
    const sivaro::PlaybackControl& player = model_.player();
    const bool shuffling = player.queue().shuffle();
    shuffle_->setActive(shuffling);
    // The label names what a click will do, the opposite of the present state.
    shuffle_->setLabel(shuffling ? L("player_disable_shuffle") : L("player_enable_shuffle"));

    const bool playing = player.isPlaying();
    playPause_->setPlaying(playing, playing ? L("player_pause") : L("player_play"));
    // Without a current entry the button is disabled, whatever the playing state.
    playPause_->setEnabled(player.current().has_value());

    const sivaro::RepeatMode mode = player.queue().repeatMode();
    // Off and the modes other than one share a symbol; the active look set next tells them apart.
    repeat_->setSymbol(mode == sivaro::RepeatMode::one ? QStringLiteral("repeat.1") : QStringLiteral("repeat"));
    repeat_->setActive(mode != sivaro::RepeatMode::off);
}
