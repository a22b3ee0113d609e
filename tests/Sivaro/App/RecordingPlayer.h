#pragma once

#include "Audio/PlaybackControl.h"

#include <QFileInfo>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

// Counts whole pushes of the sound settings (apply() ends every push with the reverb) and keeps
// the band gains it was last sent.
class CountingRenderer : public sivaro::AudioSettingsTarget {
public:
    int applies = 0;
    int mode = -1;
    bool bypass = false;
    std::array<float, 5> eqGains {};

    void setEqGain(float db, int band) override { eqGains.at(std::size_t(band)) = db; }
    void setPreampDb(float) override { }
    void setBassDb(float) override { }
    void setEqEnabled(bool) override { }
    void setLimiterEnabled(bool) override { }
    void setBypass(bool on) override { bypass = on; }
    void setMode(int value) override { mode = value; }
    void setOrbit(float, float, float, float, bool) override { }
    void setSurround(float, float, float, float, float, int) override { }
    void setSurroundListener(float, float) override { }
    void setSurroundRotation(bool, float, bool) override { }
    void setReverb(int) override { ++applies; }
};

// A player without sound over a real play queue: it keeps the queue, the playing flag and the
// position as the player does, asks the gate and reports state changes, and writes every call
// into `calls` ("play a.wav b.wav @0", "seek 83456", ...) for tests to read.
class RecordingPlayer : public sivaro::PlaybackControl {
public:
    using Track = sivaro::Track;

    QStringList calls;
    bool playing = false;
    qint64 position = 0;
    bool seekable = true;
    double level = 1.0;
    CountingRenderer target;
    std::function<void()> onStateChange = [] { };
    std::function<void(const Track&)> onFailed = [](const Track&) { };
    std::function<bool()> blocked = [] { return false; };

    const sivaro::PlayQueue& queue() const override { return queue_; }
    bool isPlaying() const override { return playing; }
    qint64 positionMs() const override { return position; }
    bool canSeek() const override { return seekable; }
    double volume() const override { return level; }
    void setVolume(double volume) override
    {
        calls.append(QStringLiteral("volume %1").arg(volume));
        level = volume;
        emit changes().volumeChanged();
    }

    void play(const QList<Track>& tracks, qsizetype start) override
    {
        calls.append(QStringLiteral("play %1@%2").arg(names(tracks)).arg(start));
        startQueue(tracks, start);
    }
    void pause() override
    {
        calls.append(QStringLiteral("pause"));
        setPlaying(false);
    }
    void resume() override
    {
        calls.append(QStringLiteral("resume"));
        if (!blocked() && queue_.current())
            setPlaying(true);
    }
    void togglePlayPause() override
    {
        calls.append(QStringLiteral("toggle"));
        if (playing)
            setPlaying(false);
        else if (!blocked() && queue_.current())
            setPlaying(true);
    }
    void next() override
    {
        calls.append(QStringLiteral("next"));
        if (!blocked())
            moveTo(queue_.manualNext());
    }
    void previous() override
    {
        calls.append(QStringLiteral("previous"));
        if (!blocked())
            moveTo(queue_.manualPrevious());
    }
    void seek(qint64 ms) override
    {
        calls.append(QStringLiteral("seek %1").arg(ms));
        if (blocked() || !queue_.current() || !seekable)
            return;
        position = ms;
        onStateChange();
        emit changes().positionMsChanged();
    }
    void playNext(const QList<Track>& tracks) override
    {
        calls.append(QStringLiteral("playNext %1").arg(names(tracks)));
        if (!queue_.current())
            startQueue(tracks, 0);
        else
            queue_.playNext(tracks);
        emit changes().queueChanged();
    }
    void addToQueue(const QList<Track>& tracks) override
    {
        calls.append(QStringLiteral("addToQueue %1").arg(names(tracks)));
        if (!queue_.current())
            startQueue(tracks, 0);
        else
            queue_.append(tracks);
        emit changes().queueChanged();
    }
    void jump(const QUuid& id) override
    {
        calls.append(QStringLiteral("jump"));
        if (!blocked() && queue_.entry(id)) {
            moveTo(queue_.entry(id));
            setPlaying(true);
        }
    }
    void remove(const QUuid& id) override
    {
        calls.append(QStringLiteral("remove"));
        queue_.remove(id);
        emit changes().queueChanged();
    }
    void moveUpNext(const QList<qsizetype>& offsets, qsizetype destination) override
    {
        QStringList from;
        for (const qsizetype offset : offsets)
            from.append(QString::number(offset));
        calls.append(QStringLiteral("moveUpNext %1 to %2").arg(from.join(QLatin1Char(',')), QString::number(destination)));
        queue_.moveUpNext(offsets, destination);
        emit changes().queueChanged();
    }
    void clearUpNext() override
    {
        calls.append(QStringLiteral("clearUpNext"));
        queue_.clearUpNext();
        emit changes().queueChanged();
    }
    void cycleRepeat() override
    {
        calls.append(QStringLiteral("cycleRepeat"));
        const sivaro::RepeatMode mode = queue_.repeatMode();
        queue_.setRepeatMode(mode == sivaro::RepeatMode::off ? sivaro::RepeatMode::all
                : mode == sivaro::RepeatMode::all            ? sivaro::RepeatMode::one
                                                             : sivaro::RepeatMode::off);
        emit changes().queueChanged();
    }
    void toggleShuffle() override
    {
        calls.append(QStringLiteral("toggleShuffle"));
        queue_.setShuffle(!queue_.shuffle());
        emit changes().queueChanged();
    }

    void setOnStateChange(std::function<void()> callback) override
    {
        onStateChange = callback ? std::move(callback) : [] { };
    }
    void setOnFailed(std::function<void(const Track&)> callback) override
    {
        onFailed = callback ? std::move(callback) : [](const Track&) { };
    }
    void setTransportBlocked(std::function<bool()> gate) override { blocked = std::move(gate); }
    sivaro::AudioSettingsTarget& renderer() override { return target; }

    // Puts tracks in the queue as play() does, without recording a call.
    void load(const QList<Track>& tracks, qsizetype start, bool playNow)
    {
        queue_.replace(tracks, start);
        position = 0;
        emit changes().queueChanged();
        emit changes().positionMsChanged();
        setPlaying(playNow);
    }

    static QString names(const QList<Track>& tracks)
    {
        QStringList list;
        for (const Track& track : tracks)
            list.append(QFileInfo(track.path).fileName());
        return list.join(QLatin1Char(' '));
    }

private:
    void startQueue(const QList<Track>& tracks, qsizetype start)
    {
        if (blocked() || tracks.isEmpty())
            return;
        load(tracks, start, true);
    }
    void moveTo(const std::optional<sivaro::QueueEntry>& entry)
    {
        if (!entry)
            return;
        queue_.setCurrent(entry->id);
        position = 0;
        onStateChange();
        emit changes().queueChanged();
        emit changes().positionMsChanged();
    }
    void setPlaying(bool on)
    {
        playing = on;
        onStateChange();
        emit changes().isPlayingChanged();
    }

    sivaro::PlayQueue queue_;
};

// A player factory for `AppModel::Wiring::makePlayer`; when `made` is given, the player it makes
// is left there for the test to read.
inline std::function<std::unique_ptr<sivaro::PlaybackControl>()> recordingPlayerFactory(RecordingPlayer** made = nullptr)
{
    return [made] {
        auto player = std::make_unique<RecordingPlayer>();
        if (made)
            *made = player.get();
        return player;
    };
}
