#pragma once

#include "Online/OnlineRequest.h"

#include <QCache>
#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSize>
#include <QThreadPool>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <chrono>

namespace sivaro {

// The covers of online items, fetched over the shared HTTP layer and kept in memory only:
// their addresses may carry credentials, so nothing goes to disk and nothing is logged. A
// cover is asked for while its item paints; the first ask starts one fetch per address and
// size (later asks merge into it), and loaded(url) tells the views to paint again. Images are
// decoded off the main thread at the pixels they are drawn at, never larger than the source,
// by a reader held to an allocation limit. Only http and https are fetched, a body is cut off
// past kMaxBytes while it arrives, and a failed fetch keeps the placeholder. Main thread only.
class CoverLoader : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kMaxBytes = 4'999'999;
    static constexpr int kAllocationLimitMiB = 128;
    // Decoded covers kept, by their size in memory.
    static constexpr qint64 kCacheBytes = 96LL * 1024 * 1024;
    // A failed address is not asked again while it would only fail again on every repaint.
    static constexpr std::chrono::milliseconds kRetryAfter{30'000};

    explicit CoverLoader(std::chrono::milliseconds retryAfter = kRetryAfter, QObject* parent = nullptr);
    ~CoverLoader() override;

    // The one loader of the application.
    static CoverLoader& shared();

    // The decoded cover for a square of `logical` points on a device of pixel ratio `dpr`, or a
    // null image while it loads, after it failed, or for an address that is not http(s).
    // `redirects`: sameOrigin for addresses that carry credentials (media-server covers).
    QImage image(const QUrl& url, QSizeF logical, qreal dpr,
                 OnlineRequest::Redirects redirects = OnlineRequest::Redirects::noLessSafe);

    // Test suites whose views show sample items (addresses on example hosts) keep their covers
    // on this machine: other hosts are then never asked.
    void setLoopbackOnly(bool only) { loopbackOnly_ = only; }

    // Fetches started since this loader was made (a merged ask starts none).
    [[nodiscard]] int fetches() const { return fetches_; }
    // Fetches still running.
    [[nodiscard]] int pending() const { return int(running_.size()); }

    // Decodes `bytes` as a cover of `pixels` (cut to that shape, never scaled up), or a null
    // image for data that is not one of the accepted formats or would exceed the limit.
    static QImage decode(const QByteArray& bytes, QSize pixels);

signals:
    void loaded(const QUrl& url);

private:
    // A cover with credentials in its address (a media server's) is kept under the address
    // without them: a Subsonic address carries a fresh salt and token on every load, so keyed
    // by the whole address no cover would ever be found again.
    static QString cacheKey(const QUrl& url, QSize pixels, OnlineRequest::Redirects redirects);
    // One fetch and decode. It runs past the loader's end, so it holds the loader by a guard.
    static QCoro::Task<> fetch(QPointer<CoverLoader> loader, QString key, QUrl url, QSize pixels,
                               OnlineRequest::Redirects redirects);
    // Where a fetch ends, on the main thread: a null image is a failure.
    void finishFetch(const QString& key, const QUrl& url, const QImage& image);

    QCache<QString, QImage> cache_;
    QSet<QString> running_;
    QHash<QString, QElapsedTimer> failed_;
    std::chrono::milliseconds retryAfter_;
    QThreadPool decoders_;
    int fetches_ = 0;
    bool loopbackOnly_ = false;
};

}  // namespace sivaro
