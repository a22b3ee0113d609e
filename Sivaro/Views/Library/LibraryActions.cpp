/*
 * Turns what the user does on a library row into calls on the player and the app model. The object
 * holds nothing but a reference to the model, so copies are cheap and act alike, but the model
 * must outlive them all.
 */
#include "Views/Library/LibraryActions.h"

#include "App/AppModel.h"
#include "Data/L10n.h"
#include "Data/LibraryStore.h"
#include "Views/Library/FileReveal.h"

#include <QMenu>

namespace sivaro {

TrackRowState LibraryActions::state(const Track& track, bool hovered) const
{
    const PlaybackControl& player = model_.player();
    const std::optional<QueueEntry> current = player.currentEntry();
    // The playing flag is the player's own and is set the same for every row, so it says something
    // about this row only together with current.
    return {current && current->track.path == track.path, player.isPlaying(), hovered};
}

void LibraryActions::artworkClicked(const Track& track) const
{
    if (state(track, false).current)
        model_.player().togglePlayPause();
    else
        play(track);
}

void LibraryActions::play(const Track& track) const
{
    model_.playFromLibrary(track);
}

void LibraryActions::playNext(const Track& track) const
{
    model_.playNext(track);
}

void LibraryActions::addToQueue(const Track& track) const
{
    model_.player().addToQueue({track});
    model_.showToast(L("toast_added_queue"));
}

void LibraryActions::play(const Album& album) const
{
    model_.player().play(model_.library().tracks(album), 0);
}

void LibraryActions::play(const Artist& artist) const
{
    model_.player().play(model_.library().tracks(artist), 0);
}

void LibraryActions::showMenu(const Track& track, QPoint globalPosition, QWidget* parent) const
{
    auto* menu = new QMenu(parent);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // popup() returns at once, so an entry may be chosen after this object is gone. The entries
    // therefore hold copies of the actions and the track, and the menu deletes itself on closing.
    const LibraryActions actions = *this;
    menu->addAction(L("component_play"), menu, [actions, track] { actions.play(track); });
    menu->addAction(L("component_play_next"), menu, [actions, track] { actions.playNext(track); });
    menu->addAction(L("component_add_to_queue"), menu, [actions, track] { actions.addToQueue(track); });
    menu->addSeparator();
    menu->addAction(L("mac_show_in_finder"), menu, [track, links = model_.links()] { FileReveal::show(track.url(), links); });
    menu->popup(globalPosition);
}

}  // namespace sivaro
