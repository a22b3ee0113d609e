#pragma once

#include "Audio/PlayQueue.h"
#include "Audio/PlaybackNotifier.h"
#include "Data/AudioSettingsTarget.h"
#include "Data/Track.h"

#include <QList>

#include <functional>
#include <optional>

namespace sivaro {

class SVRenderer;

// What the application model and the Now Playing centre use of the player: its transport, its
// queue and position, the callbacks it reports through, and the renderer the sound settings go
// to. Main thread only. The player is reached only through this, so the application and its
// tests can run on any player that offers these operations with the player's meaning.
class PlaybackControl {
public:
    virtual ~PlaybackControl() = default;
    PlaybackControl(const PlaybackControl&) = delete;
    PlaybackControl& operator=(const PlaybackControl&) = delete;

    [[nodiscard]] virtual const PlayQueue& queue() const = 0;
    [[nodiscard]] virtual bool isPlaying() const = 0;
    [[nodiscard]] virtual qint64 positionMs() const = 0;
    // The current entry's length; 0 without one or for an endless stream.
    [[nodiscard]] virtual qint64 durationMs() const
    {
        const std::optional<Track> track = current();
        return track ? track->durationMs : 0;
    }
    [[nodiscard]] virtual bool headphones() const { return false; }
    // False for endless streams.
    [[nodiscard]] virtual bool canSeek() const = 0;
    [[nodiscard]] virtual double volume() const = 0;
    virtual void setVolume(double volume) = 0;
    // The queue panel's edits; the current entry is never removed or moved by them.
    virtual void jump(const QUuid& id) = 0;
    virtual void remove(const QUuid& id) = 0;
    // Offsets and destination count in the up-next entries, as a list view's move gives them.
    virtual void moveUpNext(const QList<qsizetype>& offsets, qsizetype destination) = 0;
    virtual void clearUpNext() = 0;

    // The operations that start or move playback ask the transport gate first.
    virtual void play(const QList<Track>& tracks, qsizetype start) = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void togglePlayPause() = 0;
    virtual void next() = 0;
    virtual void previous() = 0;
    virtual void seek(qint64 ms) = 0;
    virtual void playNext(const QList<Track>& tracks) = 0;
    virtual void addToQueue(const QList<Track>& tracks) = 0;
    virtual void cycleRepeat() = 0;
    virtual void toggleShuffle() = 0;

    // Called after transport and current-entry changes.
    virtual void setOnStateChange(std::function<void()> callback) = 0;
    // Called once for every entry that could not be played.
    virtual void setOnFailed(std::function<void(const Track&)> callback) = 0;
    // Asked before every gated operation; true refuses it.
    virtual void setTransportBlocked(std::function<bool()> blocked) = 0;

    [[nodiscard]] virtual AudioSettingsTarget& renderer() = 0;
    // The renderer whose output tap shows what is heard; none for a player without one.
    [[nodiscard]] virtual const SVRenderer* outputTap() const { return nullptr; }

    // Views connect here; every implementation emits after the matching change.
    [[nodiscard]] PlaybackNotifier& changes() const { return changes_; }

    [[nodiscard]] std::optional<QueueEntry> currentEntry() const { return queue().current(); }
    [[nodiscard]] std::optional<Track> current() const
    {
        const std::optional<QueueEntry> entry = currentEntry();
        return entry ? std::optional<Track>(entry->track) : std::nullopt;
    }

protected:
    PlaybackControl() = default;

private:
    mutable PlaybackNotifier changes_;
};

}  // namespace sivaro
