#pragma once

#include "Audio/StreamResolver.h"
#include "Online/CloudClient.h"
#include "Online/OnlineResult.h"
#include "Online/ServerModels.h"
#include "Online/SignedStream.h"

#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace sivaro {

class ServerClient;

// Internal track paths of catalogue tracks and media-server songs, and the resolver that turns
// any track path into what the stream decoder reads. Catalogue addresses are signed and
// time-limited: the last one of each track is kept in memory and reused while it has more
// than a minute left. Only http and https addresses ever leave the resolver. Main thread only,
// but for the static members.
class Streams final : public StreamResolver, public std::enable_shared_from_this<Streams> {
public:
    using Clock = std::function<QDateTime()>;

    // The server client may go before the resolver: its paths then no longer resolve.
    Streams(CloudClient cloud, ServerClient* servers, bool allowCleartext, Clock clock = {});

    // "sivaro://track/" and the id as one encoded segment ("/" as %2F), so any id comes back
    // as itself.
    static QString cloudPath(const QString& trackId);
    // "sivaro-server://", the account id as it is, "/" and the song id as one encoded segment.
    static QString serverPath(const ServerAccount& account, const ServerSong& song);
    // A station plays its own stream address: rows that mark the playing station compare with
    // this text, so it has one spelling.
    static QString stationPath(const RadioStation& station);
    // The catalogue id of a path: everything after "track/", decoded once; none for other paths.
    static std::optional<QString> cloudTrackId(const QString& path);

    QCoro::Task<OnlineResult<StreamTarget>> resolve(QString path);
    // Drops the kept address of a catalogue path and asks for a new one; other paths are refused.
    QCoro::Task<OnlineResult<StreamTarget>> resolveFreshCloud(QString path);
    // The kept address when it is valid for more than 60 s after `now`.
    std::optional<QUrl> cachedCloud(const QString& trackId, const QDateTime& now) const;
    // A catalogue stream failed for good: its kept address is not used again.
    void forgetCloud(const QString& path);

    // The decoder's view of the resolver.
    void resolve(const QString& path, bool fresh, Done done) override;
    // Only a catalogue track: its signed address may have expired.
    bool retriesFailedOpen(const QString& path) const override;
    void forget(const QString& path) override;

private:
    QCoro::Task<OnlineResult<StreamTarget>> fetchCloud(QString trackId);
    OnlineResult<StreamTarget> playable(const QUrl& url) const;

    CloudClient m_cloud;
    QPointer<ServerClient> m_servers;
    bool m_allowCleartext;
    Clock m_clock;
    QHash<QString, SignedStream> m_signed;
};

}  // namespace sivaro
