#pragma once

#include "Audio/AudioOutputRoute.h"
#include "Audio/PlaybackControl.h"
#include "Audio/Player.h"

#include <memory>

namespace sivaro {

class AudioOutput;

// The framework's player as the application drives it, together with the output route it
// plays on, which must outlive it. Main thread only.
class PlayerPlayback final : public PlaybackControl {
public:
    PlayerPlayback(std::unique_ptr<AudioOutputRoute> route, std::unique_ptr<AudioOutput> output,
        Player::Options options = {});
    ~PlayerPlayback() override;

    // The player itself, for views that observe its changes.
    [[nodiscard]] Player& player() { return *player_; }

    [[nodiscard]] const PlayQueue& queue() const override { return player_->queue(); }
    [[nodiscard]] bool isPlaying() const override { return player_->isPlaying(); }
    [[nodiscard]] qint64 positionMs() const override { return player_->positionMs(); }
    [[nodiscard]] qint64 durationMs() const override { return player_->durationMs(); }
    [[nodiscard]] bool headphones() const override { return player_->headphones(); }
    [[nodiscard]] bool canSeek() const override { return player_->canSeek(); }
    [[nodiscard]] double volume() const override { return player_->volume(); }
    void setVolume(double volume) override { player_->setVolume(volume); }
    void jump(const QUuid& id) override { player_->jump(id); }
    void remove(const QUuid& id) override { player_->remove(id); }
    void moveUpNext(const QList<qsizetype>& offsets, qsizetype destination) override
    {
        player_->moveUpNext(offsets, destination);
    }
    void clearUpNext() override { player_->clearUpNext(); }

    void play(const QList<Track>& tracks, qsizetype start) override { player_->play(tracks, start); }
    void pause() override { player_->pause(); }
    void resume() override { player_->resume(); }
    void togglePlayPause() override { player_->togglePlayPause(); }
    void next() override { player_->next(); }
    void previous() override { player_->previous(); }
    void seek(qint64 ms) override { player_->seek(ms); }
    void playNext(const QList<Track>& tracks) override { player_->playNext(tracks); }
    void addToQueue(const QList<Track>& tracks) override { player_->addToQueue(tracks); }
    void cycleRepeat() override { player_->cycleRepeat(); }
    void toggleShuffle() override { player_->toggleShuffle(); }

    void setOnStateChange(std::function<void()> callback) override;
    void setOnFailed(std::function<void(const Track&)> callback) override;
    void setTransportBlocked(std::function<bool()> blocked) override;

    [[nodiscard]] AudioSettingsTarget& renderer() override { return player_->renderer(); }
    [[nodiscard]] const SVRenderer* outputTap() const override { return &player_->renderer(); }

private:
    std::unique_ptr<AudioOutputRoute> route_;
    std::unique_ptr<Player> player_;
};

}  // namespace sivaro
