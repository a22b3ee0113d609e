/*
 * Runs a scripted HTTP or HTTPS server on a thread of its own, so a client can be tested against
 * slow, cut, endless or malformed replies. PeerServer accepts sockets and gives each to a
 * PeerConnection, which parses a request, asks LoopbackPeer for the reply, logs the request and
 * plays the reply through startReply, compose, pump and endReply before it takes the next one. The
 * sockets live on the peer's thread, while tests call LoopbackPeer from theirs; routes, log and
 * counters are therefore guarded by m_mutex. Handlers run on the peer's thread.
 */
#include "LoopbackPeer.h"

#include <QHostAddress>
#include <QMutexLocker>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QUrl>

namespace {

constexpr qint64 kChunkBytes = 64 * 1024;
// Keeps the peer's own memory small while it sends a huge body to a slow or stopped reader.
constexpr qint64 kMaxQueuedBytes = 256 * 1024;
// Limit for a request head whose closing blank line has not arrived; beyond it the connection is
// aborted.
constexpr qsizetype kMaxHeadBytes = 64 * 1024;

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 304: return "Not Modified";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

}  // namespace

// Names compare without regard to case, and the first of several equal headers wins.
std::optional<QByteArray> PeerRequest::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return std::nullopt;
}

std::optional<QString> PeerRequest::queryValue(const QString& name) const
{
    // Splitting comes before decoding, so an encoded "&" stays inside its value: in "a=1%262&b", a
    // gives "1&2" and b gives an empty string, while c gives nullopt. A "+" is not turned into a
    // space.
    for (const QByteArray& item : rawQuery.split('&')) {
        const qsizetype equals = item.indexOf('=');
        const QByteArray key = equals < 0 ? item : item.left(equals);
        if (QUrl::fromPercentEncoding(key) == name)
            return QUrl::fromPercentEncoding(equals < 0 ? QByteArray() : item.mid(equals + 1));
    }
    return std::nullopt;
}

PeerReply PeerReply::json(QByteArray body, int status)
{
    PeerReply reply;
    reply.status = status;
    reply.headers = {{"Content-Type", "application/json"}};
    reply.body = std::move(body);
    return reply;
}

PeerReply PeerReply::withStatus(int status, QByteArray body)
{
    PeerReply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

PeerReply PeerReply::redirect(QByteArray location, int status)
{
    PeerReply reply;
    reply.status = status;
    reply.headers = {{"Location", std::move(location)}};
    return reply;
}

// Stores just the count; pump() makes the filler bytes piece by piece, so the size costs no
// memory. Without a length the end of the body is shown by closing the connection.
PeerReply PeerReply::huge(qint64 bytes, bool withLength)
{
    PeerReply reply;
    reply.generatedBodyBytes = bytes;
    reply.generatedWithLength = withLength;
    return reply;
}

PeerReply PeerReply::stalled()
{
    PeerReply reply;
    reply.stall = true;
    return reply;
}

PeerReply PeerReply::notHttp()
{
    PeerReply reply;
    // compose() sends these bytes without any HTTP head and the connection closes after them.
    reply.rawBytes = QByteArray("SSH-2.0-OpenSSH_9.2p1 Debian-2\r\n");
    return reply;
}

// One accepted connection: reads requests one after another and plays each reply's script.
class PeerConnection : public QObject {
public:
    PeerConnection(LoopbackPeer* peer, QTcpSocket* socket, bool tls, QObject* parent)
        : QObject(parent), m_peer(peer), m_socket(socket), m_tls(tls), m_number(peer->nextConnectionNumber())
    {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this] { onReadyRead(); });
        connect(socket, &QTcpSocket::bytesWritten, this, [this] { pump(); });
        // If the client leaves in the middle of a reply, it is logged as incomplete; after a
        // finished reply endReply() does nothing here.
        connect(socket, &QTcpSocket::disconnected, this, [this] {
            endReply(false, false);
            deleteLater();
        });
        m_pause.setSingleShot(true);
        connect(&m_pause, &QTimer::timeout, this, [this] { resume(); });
    }

private:
    // What the single-shot m_pause timer is currently running for; pump() writes only while this
    // is nothing.
    enum class Waiting { nothing, delay, drip, stall };

    void onReadyRead()
    {
        m_inbox += m_socket->readAll();
        // Bytes that arrive during a reply stay in m_inbox until endReply() looks for the next
        // request.
        if (!m_busy)
            takeRequest();
    }

    // Takes one whole request out of m_inbox and starts its reply. While head or body is
    // incomplete it returns with the inbox untouched, and the next readyRead parses again from the
    // start.
    void takeRequest()
    {
        const qsizetype headEnd = m_inbox.indexOf("\r\n\r\n");
        if (headEnd < 0) {
            if (m_inbox.size() > kMaxHeadBytes)
                m_socket->abort();
            return;
        }
        const QList<QByteArray> lines = m_inbox.left(headEnd).split('\n');
        // value() gives empty bytes for missing parts, so a malformed request line yields an empty
        // method or path, not an index out of range.
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        PeerRequest request;
        request.method = requestLine.value(0);
        const QByteArray target = requestLine.value(1);
        const qsizetype question = target.indexOf('?');
        request.rawPath = question < 0 ? target : target.left(question);
        request.rawQuery = question < 0 ? QByteArray() : target.mid(question + 1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon > 0)
                request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
        }
        // A missing or non-numeric length counts as 0. With the blank line found at 40 and a
        // length of 5, the body starts at 44 and the request is whole at 49 bytes.
        const qint64 bodyLength = request.header("Content-Length").value_or("0").toLongLong();
        if (m_inbox.size() < headEnd + 4 + bodyLength)
            return;
        request.body = m_inbox.mid(headEnd + 4, bodyLength);
        m_inbox.remove(0, headEnd + 4 + bodyLength);
        request.tls = m_tls;
        request.connection = m_number;

        // The reply is fetched before the request is moved into the log, so a request seen in the
        // log has already been through its handler.
        const PeerReply reply = m_peer->replyFor(request);
        m_logIndex = m_peer->logRequest(std::move(request));
        startReply(reply);
    }

    void startReply(const PeerReply& reply)
    {
        m_busy = true;
        m_ended = false;
        m_sent = 0;
        m_reply = reply;
        // A stall takes precedence over a delay: nothing is sent, and resume() closes the
        // connection when the limit is reached.
        if (reply.stall) {
            wait(Waiting::stall, PeerReply::stallLimit);
            return;
        }
        if (reply.delayBeforeHeaders.count() > 0) {
            wait(Waiting::delay, reply.delayBeforeHeaders);
            return;
        }
        compose();
    }

    void wait(Waiting what, std::chrono::milliseconds interval)
    {
        m_waiting = what;
        m_pause.start(interval);
    }

    void resume()
    {
        // Cleared before acting, because pump() refuses to write while a wait is set.
        const Waiting was = std::exchange(m_waiting, Waiting::nothing);
        if (was == Waiting::stall)
            endReply(false, true);
        else if (was == Waiting::delay)
            compose();
        else if (was == Waiting::drip)
            pump();
    }

    // Turns the reply into bytes to send: m_pending holds the literal part, m_generatedLeft counts
    // filler still to be made.
    void compose()
    {
        const PeerReply& r = m_reply;
        // Raw bytes and the broken chunked reply keep this value; just the ordinary branch below
        // may leave the connection open.
        m_closeAtEnd = true;
        m_generatedLeft = 0;
        if (r.rawBytes) {
            m_pending = *r.rawBytes;
        } else if (r.chunkedGarbage) {
            // "zz" stands where a hexadecimal chunk size belongs, so a client fails in the body
            // after a valid head.
            m_pending = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nnot a chunk\r\n";
        } else {
            const bool generated = r.generatedBodyBytes > 0;
            const qint64 bodySize = generated ? r.generatedBodyBytes : r.body.size();
            const bool withLength = !generated || r.generatedWithLength;
            QByteArray head = "HTTP/1.1 " + QByteArray::number(r.status) + ' ' + reasonPhrase(r.status) + "\r\n";
            for (const auto& [name, value] : r.headers)
                head += name + ": " + value + "\r\n";
            // declaredLength may contradict the body: 10 declared for 5 bytes leaves the client
            // waiting for 5 more until the connection closes.
            if (withLength)
                head += "Content-Length: " + QByteArray::number(r.declaredLength.value_or(bodySize)) + "\r\n";
            else
                head += "Connection: close\r\n";
            m_pending = head + "\r\n" + (generated ? QByteArray() : r.body);
            m_generatedLeft = generated ? r.generatedBodyBytes : 0;
            // The connection is reused only when the client can tell from a true length where the
            // body ends.
            m_closeAtEnd = !withLength || r.declaredLength.has_value();
        }
        pump();
    }

    // Writes as much of the reply as the queue limit, drip and cut allow. It is entered again by
    // bytesWritten as the socket drains and by the timer after each drip, so all progress is kept
    // in members.
    void pump()
    {
        if (!m_busy || m_ended || m_waiting != Waiting::nothing)
            return;
        const bool dripping = m_reply.dripBytes > 0;
        // With 64 KiB pieces and a 256 KiB limit, four writes fill an empty queue; the loop then
        // stops until bytesWritten calls again.
        while (m_socket->bytesToWrite() < kMaxQueuedBytes) {
            qint64 want = dripping ? m_reply.dripBytes : kChunkBytes;
            // The cut counts head bytes too, as m_sent does. For a cut at 100000 the pieces are
            // 65536 and 34464, then want is 0 and the empty chunk below ends the reply.
            if (m_reply.closeAfterBytes)
                want = std::min(want, *m_reply.closeAfterBytes - m_sent);
            QByteArray chunk = m_pending.left(want);
            m_pending.remove(0, chunk.size());
            // Filler tops up the piece that holds the last of the head: 50 pending bytes get 65486
            // more to make 65536.
            const qint64 fill = std::min(want - chunk.size(), m_generatedLeft);
            if (fill > 0) {
                chunk += QByteArray(fill, 'x');
                m_generatedLeft -= fill;
            }
            if (chunk.isEmpty()) {
                // A reply that runs out before the cut ends normally; one exactly as long as the
                // cut is logged as incomplete and closed.
                const bool cut = m_reply.closeAfterBytes && m_sent >= *m_reply.closeAfterBytes;
                endReply(!cut, cut || m_closeAtEnd);
                return;
            }
            m_socket->write(chunk);
            // Counts bytes handed to the socket, which the client need not have received.
            m_sent += chunk.size();
            if (dripping) {
                wait(Waiting::drip, m_reply.dripInterval);
                return;
            }
        }
    }

    // Logs how the reply ended; closes the connection when the script or the cut says so, or
    // goes on with the next request on the same connection.
    void endReply(bool complete, bool close)
    {
        // Keeps the log to one end per reply, since disconnected also arrives after replies that
        // already ended.
        if (!m_busy || m_ended)
            return;
        m_ended = true;
        m_pause.stop();
        m_waiting = Waiting::nothing;
        m_peer->logReplyEnd(m_logIndex, m_sent, complete);
        m_busy = false;
        if (close) {
            // Queued bytes are still sent before the socket closes, unlike with abort().
            m_socket->disconnectFromHost();
            return;
        }
        // A pipelined request may already be waiting whole, and no further readyRead would
        // announce it.
        if (!m_inbox.isEmpty())
            takeRequest();
    }

    LoopbackPeer* m_peer;
    QTcpSocket* m_socket;
    bool m_tls;
    int m_number;
    QByteArray m_inbox;
    QTimer m_pause;

    bool m_busy = false;
    bool m_ended = false;
    // Position of the current request in the peer's log, where endReply() stores the outcome.
    int m_logIndex = -1;
    PeerReply m_reply;
    Waiting m_waiting = Waiting::nothing;
    QByteArray m_pending;
    qint64 m_generatedLeft = 0;
    qint64 m_sent = 0;
    bool m_closeAtEnd = false;
};

// Accepts connections on the peer's thread, plain without a leaf and TLS with one. Connections are
// its children and are deleted with it.
class PeerServer : public QTcpServer {
public:
    PeerServer(LoopbackPeer* peer, std::optional<TestCertificates::Leaf> leaf, QObject* parent)
        : QTcpServer(parent), m_peer(peer), m_leaf(leaf)
    {
        if (leaf) {
            m_certificate = TestCertificates::certificate(*leaf);
            m_key = TestCertificates::key(*leaf);
        }
        connect(this, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection())
                new PeerConnection(m_peer, socket, m_leaf.has_value(), this);
        });
    }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        if (!m_leaf) {
            QTcpServer::incomingConnection(descriptor);
            return;
        }
        auto* socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        socket->setLocalCertificate(m_certificate);
        socket->setPrivateKey(m_key);
        // No client certificate is asked for.
        socket->setPeerVerifyMode(QSslSocket::VerifyNone);
        // Queued before the handshake starts, so the PeerConnection is attached to the socket's
        // signals by the time decrypted data arrives.
        addPendingConnection(socket);
        socket->startServerEncryption();
    }

private:
    LoopbackPeer* m_peer;
    std::optional<TestCertificates::Leaf> m_leaf;
    QSslCertificate m_certificate;
    QSslKey m_key;
};

LoopbackPeer::LoopbackPeer()
{
    start(std::nullopt);
}

LoopbackPeer::LoopbackPeer(TestCertificates::Leaf leaf)
{
    start(leaf);
}

void LoopbackPeer::start(std::optional<TestCertificates::Leaf> leaf)
{
    m_tls = leaf.has_value();
    m_thread.setObjectName(QStringLiteral("loopback peer"));
    m_thread.start();
    // Has no parent, because an object with one cannot be moved to another thread.
    auto* context = new QObject;
    context->moveToThread(&m_thread);
    // Sockets belong to the thread that creates them, so the server is made over there. Blocking
    // until that is done means m_port and m_server are set when the constructor returns. Port 0
    // lets the system choose a free one.
    QMetaObject::invokeMethod(
        context,
        [this, context, leaf] {
            m_server = new PeerServer(this, leaf, context);
            m_server->listen(QHostAddress::LocalHost, 0);
            m_port = m_server->serverPort();
        },
        Qt::BlockingQueuedConnection);
}

LoopbackPeer::~LoopbackPeer()
{
    QObject* context = m_server->parent();
    // Server and sockets have to be deleted on their own thread while its event loop still runs,
    // hence before quit().
    QMetaObject::invokeMethod(context, [context] { delete context; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

QUrl LoopbackPeer::url(const QByteArray& pathAndQuery) const
{
    // The path is taken as already percent-encoded, the same form in which replyFor() compares it.
    return QUrl::fromEncoded(origin().toLatin1() + pathAndQuery, QUrl::StrictMode);
}

QString LoopbackPeer::origin() const
{
    return QStringLiteral("%1://127.0.0.1:%2").arg(m_tls ? u"https" : u"http").arg(m_port);
}

void LoopbackPeer::route(const QByteArray& method, const QByteArray& rawPath, PeerReply reply)
{
    route(method, rawPath, [reply](const PeerRequest&) { return reply; });
}

void LoopbackPeer::route(const QByteArray& method, const QByteArray& rawPath, PeerHandler handler)
{
    const QMutexLocker lock(&m_mutex);
    // Replaces an earlier route for the same method and path, so a test can change a reply midway.
    // The query plays no part in the match.
    m_routes.removeIf([&](const Route& r) { return r.method == method && r.rawPath == rawPath; });
    m_routes.append({method, rawPath, std::move(handler)});
}

void LoopbackPeer::fallback(PeerHandler handler)
{
    const QMutexLocker lock(&m_mutex);
    m_fallback = std::move(handler);
}

PeerReply LoopbackPeer::replyFor(const PeerRequest& request) const
{
    // The handler is copied under the lock but called outside it, so it may itself call route() or
    // requests() without deadlock.
    PeerHandler handler;
    {
        const QMutexLocker lock(&m_mutex);
        for (const Route& r : m_routes) {
            if (r.method == request.method && r.rawPath == request.rawPath)
                handler = r.handler;
        }
        if (!handler)
            handler = m_fallback;
    }
    return handler ? handler(request) : PeerReply::withStatus(404);
}

int LoopbackPeer::logRequest(PeerRequest request)
{
    const QMutexLocker lock(&m_mutex);
    m_log.append(std::move(request));
    ++m_repliesInProgress;
    return static_cast<int>(m_log.size() - 1);
}

void LoopbackPeer::logReplyEnd(int index, qint64 bytesSent, bool complete)
{
    const QMutexLocker lock(&m_mutex);
    // Counted down even if clearLog() has emptied the log meanwhile; otherwise
    // waitForRepliesToEnd() would run into its limit.
    --m_repliesInProgress;
    if (index >= 0 && index < m_log.size()) {
        m_log[index].replyBytesSent = bytesSent;
        m_log[index].replyComplete = complete;
    }
}

int LoopbackPeer::nextConnectionNumber()
{
    const QMutexLocker lock(&m_mutex);
    return ++m_connections;
}

QList<PeerRequest> LoopbackPeer::requests() const
{
    const QMutexLocker lock(&m_mutex);
    return m_log;
}

int LoopbackPeer::connectionCount() const
{
    const QMutexLocker lock(&m_mutex);
    return m_connections;
}

void LoopbackPeer::clearLog()
{
    const QMutexLocker lock(&m_mutex);
    // Connection numbers and the count of running replies carry on.
    m_log.clear();
}

bool LoopbackPeer::waitForRequests(int count, std::chrono::milliseconds limit) const
{
    // qWaitFor keeps processing events, so a client living on the waiting thread can make
    // progress.
    return QTest::qWaitFor([&] { return requests().size() >= count; }, static_cast<int>(limit.count()));
}

bool LoopbackPeer::waitForRepliesToEnd(std::chrono::milliseconds limit) const
{
    return QTest::qWaitFor(
        [&] {
            const QMutexLocker lock(&m_mutex);
            // Also true before any request has arrived, so call waitForRequests() first;
            // logRequest() adds the entry and raises this count under one lock.
            return m_repliesInProgress == 0;
        },
        static_cast<int>(limit.count()));
}
