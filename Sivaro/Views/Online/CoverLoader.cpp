#include "Views/Online/CoverLoader.h"

#include "Online/OnlineHTTP.h"

#include <QBuffer>
#include <QHostAddress>
#include <QCoreApplication>
#include <QImageReader>
#include <QPointer>
#include <QUrlQuery>
#include <QtConcurrent>

#include <qcoro/qcorofuture.h>

#include <array>
#include <cmath>

namespace sivaro {

namespace {

// Formats a cover comes in; the reader would otherwise try every plugin installed (SVG, TIFF,
// ...) on bytes from the network.
bool acceptedFormat(const QByteArray& format)
{
    return format == "jpeg" || format == "png" || format == "gif" || format == "bmp" || format == "webp";
}

bool isLoopback(const QUrl& url)
{
    return url.host() == u"localhost" || QHostAddress(url.host()).isLoopback();
}

// The middle of image in the shape of target.
QImage cutToShape(const QImage& image, QSize target)
{
    const double scale = std::min(double(image.width()) / target.width(), double(image.height()) / target.height());
    const QSize cut(std::max(1, int(std::lround(target.width() * scale))),
                    std::max(1, int(std::lround(target.height() * scale))));
    if (cut == image.size())
        return image;
    return image.copy((image.width() - cut.width()) / 2, (image.height() - cut.height()) / 2, cut.width(),
                      cut.height());
}

}  // namespace

CoverLoader::CoverLoader(std::chrono::milliseconds retryAfter, QObject* parent)
    : QObject(parent)
    , cache_(kCacheBytes)
    , retryAfter_(retryAfter)
{
    decoders_.setMaxThreadCount(2);
}

CoverLoader::~CoverLoader()
{
    decoders_.waitForDone();
}

CoverLoader& CoverLoader::shared()
{
    static QPointer<CoverLoader> loader;
    if (!loader)
        loader = new CoverLoader(kRetryAfter, QCoreApplication::instance());
    return *loader;
}

QCoro::Task<> CoverLoader::fetch(QPointer<CoverLoader> loader, QString key, QUrl url, QSize pixels,
                                 OnlineRequest::Redirects redirects)
{
    OnlineRequest request;
    request.request.setUrl(url);
    request.maxBytes = CoverLoader::kMaxBytes;
    request.redirects = redirects;
    request.owner = loader.data();
    OnlineResult<QByteArray> body = co_await OnlineHTTP::data(std::move(request));
    if (!loader)
        co_return;
    QImage image;
    if (body) {
        // The pool belongs to the loader, which waits for its decoders when it goes.
        QFuture<QImage> decoding =
            QtConcurrent::run(&loader->decoders_, &CoverLoader::decode, std::move(body).value(), pixels);
        image = co_await decoding;
        if (!loader)
            co_return;
    }
    loader->finishFetch(key, url, image);
}

QString CoverLoader::cacheKey(const QUrl& url, QSize pixels, OnlineRequest::Redirects redirects)
{
    QUrl kept = url;
    if (redirects == OnlineRequest::Redirects::sameOrigin) {
        // Subsonic's user, token, salt and password, and Jellyfin's key.
        constexpr std::array<QLatin1StringView, 6> credentials {
            QLatin1StringView("u"), QLatin1StringView("t"), QLatin1StringView("s"),
            QLatin1StringView("p"), QLatin1StringView("ApiKey"), QLatin1StringView("api_key")};
        QUrlQuery query(url);
        for (const QLatin1StringView item : credentials)
            query.removeAllQueryItems(item);
        kept.setQuery(query);
    }
    return QString::fromLatin1(kept.toEncoded()) + u' ' + QString::number(pixels.width()) + u'x'
           + QString::number(pixels.height());
}

QImage CoverLoader::image(const QUrl& url, QSizeF logical, qreal dpr, OnlineRequest::Redirects redirects)
{
    // file:, qrc:, data: and the rest would be read by the network manager; none is a cover.
    const QString scheme = url.scheme();
    if (!url.isValid() || (scheme != u"http" && scheme != u"https") || url.host().isEmpty())
        return {};
    if (loopbackOnly_ && !isLoopback(url))
        return {};
    const QSize pixels(std::max(1, int(std::ceil(logical.width() * dpr))),
                       std::max(1, int(std::ceil(logical.height() * dpr))));
    const QString key = cacheKey(url, pixels, redirects);
    if (const QImage* cached = cache_.object(key))
        return *cached;
    if (running_.contains(key))
        return {};
    if (const auto failure = failed_.constFind(key); failure != failed_.constEnd()) {
        // Strictly less, so that a wait of zero asks again on the very next paint.
        if (failure->elapsed() < retryAfter_.count())
            return {};
        failed_.remove(key);
    }
    running_.insert(key);
    ++fetches_;
    fetch(this, key, url, pixels, redirects);
    return {};
}

void CoverLoader::finishFetch(const QString& key, const QUrl& url, const QImage& image)
{
    running_.remove(key);
    if (image.isNull()) {
        // No address and no reason is logged: media-server cover addresses carry credentials.
        failed_[key].start();
        return;
    }
    cache_.insert(key, new QImage(image), std::max<qsizetype>(1, image.sizeInBytes()));
    emit loaded(url);
}

QImage CoverLoader::decode(const QByteArray& bytes, QSize pixels)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    reader.setAllocationLimit(kAllocationLimitMiB);
    if (!acceptedFormat(reader.format()))
        return {};
    const QSize source = reader.size();
    if (!source.isValid() || source.isEmpty())
        return {};
    // Readers that cannot decode at a smaller size decode whole first: refuse what the whole
    // would not fit into, before anything is allocated.
    if (double(source.width()) * source.height() * 4 > double(kAllocationLimitMiB) * 1024 * 1024)
        return {};
    const double scale =
        std::max(double(pixels.width()) / source.width(), double(pixels.height()) / source.height());
    if (scale < 1)
        reader.setScaledSize(QSize(std::max(1, int(std::ceil(source.width() * scale))),
                                   std::max(1, int(std::ceil(source.height() * scale)))));
    const QImage image = reader.read();
    return image.isNull() ? QImage() : cutToShape(image, pixels);
}

}  // namespace sivaro
