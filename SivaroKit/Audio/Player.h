#pragma once

#include "Audio/Decoder.h"
#include "Audio/PlayQueue.h"
#include "Audio/PlayerClock.h"
#include "Bridge/SVRenderer.h"
#include "Data/Track.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace sivaro {

class AudioOutput;
class AudioOutputRoute;
class StreamResolver;

// The playback controller: owns the queue, the renderer, the output and the decoder; offers
// the transport to the views, menus, media keys and online store; polls the decoder for what
// is audible and where; follows the output device through its route. Main thread only.
class Player final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY isPlayingChanged)
    Q_PROPERTY(qint64 positionMs READ positionMs NOTIFY positionMsChanged)
    Q_PROPERTY(bool headphones READ headphones NOTIFY headphonesChanged)
    Q_PROPERTY(double volume READ volume WRITE setVolume NOTIFY volumeChanged)
    Q_PROPERTY(double transientGain READ transientGain WRITE setTransientGain NOTIFY transientGainChanged)

public:
    struct Options {
        // A preview player neither reads nor writes the stored volume.
        bool preview = false;
        // The real clock when none is given.
        std::shared_ptr<PlayerClock> clock;
        StreamDecoder::Timing streamTiming;
    };

    // The route must outlive the player.
    Player(AudioOutputRoute& route, std::unique_ptr<AudioOutput> output, Options options);
    Player(AudioOutputRoute& route, std::unique_ptr<AudioOutput> output);
    ~Player() override;

    void setStreams(std::shared_ptr<StreamResolver> streams);

    [[nodiscard]] const PlayQueue& queue() const { return queue_; }
    [[nodiscard]] bool isPlaying() const { return isPlaying_; }
    [[nodiscard]] qint64 positionMs() const { return positionMs_; }
    [[nodiscard]] bool headphones() const { return headphones_; }
    [[nodiscard]] double volume() const { return volume_; }
    // The volume the settings file holds, within 0...1; 1 when it holds none or no number.
    [[nodiscard]] static double storedVolume();
    // Stored, applied and saved on every assignment, also of the same value.
    void setVolume(double volume);
    [[nodiscard]] double transientGain() const { return transientGain_; }
    void setTransientGain(double gain);

    [[nodiscard]] std::optional<Track> current() const;
    [[nodiscard]] qint64 durationMs() const;
    [[nodiscard]] bool canSeek();
    [[nodiscard]] bool finished() const { return finished_; }

    SVRenderer& renderer() { return renderer_; }
    Decoder& decoder() { return *decoder_; }

    std::function<void(const Track&)> onFailed = [](const Track&) {};
    std::function<void()> onStateChange = [] {};
    std::function<bool()> transportBlocked = [] { return false; };

    void play(const QList<Track>& tracks, qsizetype start);
    void pause();
    void resume();
    void togglePlayPause();
    void next();
    void previous();
    void seek(qint64 ms);
    void jump(const QUuid& id);
    void toggleShuffle();
    void cycleRepeat();
    void playNext(const QList<Track>& tracks);
    void addToQueue(const QList<Track>& tracks);
    void remove(const QUuid& id);
    void moveUpNext(const QList<qsizetype>& offsets, qsizetype destination);
    void clearUpNext();

    // Also used by the online store to pause when an update becomes required.
    void setPlaying(bool playing);
    void stopEngineSoon();

    // The rate the output is built for when the device has `deviceRate`.
    [[nodiscard]] static double wantedRate(std::optional<double> deviceRate);

    // Runs what the poll timer runs; for tests that drive time themselves.
    void poll();

signals:
    void queueChanged();
    void isPlayingChanged(bool playing);
    void positionMsChanged(qint64 positionMs);
    void headphonesChanged(bool headphones);
    void volumeChanged(double volume);
    void transientGainChanged(double gain);

private:
    bool prepareGraph();
    void startCurrent(bool autoplay);
    bool startEngine();
    void outputChanged();
    void followDevice();
    void applyVolume();
    void setPositionMs(qint64 ms);
    void setHeadphones(bool headphones);
    void editQueue(const std::function<void(PlayQueue&)>& edit);

    // Timers and the route's callback hold it weakly: none of them runs for a player that is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    AudioOutputRoute& route_;
    std::unique_ptr<AudioOutput> output_;
    std::shared_ptr<PlayerClock> clock_;
    bool preview_;
    SVRenderer renderer_;
    std::unique_ptr<Decoder> decoder_;
    PlayQueue queue_;
    bool isPlaying_ = false;
    qint64 positionMs_ = 0;
    bool headphones_ = false;
    double volume_ = 1.0;
    double transientGain_ = 1.0;
    bool hasGraph_ = false;
    std::optional<PlayerClock::TimerId> timer_;
    std::optional<PlayerClock::TimerId> pauseTask_;
    std::optional<PlayerClock::TimePoint> endedAt_;
    bool finished_ = false;
};

}  // namespace sivaro
