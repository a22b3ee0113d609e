/*
 * Fills the renderer's ring from one entry after another on the decoder thread. begin() flushes
 * the ring and opens the first entry, then pump() loops: it writes the pending chunk, fetches
 * another from the stream or file, and at an entry's end opens the next at the current written
 * frame. When the ring is full or a stream has no data yet, pump() returns and a timer or resume()
 * calls it again. Stream addresses are resolved on the main thread and come back as queued calls.
 * Work checks its generation against the shared one, so a newer start or stop makes it drop out.
 */
#include "Audio/DecoderWorker.h"

#include "Audio/AudioFile.h"
#include "Audio/StreamResolver.h"
#include "Bridge/SVRenderer.h"

#include <QCoreApplication>
#include <QTimer>

#include <utility>

namespace sivaro {

namespace {

// Bounds a run of entries without sound when pump() moves on; a decoded chunk sets the count back
// to zero. The loop in open() is bounded by the queue's size instead.
constexpr int maxEmptyEntries = 20;
constexpr int pumpRetryMs = 30;

bool isStreamScheme(const QString& scheme)
{
    static const QStringList schemes{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("sivaro"),
        QStringLiteral("sivaro-server")};
    return schemes.contains(scheme.toLower());
}

}  // namespace

DecoderWorker::DecoderWorker(SVRenderer& renderer, DecoderShared& shared, StreamDecoder::Timing streamTiming)
    : renderer_(renderer)
    , shared_(shared)
    , streamTiming_(streamTiming)
{
    // One timer for every retry: a paused player keeps the ring full, and a new timer object
    // each 30 ms was most of what the decoder cost while nothing played.
    pumpTimer_.setSingleShot(true);
    pumpTimer_.setTimerType(Qt::PreciseTimer);
    pumpTimer_.setInterval(pumpRetryMs);
    connect(&pumpTimer_, &QTimer::timeout, this, [this] {
        // Cleared before pumping, otherwise the pump could not schedule its next retry.
        pumpScheduled_ = false;
        pump();
    });
}

DecoderWorker::~DecoderWorker() = default;

void DecoderWorker::setStreams(std::shared_ptr<StreamResolver> streams)
{
    streams_ = std::move(streams);
}

bool DecoderWorker::current() const
{
    return activeGen_ == shared_.generation.load(std::memory_order_relaxed);
}

void DecoderWorker::begin(const QueueEntry& entry, int64_t generation, double seconds)
{
    // Several starts can be queued before this thread gets to them; only the one matching the
    // latest generation does any work.
    if (shared_.generation.load() != generation)
        return;
    activeGen_ = generation;
    failures_ = 0;
    // What is left of the old entry goes before the flush, or the pump would write it into the new
    // entry's sound.
    pending_.clear();
    pendingOffset_ = 0;
    closeSource();
    const int64_t mark = renderer_.flush();
    // The planned segment stays until open() replaces it, so the status never sees no entry.
    replaceSegments_ = true;
    open(entry, mark, seconds);
    pump();
}

// Tries `first`, then its successors, until one opens. All share the same `mark`, since an entry
// that fails to open has written no frames. The start time applies to `first` alone; successors
// begin at 0.
void DecoderWorker::open(const QueueEntry& first, int64_t mark, double seconds)
{
    QueueEntry candidate = first;
    double offset = seconds;
    for (;;) {
        streamRetried_ = false;
        const QUrl url = candidate.track.url();
        bool opened = true;
        if (isStreamScheme(url.scheme()))
            openStream(candidate, offset, false);  // a stream's failures come later, through the pump
        else
            opened = openFile(url.toLocalFile(), offset);
        if (opened) {
            entry_ = candidate;
            std::lock_guard lock(shared_.mutex);
            // Checked again under the lock: opening can take a while, and a newer start() may have
            // put its own segment in the list meanwhile.
            if (shared_.generation == activeGen_) {
                if (std::exchange(replaceSegments_, false))
                    shared_.segments.clear();
                shared_.segments.append(DecoderSegment{mark, candidate.id, offset});
            }
            return;
        }
        ++failures_;
        std::optional<QueueEntry> next;
        {
            std::lock_guard lock(shared_.mutex);
            shared_.failed.append(candidate);
            if (worthAnotherTry())
                next = shared_.queue.autoNext(candidate.id);
        }
        if (!next) {
            entry_.reset();
            closeSource();
            file_.reset();
            endAt(mark);
            return;
        }
        candidate = *next;
        offset = 0;
    }
}

// The caller holds the mutex. With three entries in the queue, a third failure in a row still
// allows another try and a fourth does not. Repeating a single entry rules out another try at
// once.
bool DecoderWorker::worthAnotherTry() const
{
    return shared_.queue.entries().size() >= static_cast<qsizetype>(failures_)
        && shared_.queue.repeatMode() != RepeatMode::one;
}

bool DecoderWorker::openFile(const QString& path, double seconds)
{
    {
        std::lock_guard lock(shared_.mutex);
        shared_.canSeek = true;
    }
    file_.reset();
    const int64_t generation = activeGen_;
    DecoderShared& shared = shared_;
    // The check keeps its own copy of the generation, so this file's work is cancelled as soon as
    // start() or stop() raises the shared number, even in the middle of opening.
    file_ = AudioFile::open(path, static_cast<int>(renderer_.sampleRate()), [&shared, generation] {
        return shared.generation.load(std::memory_order_relaxed) != generation;
    });
    if (!file_)
        return false;
    if (seconds > 0)
        file_->seek(seconds);
    return true;
}

void DecoderWorker::openStream(const QueueEntry& entry, double seconds, bool freshCloud)
{
    file_.reset();
    closeSource();
    stream_ = std::make_unique<StreamDecoder>(renderer_.sampleRate(), streamTiming_);
    {
        std::lock_guard lock(shared_.mutex);
        // Stays false until the pump learns from the stream whether ranges are supported.
        shared_.canSeek = false;
    }
    // Weak, so that a slow resolution does not keep the worker alive.
    const std::weak_ptr<DecoderWorker> weak = weak_from_this();
    const int64_t generation = activeGen_;
    // Serves as an identity to compare in resolved(), and is not dereferenced there.
    const StreamDecoder* stream = stream_.get();
    // Resolution belongs to the main thread; its answer comes back here as a queued call.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [weak, streams = streams_, entry, freshCloud, generation, stream, seconds] {
            auto answer = [weak, entry, generation, stream, seconds](std::optional<StreamTarget> target) {
                const std::shared_ptr<DecoderWorker> worker = weak.lock();
                if (!worker)
                    return;
                DecoderWorker* receiver = worker.get();
                QMetaObject::invokeMethod(
                    receiver,
                    [receiver, entry, generation, stream, seconds, target] {
                        receiver->resolved(entry, generation, stream, seconds, target);
                    },
                    Qt::QueuedConnection);
            };
            if (!streams)
                answer(std::nullopt);
            else
                streams->resolve(entry.track.path, freshCloud, answer);
        },
        Qt::QueuedConnection);
}

void DecoderWorker::resolved(const QueueEntry& entry, int64_t generation, const StreamDecoder* stream, double seconds,
    const std::optional<StreamTarget>& target)
{
    // The answer may arrive after the entry changed or after a retry replaced the stream; it then
    // belongs to nothing that is still open.
    if (generation != activeGen_ || !current() || !entry_ || entry_->id != entry.id || stream_.get() != stream)
        return;
    if (!target) {
        // The pump finds the failure at its next look at the stream and handles it there, with the
        // retry and the report to the player.
        stream_->setFailed();
        return;
    }
    stream_->setTarget(*target);
    stream_->setDurationMs(entry.track.durationMs);
    // A track with duration 0 counts as radio and starts at 0 even if 90 s was asked for. This has
    // to be set before radio() is read on the next line.
    stream_->setRadio(entry.track.durationMs == 0);
    stream_->setSeekingSeconds(stream_->radio() ? 0 : seconds);
    stream_->openParser(target->url, std::nullopt);
    stream_->connect(std::nullopt);
}

void DecoderWorker::pump()
{
    if (!current()) {
        schedulePump();
        return;
    }
    while (current()) {
        if (!pending_.empty()) {
            const int64_t remaining = pending_.frames() - pendingOffset_;
            const int64_t taken = renderer_.write(
                pending_.left.data() + pendingOffset_, pending_.right.data() + pendingOffset_, remaining);
            if (taken < remaining) {
                // If the ring takes 5000 of 8192 frames, the next pass offers the remaining 3192
                // from offset 5000.
                pendingOffset_ += taken;
                // The ring is full. A paused renderer reads no more of it once its fade is over,
                // so the pump waits for resume() rather than waking every 30 ms for nothing.
                if (!renderer_.paused())
                    schedulePump();
                return;
            }
            pending_.clear();
            pendingOffset_ = 0;
            continue;
        }
        if (!entry_)
            return;
        if (stream_) {
            {
                std::lock_guard lock(shared_.mutex);
                shared_.canSeek = stream_->rangeSupported() && !stream_->radio();
            }
            StreamDecoder::Next next = stream_->next();
            if (next.kind == StreamDecoder::Next::Kind::noData) {
                schedulePump();
                return;
            }
            if (next.kind == StreamDecoder::Next::Kind::buffer) {
                failures_ = 0;
                pending_ = std::move(next.buffer);
                pendingOffset_ = 0;
                continue;
            }
            // The pending chunk is fully written by now, so this is the exact end of the entry's
            // sound. A last segment that starts here has produced no frames.
            const int64_t written = renderer_.writtenFrames();
            if (next.kind == StreamDecoder::Next::Kind::end) {
                std::lock_guard lock(shared_.mutex);
                if (!shared_.segments.isEmpty() && shared_.segments.last().start == written)
                    shared_.failed.append(*entry_);
            } else {
                double offset = 0;
                bool hasAudio = true;
                {
                    std::lock_guard lock(shared_.mutex);
                    if (!shared_.segments.isEmpty()) {
                        hasAudio = shared_.segments.last().start != written;
                        offset = shared_.segments.last().offsetSec;
                    }
                }
                const QString path = entry_->track.path;
                // One more try with a fresh resolution, only if nothing of the entry was written.
                // Its segment stays valid because the ring has not moved on, so only the stream is
                // replaced.
                if (!hasAudio && !streamRetried_ && streams_ && streams_->retriesFailedOpen(path)) {
                    streamRetried_ = true;
                    openStream(*entry_, offset, true);
                    schedulePump();
                    return;
                }
                {
                    std::lock_guard lock(shared_.mutex);
                    shared_.failed.append(*entry_);
                }
                if (streams_) {
                    QMetaObject::invokeMethod(
                        QCoreApplication::instance(), [streams = streams_, path] { streams->forget(path); },
                        Qt::QueuedConnection);
                }
            }
            // An ended or finally failed stream goes on below: file_ is empty while a stream is in
            // use, so decodeChunk() returns false and the pump turns to the next entry.
            closeSource();
        }
        StereoBuffer chunk;
        if (decodeChunk(chunk)) {
            failures_ = 0;
            pending_ = std::move(chunk);
            pendingOffset_ = 0;
            continue;
        }
        // The entry is over: the next one begins exactly where its sound ends.
        const int64_t end = renderer_.writtenFrames();
        std::optional<QueueEntry> next;
        {
            std::lock_guard lock(shared_.mutex);
            next = shared_.queue.autoNext(entry_->id);
            if (!shared_.segments.isEmpty() && shared_.segments.last().start == end) {
                ++failures_;
                if (!worthAnotherTry())
                    next.reset();
            }
        }
        if (next && failures_ <= maxEmptyEntries) {
            // Starting at `end` puts the new segment right behind the old one's last frame,
            // without a gap. The player sees the change only when playback reaches that frame.
            open(*next, end, 0);
            continue;
        }
        entry_.reset();
        closeSource();
        file_.reset();
        endAt(end);
        return;
    }
}

void DecoderWorker::resume() { pump(); }

void DecoderWorker::schedulePump()
{
    // A request made while the timer runs is dropped, so repeated calls do not push the retry
    // back. Superseded work needs no timer, because begin() pumps by itself.
    if (!current() || pumpScheduled_)
        return;
    pumpScheduled_ = true;
    pumpTimer_.start();
}

bool DecoderWorker::decodeChunk(StereoBuffer& out)
{
    return file_ && file_->read(out);
}

// Closes the stream only; callers that are done with a file reset file_ themselves.
void DecoderWorker::closeSource()
{
    if (stream_) {
        stream_->close();
        stream_.reset();
    }
}

void DecoderWorker::endAt(int64_t frame)
{
    std::lock_guard lock(shared_.mutex);
    if (shared_.generation != activeGen_)
        return;
    // If no entry opened since begin(), the placeholder is still listed and would be reported as
    // the current entry; clearing it lets the status show the end.
    if (std::exchange(replaceSegments_, false))
        shared_.segments.clear();
    shared_.endFrame = frame;
}

// Runs while stop() waits, after the generation was raised, so a retry timer that still fires
// finds its work superseded. The pending chunk is dropped along with the ring's contents, leaving
// nothing to be written later.
void DecoderWorker::cleanUp()
{
    entry_.reset();
    closeSource();
    file_.reset();
    pending_.clear();
    pendingOffset_ = 0;
    renderer_.flush();
}

}  // namespace sivaro
