/*
 * Keeps the list of media-server accounts in memory and in a JSON file, and routes each request to
 * the Subsonic or Jellyfin code by the account's type. Construction loads the list; add() and
 * remove() change it and rewrite the file at once, while the matching secret is kept separately
 * under the account id. A stream path carries that account id as its host and the song id as its
 * path, and streamURL() resolves both against the current list. Failures inside travel as thrown
 * ServerProblem values, which add() turns into its result.
 */
#include "Online/ServerClient.h"

#include "Data/UrlText.h"
#include "Online/JellyfinRequests.h"
#include "Online/JsonValues.h"
#include "Online/OnlineFiles.h"
#include "Online/OnlineUrls.h"
#include "Online/ServerSecrets.h"
#include "Online/SubsonicRequests.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QSettings>
#include <QUuid>

#include <algorithm>

namespace sivaro {

using namespace Qt::Literals::StringLiterals;

namespace {

QString filePath()
{
    return OnlineFiles::directory() + u'/' + QLatin1StringView(ServerClient::fileName);
}

// Empty pieces are skipped, so leading separators do no harm: "/nas/music" split at "/" gives
// "nas". Text made of separators alone gives an empty string.
QString firstNonEmptyPiece(const QString& text, QChar separator)
{
    const QStringList pieces = text.split(separator, Qt::SkipEmptyParts);
    return pieces.isEmpty() ? QString() : pieces.first();
}

ServerProblem problem(ServerProblem::Kind kind)
{
    return ServerProblem::of(kind);
}

}  // namespace

// A preview client stops before any loading, which leaves it with no accounts and the data saver
// off.
ServerClient::ServerClient(bool allowCleartext, bool preview, QObject* parent)
    : QObject(parent), m_allowCleartext(allowCleartext), m_preview(preview)
{
    if (preview)
        return;
    load();
    m_dataSaver = QSettings().value(QLatin1StringView(dataSaverKey), false).toBool();
}

// A file that cannot be opened, as on a first start, simply leaves the list empty. Accounts that
// can be read keep their order in the file.
void ServerClient::load()
{
    QFile file(filePath());
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray()) {
        // An empty file holds nothing worth keeping aside, so only unreadable content sets the
        // flag.
        m_keepDamagedFile = !bytes.isEmpty();
        return;
    }
    // One damaged element must not cost the user every other account.
    for (const QJsonValue& element : document.array()) {
        if (auto account = ServerAccount::fromJson(element))
            m_accounts.append(std::move(*account));
        else
            m_keepDamagedFile = true;
    }
}

void ServerClient::write()
{
    if (m_preview)
        return;
    // The copy has to come before the rewrite below, which stores only the accounts in memory and
    // would otherwise drop the elements load() could not read. The UTC time in the name keeps
    // copies from different occasions apart.
    if (m_keepDamagedFile) {
        const QString stamp = QDateTime::currentDateTimeUtc().toString(u"yyyyMMdd'T'HHmmss'Z'"_s);
        QFile::copy(filePath(), filePath() + u".unreadable-"_s + stamp);
        m_keepDamagedFile = false;
    }
    OnlineFiles::write(json::array(m_accounts), QLatin1StringView(fileName));
}

QUrl ServerClient::normalise(const QString& typed, bool allowCleartext)
{
    QString text = typed.trimmed();
    if (!text.contains(u"://"_s)) {
        // Only the host decides the default scheme, so path and port are split off first:
        // "nas:4533/music" gives "nas:4533", then "nas".
        const QString host = firstNonEmptyPiece(firstNonEmptyPiece(text, u'/'), u':');
        text.prepend(allowCleartext && isPrivateHost(host) ? u"http://"_s : u"https://"_s);
    }
    auto url = parseStrictUrl(text);
    if (!url || url->host().isEmpty() || !url->userInfo().isEmpty())
        throw problem(ServerProblem::Kind::invalidUrl);
    const QString scheme = url->scheme().toLower();
    if (scheme != u"https" && scheme != u"http")
        throw problem(ServerProblem::Kind::invalidUrl);
    if (scheme == u"http" && !allowCleartext)
        throw problem(ServerProblem::Kind::cleartext);
    // A null string removes the "?" or "#" as well, where an empty one would leave the bare
    // delimiter behind.
    url->setQuery(QString());
    url->setFragment(QString());
    if (!url->isValid())
        throw problem(ServerProblem::Kind::invalidUrl);
    QString absolute = url->toString(QUrl::FullyEncoded);
    while (absolute.endsWith(u'/'))
        absolute.chop(1);
    while (absolute.startsWith(u'/'))
        absolute.remove(0, 1);
    const auto base = parseStrictUrl(absolute);
    if (!base)
        throw problem(ServerProblem::Kind::invalidUrl);
    return *base;
}

// Decides from the text alone, with no name lookup. A name without a dot, such as "nas", counts as
// private, as do the listed local endings; the rest depends on the numeric ranges below.
bool ServerClient::isPrivateHost(const QString& host)
{
    const QString name = host.toLower();
    if (name == u"localhost" || name.endsWith(u".local"_s) || name.endsWith(u".lan"_s) || !name.contains(u'.'))
        return true;
    QList<qulonglong> numbers;
    for (const QString& piece : name.split(u'.', Qt::SkipEmptyParts)) {
        if (!std::all_of(piece.cbegin(), piece.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            continue;
        bool fits = false;
        const qulonglong value = piece.toULongLong(&fits);
        numbers.append(fits ? value : 256);  // too long for 64 bits is still out of range
    }
    if (numbers.size() != 4 || std::any_of(numbers.cbegin(), numbers.cend(), [](qulonglong n) { return n > 255; }))
        return false;
    const qulonglong a = numbers[0];
    const qulonglong b = numbers[1];
    return a == 10 || a == 127 || (a == 100 && b >= 64 && b <= 127) || (a == 169 && b == 254)
           || (a == 172 && b >= 16 && b <= 31) || (a == 192 && b == 168);
}

// Logs in first, then saves the secret, and lists the account last, so an account is never listed
// before its secret has been stored. The parameters are taken by value because the coroutine
// outlives the caller's arguments at its first suspension.
QCoro::Task<std::variant<ServerAccount, ServerProblem>> ServerClient::add(ServerType type, QString name, QString url,
                                                                            QString username, QString password,
                                                                            bool allowCleartext)
{
    // The client may be destroyed while a request is awaited. The guard detects that, and the
    // setting is copied now so that no member is read through a dead object later.
    const QPointer<ServerClient> self(this);
    const bool clientCleartext = m_allowCleartext;
    // Both the caller and the client must allow cleartext; either one alone is not enough.
    const bool cleartext = allowCleartext && clientCleartext;
    ServerAccount account;
    QString secret;
    try {
        // The new id ties the list entry, the stored secret and the stream paths together. A bad
        // address throws from normalise() here, before anything is sent.
        account = ServerAccount{QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(), type, name,
                                normalise(url, cleartext), username};
        if (type == ServerType::subsonic) {
            co_await SubsonicRequests::ping(account, password, clientCleartext);
            secret = password;
        } else {
            // Jellyfin accounts store what authentication returned instead of the password, which
            // is the secret for Subsonic.
            secret = (co_await JellyfinRequests::authenticate(account.baseUrl, username, password)).toText();
        }
    } catch (const ServerProblem& failure) {
        co_return failure;
    } catch (...) {
        co_return problem(ServerProblem::Kind::network);
    }
    if (!co_await ServerSecrets::save(secret, account.id))
        co_return problem(ServerProblem::Kind::network);
    if (!self) {
        // Nobody will list the account any more: leave no secret behind for it.
        co_await ServerSecrets::remove(account.id);
        co_return problem(ServerProblem::Kind::network);
    }
    // Nothing is awaited between the check above and these lines, so the client is still alive on
    // the main thread.
    self->m_accounts.append(account);
    self->write();
    co_return account;
}

// The account is a copy on purpose: a reference into accounts() would dangle once removeIf()
// erased the element, yet its id is needed afterwards. Members are used only before the await, so
// the client may go away during it.
QCoro::Task<> ServerClient::remove(ServerAccount account)
{
    m_accounts.removeIf([&](const ServerAccount& known) { return known.id == account.id; });
    write();
    co_await ServerSecrets::remove(account.id);
}

// As this is a coroutine, its problems reach the caller when the task is awaited. A malformed
// path, an unknown account and an unusable song id are all reported as removed.
QCoro::Task<StreamTarget> ServerClient::streamURL(QString path)
{
    const QString prefix = QLatin1StringView(pathScheme) + u"://"_s;
    // QUrl lower-cases the scheme: the rule is about the text as written.
    const auto url = path.startsWith(prefix) ? parseStrictUrl(path) : std::nullopt;
    if (!url || url->host().isEmpty())
        throw problem(ServerProblem::Kind::removed);
    const QString host = url->host();
    // QUrl lower-cases hosts while add() creates upper-case ids, so an exact comparison would miss
    // the account.
    const auto account = std::find_if(m_accounts.cbegin(), m_accounts.cend(), [&](const ServerAccount& known) {
        return known.id.compare(host, Qt::CaseInsensitive) == 0;
    });
    if (account == m_accounts.cend())
        throw problem(ServerProblem::Kind::removed);
    // An account loaded from the file may hold an http address even though this client does not
    // allow cleartext, so the rule is checked again here.
    if (!m_allowCleartext && account->baseUrl.scheme().toLower() != u"https")
        throw problem(ServerProblem::Kind::cleartext);
    // The whole path after the account id, decoded once: song ids may hold "/".
    const QString songId = QUrl::fromPercentEncoding(url->path(QUrl::FullyEncoded).mid(1).toUtf8());
    // Used only as a test; the encoded result is discarded and the plain id is passed on. For
    // example, "/a%2Fb" has become "a/b" by now.
    if (!encodePathSegment(songId))
        throw problem(ServerProblem::Kind::removed);
    const bool saver = m_dataSaver;
    if (account->type == ServerType::subsonic)
        co_return co_await SubsonicRequests::stream(*account, songId, saver);
    co_return co_await JellyfinRequests::stream(*account, songId, saver);
}

// Not a coroutine itself: it hands back the task of the chosen protocol, as do the browse calls
// below. Types other than subsonic take the Jellyfin branch, so a further server type would need
// its own case in each of them.
QCoro::Task<QList<ServerAlbum>> ServerClient::albums(ServerAccount account, AlbumSort sort) const
{
    return account.type == ServerType::subsonic ? SubsonicRequests::albums(account, sort, m_allowCleartext)
                                                : JellyfinRequests::albums(account, sort, m_allowCleartext);
}

QCoro::Task<QList<ServerArtist>> ServerClient::artists(ServerAccount account) const
{
    return account.type == ServerType::subsonic ? SubsonicRequests::artists(account, m_allowCleartext)
                                                : JellyfinRequests::artists(account, m_allowCleartext);
}

QCoro::Task<QList<ServerPlaylist>> ServerClient::playlists(ServerAccount account) const
{
    return account.type == ServerType::subsonic ? SubsonicRequests::playlists(account, m_allowCleartext)
                                                : JellyfinRequests::playlists(account, m_allowCleartext);
}

QCoro::Task<ServerTrackList> ServerClient::trackList(ServerAccount account, QString id, bool playlist) const
{
    return account.type == ServerType::subsonic
               ? SubsonicRequests::trackList(account, id, playlist, m_allowCleartext)
               : JellyfinRequests::trackList(account, id, playlist, m_allowCleartext);
}

QCoro::Task<QList<ServerAlbum>> ServerClient::artistAlbums(ServerAccount account, QString id) const
{
    return account.type == ServerType::subsonic ? SubsonicRequests::artistAlbums(account, id, m_allowCleartext)
                                                : JellyfinRequests::artistAlbums(account, id, m_allowCleartext);
}

QCoro::Task<ServerSearch> ServerClient::search(ServerAccount account, QString query) const
{
    return account.type == ServerType::subsonic ? SubsonicRequests::search(account, query, m_allowCleartext)
                                                : JellyfinRequests::search(account, query, m_allowCleartext);
}

// The scheme is checked before the request is built, so a refused address sends no credentials. A
// body that is not JSON at all counts as a network problem, while valid JSON of another shape,
// such as "[1,2]", means notAServer.
QCoro::Task<QJsonObject> ServerClient::get(QUrl url, OnlineHTTP::Headers headers, bool allowCleartext)
{
    if (!allowCleartext && url.scheme().toLower() != u"https")
        throw problem(ServerProblem::Kind::cleartext);
    OnlineRequest request;
    request.request.setUrl(url);
    for (const auto& [name, value] : headers)
        request.request.setRawHeader(name, value);
    // Credentials ride in the address and the headers: a redirect elsewhere must not get them.
    request.redirects = OnlineRequest::Redirects::sameOrigin;
    const auto body = co_await OnlineHTTP::data(std::move(request));
    if (!body)
        throw problemOf(body.error());
    const auto document = OnlineHTTP::parseJson(body.value());
    if (!document)
        throw problem(ServerProblem::Kind::network);
    if (!document.value().isObject())
        throw problem(ServerProblem::Kind::notAServer);
    co_return document.value().object();
}

// The kind is tested before the code is read, so only real status replies are sorted by number:
// 401 gives badCredentials, 500 gives http(500).
ServerProblem ServerClient::problemOf(const OnlineHTTPError& error)
{
    if (error.kind() != OnlineHTTPError::Kind::status)
        return problem(ServerProblem::Kind::network);
    const int code = error.statusCode();
    if (code == 401 || code == 403)
        return problem(ServerProblem::Kind::badCredentials);
    return ServerProblem::http(code);
}

}  // namespace sivaro
