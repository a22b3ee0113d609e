/*
 * Runs on the player's thread and hands the opening and decoding to a worker object through calls
 * queued to its thread. The two sides meet in shared_, guarded by its mutex, and a raised
 * generation number marks earlier work as out of date. start() publishes the queue and a
 * placeholder segment before the worker hears of it, so status() can name the entry at once.
 * status() maps the played-frame counter onto the segment list, and update() uses the same mapping
 * to decide whether to start over.
 */
#include "Audio/Decoder.h"

#include "Audio/DecoderWorker.h"
#include "Audio/StreamResolver.h"
#include "Bridge/SVRenderer.h"

namespace sivaro {

namespace {

// Segments kept behind the audible one; the list would otherwise grow with every track.
constexpr qsizetype trimFromIndex = 5;

}  // namespace

Decoder::Decoder(SVRenderer& renderer, StreamDecoder::Timing streamTiming)
    : renderer_(renderer)
{
    thread_.setObjectName(QStringLiteral("sivaro.decoder"));
    // Deleted on its own thread, where its timers and network objects live.
    worker_ = std::shared_ptr<DecoderWorker>(new DecoderWorker(renderer_, shared_, streamTiming), [](DecoderWorker* worker) {
        QMetaObject::invokeMethod(worker, [worker] { delete worker; }, Qt::BlockingQueuedConnection);
    });
    worker_->moveToThread(&thread_);
    thread_.start(QThread::HighPriority);
}

Decoder::~Decoder()
{
    stop();
    // Must come before quit(): the deleter waits for a call run by the decoder thread's event
    // loop, and would wait forever once that loop had ended.
    worker_.reset();
    thread_.quit();
    thread_.wait();
}

void Decoder::setStreams(std::shared_ptr<StreamResolver> streams)
{
    DecoderWorker* worker = worker_.get();
    QMetaObject::invokeMethod(worker, [worker, streams] { worker->setStreams(streams); }, Qt::QueuedConnection);
}

void Decoder::start(const QueueEntry& entry, double seconds, const PlayQueue& queue)
{
    int64_t generation = 0;
    {
        std::lock_guard lock(shared_.mutex);
        shared_.queue = queue;
        generation = ++shared_.generation;
        shared_.segments = {DecoderSegment{DecoderSegment::planned, entry.id, seconds}};
        shared_.endFrame.reset();
    }
    DecoderWorker* worker = worker_.get();
    QMetaObject::invokeMethod(
        worker, [worker, entry, generation, seconds] { worker->begin(entry, generation, seconds); },
        Qt::QueuedConnection);
}

void Decoder::resume()
{
    DecoderWorker* worker = worker_.get();
    QMetaObject::invokeMethod(worker, [worker] { worker->resume(); }, Qt::QueuedConnection);
}

void Decoder::stop()
{
    {
        std::lock_guard lock(shared_.mutex);
        // Raised before the blocking call below, so a file read in progress sees it through its
        // interrupt check and the wait stays short. The lock is released first because the worker
        // may need it to finish.
        ++shared_.generation;
        shared_.segments.clear();
        shared_.endFrame.reset();
    }
    DecoderWorker* worker = worker_.get();
    QMetaObject::invokeMethod(worker, [worker] { worker->cleanUp(); }, Qt::BlockingQueuedConnection);
}

Decoder::Status Decoder::status(bool consumeFailures)
{
    const int64_t played = renderer_.playedFrames();
    const double rate = renderer_.sampleRate();
    std::lock_guard lock(shared_.mutex);
    return statusLocked(played, rate, consumeFailures);
}

Decoder::Status Decoder::statusLocked(int64_t played, double rate, bool consumeFailures)
{
    Status status;
    status.canSeek = shared_.canSeek;
    if (consumeFailures)
        status.failed = std::exchange(shared_.failed, {});
    QList<DecoderSegment>& segments = shared_.segments;
    for (qsizetype i = segments.size() - 1; i >= 0; --i) {
        if (segments[i].start > played)
            continue;
        status.entryID = segments[i].entryID;
        // With a segment starting at frame 48000 with offset 30 s, 96000 played frames at 48000 Hz
        // give 31 s.
        status.positionSec = static_cast<double>(played - segments[i].start) / rate + segments[i].offsetSec;
        // Keeps one segment before the audible one: at i = 5 the first four go and the audible one
        // moves to index 1. Indexes taken before this call no longer hold.
        if (i >= trimFromIndex)
            segments.remove(0, i - 1);
        status.ended = shared_.endFrame && played >= *shared_.endFrame;
        return status;
    }
    // Nothing is audible yet, as right after start(): the first entry is reported at its requested
    // time. An empty list with an end frame means that no entry could be opened.
    if (!segments.isEmpty()) {
        status.entryID = segments.first().entryID;
        status.positionSec = segments.first().offsetSec;
    }
    status.ended = shared_.endFrame.has_value();
    return status;
}

void Decoder::update(const PlayQueue& queue)
{
    const int64_t played = renderer_.playedFrames();
    const double rate = renderer_.sampleRate();
    std::optional<QueueEntry> restart;
    double position = 0;
    {
        std::lock_guard lock(shared_.mutex);
        // Failures are left in place for the player's own status() call. This may trim the list,
        // so the search for the audible index has to follow it.
        const Status status = statusLocked(played, rate, false);
        shared_.queue = queue;
        const QList<DecoderSegment>& segments = shared_.segments;
        qsizetype audible = -1;
        for (qsizetype i = segments.size() - 1; i >= 0; --i) {
            if (segments[i].start <= played) {
                audible = i;
                break;
            }
        }
        if (audible < 0 || !status.entryID)
            return;
        const std::optional<QUuid> planned
            = audible + 1 < segments.size() ? std::optional(segments[audible + 1].entryID) : std::nullopt;
        if (!planned && !shared_.endFrame)
            return;  // the pump asks the new queue when the audible entry ends
        const std::optional<QueueEntry> next = queue.autoNext(*status.entryID);
        const std::optional<QUuid> wanted = next ? std::optional(next->id) : std::nullopt;
        // Also equal when both are empty: the end is already recorded and the new queue adds
        // nothing after it.
        if (planned == wanted)
            return;
        restart = queue.entry(*status.entryID);
        position = status.positionSec;
    }
    // Outside the locked block, because start() takes the same non-recursive mutex. An audible
    // entry that the new queue no longer holds leaves nothing to restart.
    if (restart)
        start(*restart, position, queue);
}

}  // namespace sivaro
