#pragma once

#include "Audio/DecoderShared.h"
#include "Audio/QueueEntry.h"
#include "Audio/StereoBuffer.h"
#include "Audio/StreamDecoder.h"
#include "Audio/StreamResolver.h"

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <optional>

namespace sivaro {

class AudioFile;
class SVRenderer;

// The decoder's work on its own thread: every member is touched there only (stop's clean-up
// runs there too, while the player waits). Work of a generation that a newer start or stop
// superseded drops itself.
class DecoderWorker final : public QObject, public std::enable_shared_from_this<DecoderWorker> {
    Q_OBJECT

public:
    DecoderWorker(SVRenderer& renderer, DecoderShared& shared, StreamDecoder::Timing streamTiming);
    ~DecoderWorker() override;

    void setStreams(std::shared_ptr<StreamResolver> streams);
    void begin(const QueueEntry& entry, int64_t generation, double seconds);
    // The renderer plays again: what waited for room in the ring goes on.
    void resume();
    void cleanUp();

private:
    void open(const QueueEntry& first, int64_t mark, double seconds);
    bool openFile(const QString& path, double seconds);
    void openStream(const QueueEntry& entry, double seconds, bool freshCloud);
    void resolved(const QueueEntry& entry, int64_t generation, const StreamDecoder* stream, double seconds,
        const std::optional<StreamTarget>& target);
    void pump();
    void schedulePump();
    bool decodeChunk(StereoBuffer& out);
    void closeSource();
    void endAt(int64_t frame);
    bool current() const;
    // After an entry gave nothing: whether trying another could ever help.
    bool worthAnotherTry() const;

    SVRenderer& renderer_;
    DecoderShared& shared_;
    StreamDecoder::Timing streamTiming_;
    std::shared_ptr<StreamResolver> streams_;
    std::unique_ptr<StreamDecoder> stream_;
    std::unique_ptr<AudioFile> file_;
    std::optional<QueueEntry> entry_;
    StereoBuffer pending_;
    int64_t pendingOffset_ = 0;
    bool pumpScheduled_ = false;
    // A child, so it moves to the decoder's thread with the worker.
    QTimer pumpTimer_ {this};
    int64_t activeGen_ = -1;
    int failures_ = 0;
    bool streamRetried_ = false;
    // Set by begin(): the next segment replaces the planned one instead of following it.
    bool replaceSegments_ = false;
};

}  // namespace sivaro
