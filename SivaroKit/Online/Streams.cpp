/*
 * Turns a track path into an address the decoder can open, choosing the route by the path's
 * scheme: a local file, a web address, a catalogue track or a media-server song. Catalogue tracks
 * go through m_signed first and ask the cloud client only when no usable address is kept there.
 * The callback overload used by the decoder wraps the coroutines and reduces their errors to an
 * empty answer. The object must be owned by a shared_ptr, because requests hold on to it through
 * shared_from_this().
 */
#include "Online/Streams.h"

#include "Online/OnlineUrls.h"
#include "Online/ServerClient.h"

#include <QCoreApplication>

namespace sivaro {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr auto kCloudPrefix = "sivaro://track/";
constexpr qint64 kMinimumValiditySeconds = 60;

// Gives resolveFreshCloud(), which is no coroutine itself, a task to return for a refusal.
QCoro::Task<OnlineResult<StreamTarget>> refused()
{
    co_return OnlineHTTPError::invalidResponse();
}

bool isWebScheme(const QString& scheme)
{
    return scheme == u"http" || scheme == u"https";
}

}  // namespace

Streams::Streams(CloudClient cloud, ServerClient* servers, bool allowCleartext, Clock clock)
    : m_cloud(std::move(cloud)),
      m_servers(servers),
      m_allowCleartext(allowCleartext),
      m_clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTimeUtc(); }))
{
}

QString Streams::cloudPath(const QString& trackId)
{
    return QLatin1StringView(kCloudPrefix) + QString::fromLatin1(QUrl::toPercentEncoding(trackId));
}

QString Streams::serverPath(const ServerAccount& account, const ServerSong& song)
{
    return u"sivaro-server://"_s + account.id + u'/' + QString::fromLatin1(QUrl::toPercentEncoding(song.id));
}

QString Streams::stationPath(const RadioStation& station)
{
    return station.streamUrl.toString();
}

std::optional<QString> Streams::cloudTrackId(const QString& path)
{
    const std::optional<QUrl> url = parseUrl(path);
    if (!url || url->scheme() != u"sivaro" || rawHost(path) != u"track")
        return std::nullopt;
    // Read from the encoded path: QUrl's decoded forms turn %2F into "/" before splitting.
    return QUrl::fromPercentEncoding(url->path(QUrl::FullyEncoded).mid(1).toUtf8());
}

OnlineResult<StreamTarget> Streams::playable(const QUrl& url) const
{
    const QString scheme = url.scheme().toLower();
    if (!isWebScheme(scheme) || (scheme == u"http" && !m_allowCleartext))
        return OnlineHTTPError::invalidResponse();
    return StreamTarget{url, {}};
}

QCoro::Task<OnlineResult<StreamTarget>> Streams::resolve(QString path)
{
    const std::optional<QUrl> url = parseUrl(path);
    // Text without a scheme, such as "/music/a.mp3", is taken as a local file, and so is text that
    // does not parse as a URL.
    if (!url || url->scheme().isEmpty())
        co_return StreamTarget{QUrl::fromLocalFile(path), {}};
    const QString scheme = url->scheme().toLower();
    if (isWebScheme(scheme))
        co_return playable(*url);
    if (scheme == u"sivaro") {
        const std::optional<QString> trackId = cloudTrackId(path);
        if (!trackId)
            co_return OnlineHTTPError::invalidResponse();
        if (const std::optional<QUrl> cached = cachedCloud(*trackId, m_clock()))
            co_return StreamTarget{*cached, {}};
        co_return co_await fetchCloud(*trackId);
    }
    if (scheme == u"sivaro-server") {
        const QPointer<ServerClient> servers = m_servers;
        if (!servers)
            co_return OnlineHTTPError::invalidResponse();
        try {
            const StreamTarget target = co_await servers->streamURL(path);
            if (!isWebScheme(target.url.scheme().toLower()))
                co_return OnlineHTTPError::invalidResponse();
            // Passed on whole, so that the headers and the credentials flag set by the server
            // client survive; playable() would build a target from the URL alone.
            co_return target;
        } catch (const ServerProblem&) {
            // The decoder only needs to know that the song cannot be opened.
            co_return OnlineHTTPError::invalidResponse();
        }
    }
    co_return OnlineHTTPError::invalidResponse();
}

QCoro::Task<OnlineResult<StreamTarget>> Streams::resolveFreshCloud(QString path)
{
    const std::optional<QString> trackId = cloudTrackId(path);
    if (!trackId)
        return refused();
    // Dropped before the request, so that a failed fetch does not leave the old address for
    // resolve() to reuse.
    m_signed.remove(*trackId);
    return fetchCloud(*trackId);
}

QCoro::Task<OnlineResult<StreamTarget>> Streams::fetchCloud(QString trackId)
{
    // The store may drop the resolver while the catalogue answers; the decoder may still hold it.
    const std::shared_ptr<Streams> self = shared_from_this();
    const OnlineResult<SignedStream> signedStream = co_await m_cloud.stream(trackId);
    if (!signedStream)
        co_return signedStream.error();
    // Kept even if playable() then refuses it, which is why cachedCloud() runs the same test
    // again.
    self->m_signed.insert(trackId, signedStream.value());
    co_return self->playable(signedStream.value().url);
}

std::optional<QUrl> Streams::cachedCloud(const QString& trackId, const QDateTime& now) const
{
    const auto entry = m_signed.constFind(trackId);
    // The margin is strict: at 12:00:00 an address that expires at 12:01:00 is already refused,
    // one that expires at 12:01:01 is still used.
    if (entry == m_signed.cend() || entry->expiresAt <= now.addSecs(kMinimumValiditySeconds))
        return std::nullopt;
    if (!playable(entry->url))
        return std::nullopt;
    return entry->url;
}

bool Streams::retriesFailedOpen(const QString& path) const
{
    const std::optional<QString> trackId = cloudTrackId(path);
    return trackId && !trackId->isEmpty();
}

void Streams::forgetCloud(const QString& path)
{
    if (const std::optional<QString> trackId = cloudTrackId(path))
        m_signed.remove(*trackId);
}

void Streams::resolve(const QString& path, bool fresh, Done done)
{
    // The lambda captures nothing and takes all it needs as parameters: those are copied into the
    // coroutine's frame, while captures would die with the temporary lambda at the first
    // suspension. The shared pointer keeps the resolver alive until the answer is given.
    [](std::shared_ptr<Streams> self, QString trackPath, bool again, Done answer) -> QCoro::Task<> {
        OnlineResult<StreamTarget> target;
        // Other paths take the ordinary route even when a fresh address is wanted, since
        // resolveFreshCloud() would refuse them.
        if (again && cloudTrackId(trackPath))
            target = co_await self->resolveFreshCloud(trackPath);
        else
            target = co_await self->resolve(trackPath);
        answer(target ? std::optional<StreamTarget>(target.value()) : std::nullopt);
    }(shared_from_this(), path, fresh, std::move(done));
}

void Streams::forget(const QString& path)
{
    forgetCloud(path);
}

}  // namespace sivaro
