#include "Online/CoverCache.h"

#include "Online/OnlineFiles.h"
#include "Online/OnlineHTTP.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>

namespace sivaro {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr qsizetype kKeyHexDigits = 120;

// A captive portal's page or an empty reply would otherwise stand in for the cover for good,
// since an existing file is never fetched again.
bool isImage(const QByteArray& body)
{
    if (body.isEmpty())
        return false;
    QBuffer buffer;
    buffer.setData(body);
    buffer.open(QIODevice::ReadOnly);
    return !QImageReader::imageFormat(&buffer).isEmpty();
}

QCoro::Task<> download(OnlineRequest request, QString file)
{
    const OnlineResult<QByteArray> body = co_await OnlineHTTP::data(std::move(request));
    if (!body || !isImage(body.value()))
        co_return;
    QSaveFile out(file);
    if (out.open(QIODevice::WriteOnly) && out.write(body.value()) == body.value().size())
        out.commit();
}

}  // namespace

QString CoverCache::artworkKey(QStringView kind, QStringView id)
{
    const QByteArray hex = (kind.toString() + u':' + id.toString()).toUtf8().toHex();
    return u"online-"_s + QString::fromLatin1(hex.left(kKeyHexDigits)) + u".img"_s;
}

void CoverCache::fetch(const QUrl& address, const QString& key, bool sameOrigin)
{
    const QString scheme = address.scheme().toLower();
    if (scheme != u"http" && scheme != u"https")
        return;
    const QUrl file = OnlineFiles::artworkURL(key);
    if (file.isEmpty() || QFileInfo::exists(file.toLocalFile()))
        return;
    OnlineRequest request;
    request.request.setUrl(address);
    // Media-server cover addresses carry tokens: no cache may keep them.
    request.request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.maxBytes = maxBytes;
    request.redirects = sameOrigin ? OnlineRequest::Redirects::sameOrigin : OnlineRequest::Redirects::noLessSafe;
    // Not awaited: the task ends by itself when the reply has been handled.
    download(std::move(request), file.toLocalFile());
}

}  // namespace sivaro
