#pragma once

#include "Data/Album.h"
#include "Data/Artist.h"
#include "Data/Track.h"
#include "Views/Library/TrackRowPainter.h"

#include <QPoint>

class QWidget;

namespace sivaro {

class AppModel;

// What the library's rows do when clicked or chosen from their menu.
class LibraryActions {
public:
    explicit LibraryActions(AppModel& model)
        : model_(model)
    {
    }

    // The row's marking: current when the player holds a track of the same path.
    [[nodiscard]] TrackRowState state(const Track& track, bool hovered) const;

    // The current row toggles; any other plays the library from it.
    void artworkClicked(const Track& track) const;
    void play(const Track& track) const;
    void playNext(const Track& track) const;
    void addToQueue(const Track& track) const;
    // The album's or artist's own tracks, from the first.
    void play(const Album& album) const;
    void play(const Artist& artist) const;
    // The row menu: play, play next, add to queue, show in the file manager.
    void showMenu(const Track& track, QPoint globalPosition, QWidget* parent) const;

private:
    AppModel& model_;
};

}  // namespace sivaro
