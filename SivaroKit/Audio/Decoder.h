#pragma once

#include "Audio/DecoderShared.h"
#include "Audio/PlayQueue.h"
#include "Audio/QueueEntry.h"
#include "Audio/StreamDecoder.h"

#include <QThread>

#include <memory>

namespace sivaro {

class DecoderWorker;
class StreamResolver;
class SVRenderer;

// Turns the player's queue into sound in the renderer's ring: opens each entry's file or
// stream on its own thread ("sivaro.decoder"), converts it to stereo at the renderer's rate and
// records where in the ring every entry begins, so that tracks follow each other without a gap
// and the player can tell from the played-frame counter what is audible, and where.
//
// Every call is made on the player's (main) thread. Only stop() waits for the decoder thread.
class Decoder final {
public:
    struct Status {
        std::optional<QUuid> entryID;
        double positionSec = 0;
        bool ended = false;
        bool canSeek = true;
        QList<QueueEntry> failed;
    };

    explicit Decoder(SVRenderer& renderer, StreamDecoder::Timing streamTiming = StreamDecoder::Timing());
    ~Decoder();
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    void setStreams(std::shared_ptr<StreamResolver> streams);

    // Plays `entry` from `seconds`; the queue decides what follows it.
    void start(const QueueEntry& entry, double seconds, const PlayQueue& queue);
    // A changed queue: when what follows the audible entry changed after it was already
    // decoded, the audible entry is decoded again from where it is, with the new continuation.
    void update(const PlayQueue& queue);
    // Called once the renderer is no longer paused: while it was, a full ring was left as it
    // was instead of being looked at again and again.
    void resume();
    // Returns once the decoder thread has dropped what it had open and flushed the ring.
    void stop();
    [[nodiscard]] Status status(bool consumeFailures);

private:
    Status statusLocked(int64_t played, double rate, bool consumeFailures);

    SVRenderer& renderer_;
    DecoderShared shared_;
    QThread thread_;
    std::shared_ptr<DecoderWorker> worker_;
};

}  // namespace sivaro
