#pragma once

#include "Audio/PlayQueue.h"
#include "Data/AudioSettingsTarget.h"
#include "Data/Track.h"

#include <QList>

#include <functional>
#include <optional>

namespace sivaro {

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
    // False for endless streams.
    [[nodiscard]] virtual bool canSeek() const = 0;
    [[nodiscard]] virtual double volume() const = 0;
    virtual void setVolume(double volume) = 0;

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

    // Called after transport and current-entry changes.
    virtual void setOnStateChange(std::function<void()> callback) = 0;
    // Called once for every entry that could not be played.
    virtual void setOnFailed(std::function<void(const Track&)> callback) = 0;
    // Asked before every gated operation; true refuses it.
    virtual void setTransportBlocked(std::function<bool()> blocked) = 0;

    [[nodiscard]] virtual AudioSettingsTarget& renderer() = 0;

    [[nodiscard]] std::optional<QueueEntry> currentEntry() const { return queue().current(); }
    [[nodiscard]] std::optional<Track> current() const
    {
        const std::optional<QueueEntry> entry = currentEntry();
        return entry ? std::optional<Track>(entry->track) : std::nullopt;
    }

protected:
    PlaybackControl() = default;
};

}  // namespace sivaro
