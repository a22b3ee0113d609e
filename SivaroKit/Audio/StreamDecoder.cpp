/*
 * Downloads one web audio target and hands out decoded stereo blocks as next() is called. Network
 * signals push the reply's bytes into a StreamBytes, the demuxer turns them into packets, and
 * next() pulls those through the packet decoder into output_. openParser() has to come before
 * connect(), which does nothing without a byte buffer; the demuxer follows once the response
 * headers are accepted. generation_ identifies the parser and tag_ the connection, so late seek
 * requests and late bytes find no match. Once failed_ is set, next() reports failure.
 */
#include "Audio/StreamDecoder.h"

#include "Audio/PacketDecoder.h"
#include "Audio/StreamBytes.h"
#include "Audio/StreamDemuxer.h"

#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace sivaro {

namespace {

// Bytes held for the demuxer before we stop reading from the connection, and where reading
// resumes. Qt's own read buffer is capped too, so a paused stream holds about a second or two
// of high-rate audio in memory and the rest waits in the server's send queue.
constexpr int64_t highWaterBytes = 1024 * 1024;
// The gap between the two marks keeps reading from stopping and starting at every packet: a
// suspended reply is read again only when less than a quarter of the high mark is left.
constexpr int64_t lowWaterBytes = 256 * 1024;
constexpr qint64 replyBufferBytes = 256 * 1024;
constexpr qint64 readChunkBytes = 64 * 1024;
constexpr int maxRedirects = 10;

bool isWebScheme(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// Gives the demuxer's format hint; an empty result means the suffix says nothing and the MIME type
// is tried instead.
QByteArray formatForExtension(const QString& extension)
{
    if (extension == QLatin1String("mp3"))
        return "mp3";
    if (extension == QLatin1String("aac") || extension == QLatin1String("adts"))
        return "aac";
    if (extension == QLatin1String("m4a") || extension == QLatin1String("mp4"))
        return "mov";
    if (extension == QLatin1String("flac"))
        return "flac";
    return {};
}

// Looks for substrings, so a type with parameters behind it, or a variant such as audio/aacp, is
// matched too.
QByteArray formatForMime(const QString& mime)
{
    const QString lower = mime.toLower();
    if (lower.contains(QLatin1String("mpeg")))
        return "mp3";
    if (lower.contains(QLatin1String("aac")))
        return "aac";
    if (lower.contains(QLatin1String("mp4")))
        return "mov";
    return {};
}

// The total of "bytes first-last/total", or -1.
int64_t totalOfContentRange(const QByteArray& value)
{
    const qsizetype slash = value.lastIndexOf('/');
    bool ok = false;
    const int64_t total = slash < 0 ? -1 : value.mid(slash + 1).trimmed().toLongLong(&ok);
    return ok && total > 0 ? total : -1;
}

}  // namespace

StreamDecoder::StreamDecoder(double sampleRate, QObject* parent)
    : StreamDecoder(sampleRate, Timing{}, parent)
{
}

StreamDecoder::StreamDecoder(double sampleRate, Timing timing, QObject* parent)
    : QObject(parent)
    , sampleRate_(sampleRate)
    , timing_(timing)
    , network_(new QNetworkAccessManager(this))
{
    inactivity_.setSingleShot(true);
    inactivity_.setInterval(timing_.inactivity);
    // The class's own connect() hides QObject's, so signal connections have to name the base
    // class.
    QObject::connect(&inactivity_, &QTimer::timeout, this, [this] {
        if (QNetworkReply* reply = reply_) {
            // Set before abort(), which finishes the reply at once: complete() must already see
            // the timeout when it decides between an end and an error.
            timedOut_ = true;
            reply->abort();
        }
    });
    reconnectWork_.setSingleShot(true);
    reconnectWork_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&reconnectWork_, &QTimer::timeout, this, [this] {
        if (failed_)
            return;
        // A radio connection starts afresh at whatever is on air, so it gets a new parser and an
        // empty byte buffer instead of continuing the old ones.
        openParser(target_.url, std::nullopt);
        connect(std::nullopt);
    });
}

StreamDecoder::~StreamDecoder()
{
    close();
}

void StreamDecoder::setTarget(StreamTarget target)
{
    target_ = std::move(target);
}

size_t StreamDecoder::queuedPackets() const
{
    return demuxer_ ? demuxer_->queuedPackets() : 0;
}

void StreamDecoder::openParser(const QUrl& url, const std::optional<QString>& mime)
{
    // Seek requests of the parser being replaced must not reach the new connection.
    ++generation_;
    demuxer_.reset();
    decoder_.reset();
    output_.clear();
    drained_ = false;
    responded_ = false;
    formatHint_ = formatForExtension(QFileInfo(url.path()).suffix().toLower());
    if (formatHint_.isEmpty() && mime)
        formatHint_ = formatForMime(*mime);
    const int generation = generation_;
    bytes_ = std::make_shared<StreamBytes>([this, generation](int64_t offset, int tag) {
        // On the demuxer's thread: the request itself is made here, on the decoder thread.
        QMetaObject::invokeMethod(
            this,
            [this, generation, offset, tag] {
                // Two checks: the generation rejects a parser that has been replaced, and the tag
                // rejects a seek that a later seek of the same parser has overtaken, so only the
                // newest one makes a request.
                if (generation == generation_ && bytes_ && tag == bytes_->tag())
                    reconnectAt(offset, tag);
            },
            Qt::QueuedConnection);
    });
}

void StreamDecoder::connect(std::optional<int64_t> offset)
{
    if (!target_.url.isValid() || failed_ || !bytes_)
        return;
    startRequest(offset, bytes_->tag());
}

// Replaces the current connection but leaves the parser alone, so it serves both a first connect
// and a seek in a running stream. The per-connection flags are cleared here; finished_ too,
// because a seek can follow a complete download.
void StreamDecoder::startRequest(std::optional<int64_t> offset, int tag)
{
    dropReply();
    finished_ = false;
    suspended_ = false;
    replyFinished_ = false;
    timedOut_ = false;
    requestedOffset_ = offset;
    tag_ = tag;
    if (!isWebScheme(target_.url)) {
        fail();
        return;
    }
    QNetworkRequest request(target_.url);
    request.setRawHeader("Icy-MetaData", "0");
    if (offset)
        request.setRawHeader("Range", "bytes=" + QByteArray::number(*offset) + "-");
    // Set last, so a header of the target replaces one of the same name set above.
    for (const auto& [name, value] : target_.headers)
        request.setRawHeader(name, value);
    // A login must not follow a redirect to another server.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, target_.keepsRedirectsInOrigin()
            ? QNetworkRequest::SameOriginRedirectPolicy : QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(maxRedirects);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    QNetworkReply* reply = network_->get(request);
    reply->setReadBufferSize(replyBufferBytes);
    reply_ = reply;
    QObject::connect(reply, &QNetworkReply::redirected, this, [this, reply](const QUrl& target) {
        if (isWebScheme(target))
            return;
        // Not from inside the reply's own signal: the reply is still reporting its redirect.
        QMetaObject::invokeMethod(
            this,
            [this, reply] {
                if (reply == reply_)
                    fail();
            },
            Qt::QueuedConnection);
    });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] {
        if (reply == reply_)
            onResponse();
    });
    QObject::connect(reply, &QNetworkReply::readyRead, this, [this, reply] {
        if (reply != reply_)
            return;
        // Every arrival restarts the countdown, so the timeout measures silence, not the length of
        // the download.
        inactivity_.start();
        readAvailable();
    });
    QObject::connect(reply, &QNetworkReply::finished, this, [this, reply] {
        if (reply == reply_)
            onFinished();
    });
    inactivity_.start();
}

void StreamDecoder::dropReply()
{
    inactivity_.stop();
    if (QNetworkReply* reply = reply_) {
        // Cleared first: the queued redirect check compares its reply with reply_ and must no
        // longer match.
        reply_ = nullptr;
        reply->disconnect(this);
        // Deleting a reply ends its transfer; aborting it from inside its own signal makes
        // Qt report the error twice.
        reply->deleteLater();
    }
}

void StreamDecoder::onResponse()
{
    QNetworkReply* reply = reply_;
    if (responded_ || failed_ || !reply)
        return;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        return;  // still redirecting, or no HTTP answer yet
    const int code = status.toInt();
    if (code >= 300 && code < 400)
        return;  // a redirect Qt follows
    // Headers can be announced more than once and onFinished() asks again, so the answer is judged
    // a single time per parser.
    responded_ = true;
    // A ranged request needs 206: a plain 200 would deliver the file from byte 0, and the demuxer
    // would take those bytes for the ones at the requested offset.
    if (code < 200 || code > 299 || (requestedOffset_ && code != 206) || !isWebScheme(reply->url())) {
        fail();
        return;
    }
    const QString mime = reply->header(QNetworkRequest::ContentTypeHeader).toString();
    // The body would be a playlist, not audio.
    if (mime.toLower().contains(QLatin1String("mpegurl"))) {
        fail();
        return;
    }
    if (code == 206 || reply->rawHeader("Accept-Ranges").toLower().contains("bytes"))
        rangeSupported_ = true;
    const int64_t total = totalOfContentRange(reply->rawHeader("Content-Range"));
    const int64_t length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    // The total from Content-Range wins. Otherwise the body length counts from the requested
    // offset: 4000 bytes from offset 1000 make a stream of 5000.
    if (total > 0)
        contentLength_ = total;
    else if (length > 0)
        contentLength_ = length + requestedOffset_.value_or(0);
    if (demuxer_)
        return;  // a ranged reconnect of a stream already being demuxed
    if (formatHint_.isEmpty())
        formatHint_ = formatForMime(mime);
    // Length and seekability are in place before the demuxer is created, so its first read or seek
    // already finds them.
    bytes_->setSeekable(rangeSupported_ && contentLength_ > 0);
    if (contentLength_ > 0)
        bytes_->setLength(contentLength_);
    demuxer_ = std::make_unique<StreamDemuxer>(bytes_, formatHint_, radio_ ? 0.0 : seekingSeconds_);
}

void StreamDecoder::readAvailable()
{
    QNetworkReply* reply = reply_;
    if (!reply || failed_)
        return;
    // The mark is tested before each chunk, so the buffer can pass it by less than one chunk of 64
    // KiB.
    while (reply->isOpen() && bytes_->buffered() < highWaterBytes) {
        const QByteArray chunk = reply->read(readChunkBytes);
        if (chunk.isEmpty())
            break;
        bytes_->push(tag_, chunk);
    }
    suspended_ = reply->isOpen() && reply->bytesAvailable() > 0;
    if (suspended_)
        inactivity_.stop();  // the server is waiting for us, not we for it
    else if (!replyFinished_ && !inactivity_.isActive())
        inactivity_.start();
    // A finished reply can still hold bytes above the high mark. Completion then waits until later
    // calls from next() have read them all, otherwise the tail would be lost.
    if (replyFinished_ && !suspended_)
        complete(timedOut_ || reply->error() != QNetworkReply::NoError);
}

void StreamDecoder::onFinished()
{
    replyFinished_ = true;
    inactivity_.stop();
    // A short reply may finish before its headers were judged. If they are refused here, fail()
    // clears reply_ and the read below does nothing.
    onResponse();
    readAvailable();
}

void StreamDecoder::complete(bool error)
{
    if (failed_)
        return;
    if (QNetworkReply* reply = reply_) {
        reply_ = nullptr;
        reply->disconnect(this);
        reply->deleteLater();
    }
    // Lets the demuxer consume what is buffered and then see the end instead of waiting for more.
    bytes_->end(tag_);
    // For radio a clean end counts as a drop just like an error, so both lead to a reconnect.
    if (radio_) {
        scheduleRadioReconnect();
        return;
    }
    if (error)
        fail();
    else
        finished_ = true;
}

void StreamDecoder::scheduleRadioReconnect()
{
    if (retries_ > 2) {
        fail();
        return;
    }
    // The delay doubles: with retries_ at 0, 1 and 2 it is one, two and four times firstReconnect;
    // at 3 the stream fails.
    reconnectWork_.setInterval(timing_.firstReconnect * (1 << retries_));
    ++retries_;
    reconnectWork_.start();
}

void StreamDecoder::fail()
{
    failed_ = true;
    dropReply();
}

void StreamDecoder::reconnectAt(int64_t offset, int tag)
{
    if (failed_)
        return;
    startRequest(offset, tag);
}

// Opens the packet decoder once the demuxer knows its stream. False means either not yet or
// failed, and the caller tells them apart by failed_.
bool StreamDecoder::ensurePacketDecoder()
{
    if (decoder_)
        return true;
    if (!demuxer_)
        return false;
    const StreamDemuxer::State state = demuxer_->state();
    if (state == StreamDemuxer::State::failed) {
        fail();
        return false;
    }
    if (state == StreamDemuxer::State::opening)
        return false;
    const StreamDemuxer::Stream stream = demuxer_->stream();
    decoder_ = PacketDecoder::open(
        *stream.parameters, stream.timeBaseNum, stream.timeBaseDen, stream.startTime, static_cast<int>(sampleRate_));
    if (!decoder_) {
        fail();
        return false;
    }
    if (stream.firstSample > 0)
        decoder_->restartAt(stream.firstSample);
    return true;
}

StreamDecoder::Next StreamDecoder::next()
{
    if (failed_)
        return {Next::Kind::failed, {}};
    // Reading resumes from here: a reply with a full buffer may send no further readyRead to
    // trigger it.
    if (suspended_ && bytes_ && bytes_->buffered() < lowWaterBytes)
        readAvailable();
    if (!ensurePacketDecoder()) {
        if (failed_)
            return {Next::Kind::failed, {}};
        // Without a demuxer no audio can follow a finished download, so that is the end; in the
        // other cases data may still come.
        return {finished_ && !demuxer_ ? Next::Kind::end : Next::Kind::noData, {}};
    }
    while (output_.frames() < maxFrames) {
        PacketPtr packet = demuxer_->takePacket();
        if (!packet)
            break;
        decoder_->decode(packet.get(), output_);
    }
    // The state is read before the queue: once demuxing is done, an empty queue stays empty.
    const bool demuxed = demuxer_->state() == StreamDemuxer::State::done && demuxer_->queuedPackets() == 0;
    if (output_.empty() && demuxed && !drained_) {
        // The null packet flushes the decoder's remaining audio, and drained_ limits that to once
        // per parser. What exceeds one block stays in output_ for the following calls.
        drained_ = true;
        decoder_->decode(nullptr, output_);
    }
    if (!output_.empty())
        return take();
    if (!demuxed || !drained_)
        return {Next::Kind::noData, {}};
    if (!radio_)
        return {Next::Kind::end, {}};
    // A radio stream whose demuxer gave up while the connection still runs is as good as dropped.
    if (reply_)
        complete(true);
    return {Next::Kind::noData, {}};
}

StreamDecoder::Next StreamDecoder::take()
{
    Next result{Next::Kind::buffer, {}};
    // The last packet may have filled output_ beyond maxFrames; the surplus stays at the front for
    // the next call.
    const int64_t frames = std::min(maxFrames, output_.frames());
    result.buffer.left.assign(output_.left.begin(), output_.left.begin() + frames);
    result.buffer.right.assign(output_.right.begin(), output_.right.begin() + frames);
    output_.dropFront(frames);
    return result;
}

void StreamDecoder::close()
{
    // Seek requests already queued from the demuxer's thread then fail the generation check
    // instead of opening a new connection.
    ++generation_;
    reconnectWork_.stop();
    dropReply();
    demuxer_.reset();
    bytes_.reset();
    decoder_.reset();
    output_.clear();
}

}  // namespace sivaro
