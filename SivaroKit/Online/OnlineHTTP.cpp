#include "Online/OnlineHTTP.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <qcoro/qcoronetworkreply.h>

#include <memory>

namespace sivaro {

namespace {

OnlineHTTP::Limits currentLimits;

// Qt's network thread otherwise reads as fast as the peer sends, whatever the cap; a bounded
// buffer makes it wait for this thread, so a reply over the cap costs little more than the cap.
constexpr qint64 kReadBufferBytes = 512 * 1024;

// What the reply's signal handlers learn while the coroutine waits. Shared with the handlers
// because the coroutine may be gone by the time a late signal arrives.
struct ReadState {
    QByteArray body;
    qint64 maxBytes = 0;
    bool overCap = false;
    bool timedOut = false;
};

void abortLater(QNetworkReply* reply)
{
    // Aborting emits finished at once, which would resume the coroutine inside this handler.
    QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
}

void watch(QNetworkReply* reply, const std::shared_ptr<ReadState>& state, std::chrono::milliseconds total)
{
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, state] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > state->maxBytes && !state->overCap) {
            state->overCap = true;
            abortLater(reply);
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, state] {
        // The abort is on its way. Reading on would let the network thread refill the buffer
        // as fast as the peer sends until it lands; left full, the buffer holds that thread back.
        if (state->overCap || state->timedOut)
            return;
        state->body += reply->readAll();
        if (state->body.size() > state->maxBytes) {
            state->overCap = true;
            state->body.clear();
            abortLater(reply);
        }
    });
    auto* timer = new QTimer(reply);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, reply, [reply, state] {
        state->timedOut = true;
        reply->abort();
    });
    timer->start(total);
}

QNetworkRequest::RedirectPolicy policyFor(OnlineRequest::Redirects redirects)
{
    return redirects == OnlineRequest::Redirects::sameOrigin ? QNetworkRequest::SameOriginRedirectPolicy
                                                             : QNetworkRequest::NoLessSafeRedirectPolicy;
}

// Qt reports an HTTP error status as a content or server error (codes 201-299 and 401-499);
// a status came then, and it decides. Every other error is the transport's.
bool isStatusError(QNetworkReply::NetworkError error)
{
    return (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError)
           || (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
}

OnlineResult<QByteArray> outcome(QNetworkReply* reply, ReadState& state)
{
    if (state.overCap)
        return OnlineHTTPError::invalidResponse();
    if (state.timedOut)
        return OnlineHTTPError::transport(QNetworkReply::OperationCanceledError);
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QNetworkReply::NetworkError error = reply->error();
    // A body cut short arrives with status 200 and a transport error: the error comes first.
    if (error != QNetworkReply::NoError && !(isStatusError(error) && status.isValid()))
        return OnlineHTTPError::transport(error);
    if (!status.isValid())
        return OnlineHTTPError::badServerResponse();
    const int code = status.toInt();
    if (code < 200 || code > 299)
        return OnlineHTTPError::status(code);
    state.body += reply->readAll();
    if (state.body.size() > state.maxBytes)
        return OnlineHTTPError::invalidResponse();
    return std::move(state.body);
}

}  // namespace

OnlineHTTP::Limits OnlineHTTP::limits()
{
    return currentLimits;
}

void OnlineHTTP::setLimits(Limits limits)
{
    currentLimits = limits;
}

QNetworkAccessManager& OnlineHTTP::manager()
{
    Q_ASSERT(QThread::currentThread() == QCoreApplication::instance()->thread());
    static QPointer<QNetworkAccessManager> shared;
    if (!shared) {
        shared = new QNetworkAccessManager(QCoreApplication::instance());
        shared->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    }
    return *shared;
}

QCoro::Task<OnlineResult<QByteArray>> OnlineHTTP::data(OnlineRequest request)
{
    const QString scheme = request.request.url().scheme();
    if (scheme != u"http" && scheme != u"https")
        co_return OnlineHTTPError::badServerResponse();

    QNetworkRequest outgoing = request.request;
    outgoing.setAttribute(QNetworkRequest::RedirectPolicyAttribute, policyFor(request.redirects));
    outgoing.setTransferTimeout(static_cast<int>(currentLimits.idle.count()));

    QNetworkAccessManager& network = manager();
    QNetworkReply* reply = request.method == "GET" && request.body.isEmpty()
                               ? network.get(outgoing)
                               : network.sendCustomRequest(outgoing, request.method, request.body);
    reply->setReadBufferSize(kReadBufferBytes);
    if (request.owner)
        QObject::connect(request.owner, &QObject::destroyed, reply, &QNetworkReply::abort);
    auto state = std::make_shared<ReadState>();
    state->maxBytes = request.maxBytes;
    watch(reply, state, currentLimits.total);

    co_await reply;
    reply->deleteLater();
    co_return outcome(reply, *state);
}

QCoro::Task<OnlineResult<QJsonDocument>> OnlineHTTP::get(QUrl url, Headers headers)
{
    OnlineRequest request;
    request.request.setUrl(url);
    for (const auto& [name, value] : headers)
        request.request.setRawHeader(name, value);
    auto body = co_await data(std::move(request));
    if (!body)
        co_return body.error();
    co_return parseJson(body.value());
}

OnlineResult<QJsonDocument> OnlineHTTP::parseJson(const QByteArray& body)
{
    QJsonParseError error{};
    QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        return OnlineHTTPError::decode();
    return document;
}

}  // namespace sivaro
