#pragma once

#include "Audio/StereoBuffer.h"
#include "Audio/StreamResolver.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace sivaro {

class PacketDecoder;
class StreamBytes;
class StreamDemuxer;

// Reads one HTTP audio stream (a catalogue or media-server track, a radio station) and hands
// out its sound as planar stereo float at the renderer's rate. It lives on the decoder thread:
// the network objects are created there and their signals arrive there. The bytes go through a
// buffer to a demuxer thread (FFmpeg never sees the address), and the packets come back to be
// decoded here, in next().
//
// Only http and https are fetched, also after redirects, with TLS verified. Reading stops while
// the player is far enough ahead, which pushes back on the server through TCP; the time-out
// counts silence from the server while we are reading, so a download paced by playback never
// times out. A radio stream that drops is reconnected three times (after 1, 2 and 4 s).
class StreamDecoder final : public QObject {
    Q_OBJECT

public:
    struct Timing {
        // Silence from a server we are reading from before the connection counts as lost.
        std::chrono::milliseconds inactivity{20'000};
        // A dropped radio stream reconnects after this, then twice and four times as long.
        std::chrono::milliseconds firstReconnect{1'000};
    };

    struct Next {
        enum class Kind { buffer, noData, end, failed };
        Kind kind = Kind::noData;
        StereoBuffer buffer;
    };

    static constexpr int64_t maxFrames = 4096;

    explicit StreamDecoder(double sampleRate, QObject* parent = nullptr);
    StreamDecoder(double sampleRate, Timing timing, QObject* parent = nullptr);
    ~StreamDecoder() override;

    // What the decoder sets before opening.
    void setTarget(StreamTarget target);
    void setDurationMs(int64_t durationMs) { durationMs_ = durationMs; }
    void setRadio(bool radio) { radio_ = radio; }
    void setSeekingSeconds(double seconds) { seekingSeconds_ = seconds; }

    [[nodiscard]] const QUrl& url() const { return target_.url; }
    [[nodiscard]] int64_t durationMs() const { return durationMs_; }
    [[nodiscard]] bool radio() const { return radio_; }
    [[nodiscard]] double seekingSeconds() const { return seekingSeconds_; }
    [[nodiscard]] bool failed() const { return failed_; }
    void setFailed() { failed_ = true; }
    [[nodiscard]] bool rangeSupported() const { return rangeSupported_; }
    [[nodiscard]] int64_t contentLength() const { return contentLength_; }
    // Packets parsed and not yet decoded.
    [[nodiscard]] size_t queuedPackets() const;

    // Forgets any parser and prepares a new one; the type comes from the address's extension,
    // else from `mime` or the response's MIME type, else from the bytes.
    void openParser(const QUrl& url, const std::optional<QString>& mime);
    // Starts a request, from `offset` bytes on when given.
    void connect(std::optional<int64_t> offset);
    Next next();
    void close();

private:
    void startRequest(std::optional<int64_t> offset, int tag);
    void dropReply();
    void onResponse();
    void readAvailable();
    void onFinished();
    void complete(bool error);
    void fail();
    void reconnectAt(int64_t offset, int tag);
    void scheduleRadioReconnect();
    bool ensurePacketDecoder();
    Next take();

    double sampleRate_;
    Timing timing_;
    QNetworkAccessManager* network_;
    // The current request; a child of network_, released with deleteLater when replaced.
    QNetworkReply* reply_ = nullptr;
    QTimer inactivity_;
    QTimer reconnectWork_;
    std::shared_ptr<StreamBytes> bytes_;
    std::unique_ptr<StreamDemuxer> demuxer_;
    std::unique_ptr<PacketDecoder> decoder_;
    StereoBuffer output_;
    StreamTarget target_;
    QByteArray formatHint_;
    int64_t durationMs_ = 0;
    bool radio_ = false;
    bool finished_ = false;
    bool failed_ = false;
    int retries_ = 0;
    bool suspended_ = false;
    bool rangeSupported_ = false;
    int64_t contentLength_ = 0;
    double seekingSeconds_ = 0;
    std::optional<int64_t> requestedOffset_;
    int tag_ = 0;
    bool responded_ = false;
    bool replyFinished_ = false;
    bool timedOut_ = false;
    bool drained_ = false;
    int generation_ = 0;
};

}  // namespace sivaro
