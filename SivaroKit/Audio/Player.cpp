/*
 * Joins the queue, decoder, renderer and audio output into one transport. Commands change queue_
 * and then either start the decoder at the current entry or hand it the edited queue; setPlaying()
 * switches the renderer and the poll timer. While playing, poll() carries the decoder's progress
 * back into the queue, the position and the end state. prepareGraph() has to connect the renderer
 * to the output before the output can start, and does so again when the wanted sample rate
 * changes. Clock and route callbacks hold alive_ weakly, so a late one does nothing.
 */
#include "Audio/Player.h"

#include "Audio/AudioOutputRoute.h"
#include "Audio/StreamResolver.h"
#include "Audio/SystemPlayerClock.h"
#include "Platform/AudioOutput.h"

#include <QSettings>
#include <QtDebug>

#include <algorithm>
#include <cmath>

namespace sivaro {

namespace {

using namespace std::chrono_literals;

const QString volumeKey = QStringLiteral("volume");
constexpr auto pollInterval = 100ms;
// A resume within this time cancels the pending stop and finds the output still running.
constexpr auto engineStopDelay = 400ms;
// Counted from the first poll that reports the end, so playback stops at the first poll more than
// this much later.
constexpr auto endOfQueueDelay = 1500ms;
constexpr qint64 previousRestartsAfterMs = 3000;
constexpr qint64 seekEndMarginMs = 200;

}  // namespace

Player::Player(AudioOutputRoute& route, std::unique_ptr<AudioOutput> output)
    : Player(route, std::move(output), Options{})
{
}

Player::Player(AudioOutputRoute& route, std::unique_ptr<AudioOutput> output, Options options)
    : route_(route)
    , output_(std::move(output))
    , clock_(options.clock ? std::move(options.clock) : std::make_shared<SystemPlayerClock>())
    , preview_(options.preview)
{
    // A preview neither reads nor writes the stored volume.
    if (!preview_)
        volume_ = storedVolume();
    headphones_ = route_.headphonesConnected();
    decoder_ = std::make_unique<Decoder>(renderer_, options.streamTiming);
    route_.setOnChange([this, alive = std::weak_ptr<bool>(alive_)] {
        if (alive.lock())
            outputChanged();
    });
    connect(output_.get(), &AudioOutput::configurationChanged, this, &Player::followDevice);
    connect(output_.get(), &AudioOutput::deviceLost, this, &Player::followDevice);
    applyVolume();
}

Player::~Player()
{
    // The route is used here, so it must outlive the player. Callbacks are detached first, then
    // the output stops, and the decoder goes while the renderer it was built on still exists.
    route_.setOnChange({});
    if (timer_)
        clock_->cancel(*timer_);
    if (pauseTask_)
        clock_->cancel(*pauseTask_);
    output_->stop();
    decoder_.reset();
}

void Player::setStreams(std::shared_ptr<StreamResolver> streams)
{
    decoder_->setStreams(std::move(streams));
}

double Player::storedVolume()
{
    // The file may have been edited by hand: a volume above 1 would multiply the signal after
    // the limiter, so it is held to what the volume control can set.
    bool ok = false;
    const double stored = QSettings().value(volumeKey).toDouble(&ok);
    return ok && std::isfinite(stored) ? std::clamp(stored, 0.0, 1.0) : 1.0;
}

void Player::setVolume(double volume)
{
    const bool changed = volume != volume_;
    volume_ = volume;
    applyVolume();
    if (!preview_)
        QSettings().setValue(volumeKey, volume_);
    if (changed)
        emit volumeChanged(volume_);
}

void Player::setTransientGain(double gain)
{
    const bool changed = gain != transientGain_;
    transientGain_ = gain;
    applyVolume();
    if (changed)
        emit transientGainChanged(transientGain_);
}

void Player::applyVolume()
{
    // The volume is squared: 0.5 at full transient gain applies 0.25. A result that is not finite
    // becomes silence.
    const double applied = volume_ * volume_ * transientGain_;
    renderer_.setVolume(static_cast<float>(std::isfinite(applied) ? std::clamp(applied, 0.0, 1.0) : 0.0));
}

std::optional<Track> Player::current() const
{
    const std::optional<QueueEntry> entry = queue_.current();
    return entry ? std::optional(entry->track) : std::nullopt;
}

qint64 Player::durationMs() const
{
    const std::optional<QueueEntry> entry = queue_.current();
    return entry ? entry->track.durationMs : 0;
}

bool Player::canSeek()
{
    return decoder_->status(false).canSeek;
}

// Picks one of four rates to render at. A device at 176400 gets 88200, its own family; one at
// 192000, or one with no known rate, gets 48000.
double Player::wantedRate(std::optional<double> deviceRate)
{
    const double rate = deviceRate.value_or(48000);
    if (rate == 44100 || rate == 48000 || rate == 88200 || rate == 96000)
        return rate;
    if (rate > 0 && std::fmod(rate, 44100) == 0)
        return 88200;
    return 48000;
}

// Does nothing when the graph already has the wanted rate, so callers may call it freely.
bool Player::prepareGraph()
{
    const double wanted = wantedRate(route_.sampleRate());
    if (hasGraph_ && renderer_.sampleRate() == wanted)
        return true;
    const bool rebuilding = hasGraph_;
    // The output and the decoder both work with the renderer, so they stop before it is configured
    // anew. hasGraph_ stays false if that fails, and the next call tries again.
    output_->stop();
    decoder_->stop();
    hasGraph_ = false;
    if (!renderer_.configure(wanted))
        return false;
    output_->attach(renderer_.makeSourceNode(), wanted);
    hasGraph_ = true;
    // A rebuild picks up the current entry where it was: positionMs_ 83500 restarts the decoder at
    // 83.5 seconds. After the end of the queue nothing is started; resume() does that.
    if (rebuilding && !finished_) {
        if (const std::optional<QueueEntry> entry = queue_.current())
            decoder_->start(*entry, static_cast<double>(positionMs_) / 1000.0, queue_);
    }
    return true;
}

void Player::startCurrent(bool autoplay)
{
    const std::optional<QueueEntry> entry = queue_.current();
    if (!entry)
        return;
    finished_ = false;
    endedAt_.reset();
    // Reset before prepareGraph(), whose rebuild would otherwise start the new entry at the old
    // one's position.
    setPositionMs(0);
    if (!prepareGraph())
        return;
    // Started without autoplay too, so the decoder already stands at the new entry when playback
    // resumes.
    decoder_->start(*entry, 0, queue_);
    setPlaying(autoplay && startEngine());
}

bool Player::startEngine()
{
    if (const std::optional<QString> error = route_.activate()) {
        qWarning().noquote() << QStringLiteral("Sivaro: audio session activation failed: ") + *error;
        return false;
    }
    // Checked after activation, to match the rate the route reports then. A rebuild stops the
    // output, so the running test comes last.
    if (!prepareGraph())
        return false;
    if (!output_->isRunning() && !output_->start()) {
        qWarning().noquote() << QStringLiteral("Sivaro: engine start failed: the audio output did not start");
        return false;
    }
    return true;
}

// Does its work even when the state stays the same: a step to another track while playing still
// cancels a pending stop, forgets a noted end and calls onStateChange().
void Player::setPlaying(bool playing)
{
    const bool changed = playing != isPlaying_;
    isPlaying_ = playing;
    if (pauseTask_) {
        clock_->cancel(*pauseTask_);
        pauseTask_.reset();
    }
    endedAt_.reset();
    renderer_.setPaused(!playing);
    if (playing)
        decoder_->resume();
    if (!playing && timer_) {
        clock_->cancel(*timer_);
        timer_.reset();
    }
    if (playing && !timer_) {
        timer_ = clock_->schedule(pollInterval, true, [this, alive = std::weak_ptr<bool>(alive_)] {
            if (alive.lock())
                poll();
        });
    }
    if (changed)
        emit isPlayingChanged(isPlaying_);
    onStateChange();
}

// Must follow setPlaying(false), which would cancel a stop scheduled before it.
void Player::stopEngineSoon()
{
    // An older pending stop is left to run: it pauses nothing while playback goes on.
    pauseTask_ = clock_->schedule(engineStopDelay, false, [this, alive = std::weak_ptr<bool>(alive_)] {
        if (alive.lock() && !isPlaying_)
            output_->pause();
    });
}

void Player::poll()
{
    const Decoder::Status status = decoder_->status(true);
    for (const QueueEntry& entry : status.failed)
        onFailed(entry.track);
    // The decoder has neither an entry nor an end to report, so the last position stays.
    if (!status.entryID && !status.ended)
        return;
    // The decoder has advanced by itself; the queue only follows, and the decoder is not
    // restarted.
    if (status.entryID && status.entryID != queue_.currentID()) {
        queue_.setCurrent(*status.entryID);
        emit queueChanged();
        onStateChange();
    }
    qint64 ms = static_cast<qint64>(status.positionSec * 1000.0);
    // Caps at the duration of the entry just made current; a duration of 0 sets no cap.
    if (durationMs() >= 1)
        ms = std::min(ms, durationMs());
    setPositionMs(ms);
    // The end can be withdrawn before the delay is over, and the wait then starts afresh.
    if (!status.ended) {
        endedAt_.reset();
        return;
    }
    if (!endedAt_)
        endedAt_ = clock_->now();
    if (clock_->now() - *endedAt_ > endOfQueueDelay) {
        finished_ = true;
        setPlaying(false);
        stopEngineSoon();
    }
}

void Player::setPositionMs(qint64 ms)
{
    if (ms == positionMs_)
        return;
    positionMs_ = ms;
    emit positionMsChanged(positionMs_);
}

void Player::setHeadphones(bool headphones)
{
    if (headphones == headphones_)
        return;
    headphones_ = headphones;
    emit headphonesChanged(headphones_);
}

void Player::play(const QList<Track>& tracks, qsizetype start)
{
    if (transportBlocked() || tracks.isEmpty())
        return;
    queue_.replace(tracks, start);
    emit queueChanged();
    startCurrent(true);
}

void Player::pause()
{
    if (!isPlaying_)
        return;
    setPlaying(false);
    stopEngineSoon();
}

void Player::resume()
{
    if (transportBlocked())
        return;
    const std::optional<QueueEntry> entry = queue_.current();
    if (!entry || isPlaying_)
        return;
    // The queue had played out, so its current entry starts again from the beginning, before the
    // output runs.
    if (finished_) {
        finished_ = false;
        setPositionMs(0);
        decoder_->start(*entry, 0, queue_);
    }
    if (startEngine())
        setPlaying(true);
}

void Player::togglePlayPause()
{
    if (isPlaying_)
        pause();
    else
        resume();
}

void Player::next()
{
    if (transportBlocked())
        return;
    if (const std::optional<QueueEntry> entry = queue_.manualNext()) {
        queue_.setCurrent(entry->id);
        emit queueChanged();
        // A paused player stays paused on the new track, unlike jump(), which starts playing.
        startCurrent(isPlaying_);
    }
}

void Player::previous()
{
    if (transportBlocked())
        return;
    // At 2500 ms this steps back, at 3500 ms it restarts the track. With no entry to step back to,
    // it also restarts.
    if (positionMs_ <= previousRestartsAfterMs) {
        if (const std::optional<QueueEntry> entry = queue_.manualPrevious()) {
            queue_.setCurrent(entry->id);
            emit queueChanged();
            startCurrent(isPlaying_);
            return;
        }
    }
    seek(0);
}

void Player::seek(qint64 ms)
{
    if (transportBlocked())
        return;
    const std::optional<QueueEntry> entry = queue_.current();
    if (!entry || !decoder_->status(false).canSeek)
        return;
    // A 180000 ms track can be sought up to 179800; one shorter than the margin only to 0.
    // Negative targets become 0.
    const qint64 latest = std::max<qint64>(durationMs() - seekEndMarginMs, 0);
    const qint64 target = std::min(ms < 1 ? 0 : ms, latest);
    finished_ = false;
    endedAt_.reset();
    // Set here because no poll updates the position while paused.
    setPositionMs(target);
    decoder_->start(*entry, static_cast<double>(target) / 1000.0, queue_);
    onStateChange();
}

void Player::jump(const QUuid& id)
{
    if (transportBlocked())
        return;
    const std::optional<QueueEntry> wanted = queue_.entry(id);
    if (wanted == queue_.current())
        return;
    queue_.setCurrent(id);
    emit queueChanged();
    startCurrent(true);
}

void Player::toggleShuffle()
{
    queue_.setShuffle(!queue_.shuffle());
    emit queueChanged();
    // The current entry keeps its id through a shuffle, so the decoder needs only the new order,
    // not a restart.
    decoder_->update(queue_);
}

void Player::cycleRepeat()
{
    switch (queue_.repeatMode()) {
    case RepeatMode::off:
        queue_.setRepeatMode(RepeatMode::all);
        break;
    case RepeatMode::all:
        queue_.setRepeatMode(RepeatMode::one);
        break;
    case RepeatMode::one:
        queue_.setRepeatMode(RepeatMode::off);
        break;
    }
    emit queueChanged();
    decoder_->update(queue_);
}

void Player::editQueue(const std::function<void(PlayQueue&)>& edit)
{
    edit(queue_);
    emit queueChanged();
    // After the end the decoder is left alone; resume() hands it the edited queue when it starts
    // it again.
    if (!finished_)
        decoder_->update(queue_);
}

void Player::playNext(const QList<Track>& tracks)
{
    // With nothing current there is no place to insert after, so the tracks become a new queue and
    // start playing.
    if (!queue_.current()) {
        play(tracks, 0);
        return;
    }
    editQueue([&](PlayQueue& queue) { queue.playNext(tracks); });
}

void Player::addToQueue(const QList<Track>& tracks)
{
    if (!queue_.current()) {
        play(tracks, 0);
        return;
    }
    editQueue([&](PlayQueue& queue) { queue.append(tracks); });
}

void Player::remove(const QUuid& id)
{
    editQueue([&](PlayQueue& queue) { queue.remove(id); });
}

void Player::moveUpNext(const QList<qsizetype>& offsets, qsizetype destination)
{
    editQueue([&](PlayQueue& queue) { queue.moveUpNext(offsets, destination); });
}

void Player::clearUpNext()
{
    editQueue([](PlayQueue& queue) { queue.clearUpNext(); });
}

void Player::outputChanged()
{
    const bool connected = route_.headphonesConnected();
    // Compares with the old headphones_, so it has to run before setHeadphones(). Losing the
    // headphones pauses playback, and followDevice() then only prepares the graph instead of
    // starting the output.
    if (headphones_ && !connected && isPlaying_) {
        setPlaying(false);
        stopEngineSoon();
    }
    setHeadphones(connected);
    followDevice();
}

void Player::followDevice()
{
    // Before the first graph there is nothing to follow; the first start reads the device's rate
    // itself.
    if (!hasGraph_)
        return;
    // Paused, only the graph is matched to the device. Playing, the output has to run again as
    // well, and if it cannot, the player shows itself paused.
    if (!isPlaying_)
        prepareGraph();
    else if (!startEngine())
        setPlaying(false);
}

}  // namespace sivaro
