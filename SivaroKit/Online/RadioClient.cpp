/*
 * Asks a radio directory for stations over HTTP and turns its JSON records into playable ones. A
 * station request passes from fetch(), which encodes the path, to attempts(), which gets a mirror
 * from server(), sends the request and has the reply checked by stationsOf(). A failed attempt
 * drops the selected mirror, so the next one takes another candidate. The selected mirror and the
 * remaining candidates sit in a shared Choice, which carries over from one call to the next and is
 * also used by click().
 */
#include "Online/RadioClient.h"

#include "Online/JsonValues.h"
#include "Online/OnlineUrls.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

namespace sivaro {

using namespace Qt::Literals::StringLiterals;

namespace {

// Counts station requests within one call; fetching the mirror list is not counted.
constexpr int kAttempts = 4;

// A value that json::text() does not yield becomes an empty string, so one odd field does not fail
// the whole record.
QString lenientText(const QJsonObject& record, QLatin1StringView key)
{
    return json::text(record.value(key)).value_or(QString());
}

// Falls back to 0, so a record without "hls" passes as a plain stream.
qint64 lenientInteger(const QJsonObject& record, QLatin1StringView key)
{
    return json::integer(record.value(key)).value_or(0);
}

// Strips spaces and tabs only, while QString::trimmed() would also take line breaks and other
// white space.
QString trimmedOfBlanks(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (start < end && blank(text[start]))
        ++start;
    while (end > start && blank(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}

// Empty pieces are dropped by the split: "pop,,jazz " gives "pop" and "jazz".
QList<QString> tagsOf(const QString& text)
{
    QList<QString> tags;
    for (const QString& piece : text.split(u',', Qt::SkipEmptyParts))
        tags.append(trimmedOfBlanks(piece));
    return tags;
}

// A reply that is not an array of objects fails as a whole; records that cannot be played
// are only left out.
OnlineResult<RadioClient::Stations> stationsOf(const OnlineResult<QJsonDocument>& reply, bool allowCleartext)
{
    if (!reply)
        return reply.error();
    if (!reply.value().isArray())
        return OnlineHTTPError::decode();
    // An empty array, or one whose records are all left out, is a success with no stations, so
    // attempts() does not go on to another mirror for it.
    RadioClient::Stations stations;
    for (const QJsonValue& element : reply.value().array()) {
        if (!element.isObject())
            return OnlineHTTPError::decode();
        if (auto station = RadioClient::station(element.toObject(), allowCleartext))
            stations.append(std::move(*station));
    }
    return stations;
}

// Wraps a result that is already known in a task, because fetch() is a plain function and cannot
// co_return one itself.
QCoro::Task<OnlineResult<RadioClient::Stations>> immediately(OnlineResult<RadioClient::Stations> result)
{
    co_return result;
}

}  // namespace

RadioClient::RadioClient(bool allowCleartext, RadioDirectory directory, QRandomGenerator* random)
    : m_choice(std::make_shared<Choice>(Choice{allowCleartext, std::move(directory), random, std::nullopt, {}}))
{
}

OnlineHTTP::Headers RadioClient::headers()
{
    const QString version = QCoreApplication::applicationVersion();
    return {{"User-Agent", "Sivaro/" + (version.isEmpty() ? u"0"_s : version).toUtf8()}};
}

std::optional<RadioStation> RadioClient::station(const QJsonObject& record, bool allowCleartext)
{
    // The resolved address wins, and "url" serves only when it is empty.
    const QString resolved = lenientText(record, "url_resolved"_L1);
    const QString stream = resolved.isEmpty() ? lenientText(record, "url"_L1) : resolved;
    const QString uuid = lenientText(record, "stationuuid"_L1);
    // Without an identifier click() would have nothing to report.
    if (uuid.isEmpty())
        return std::nullopt;
    const std::optional<QUrl> streamUrl = parseUrl(stream);
    if (!streamUrl)
        return std::nullopt;
    // Plain http passes only with allowCleartext; schemes other than http and https are refused
    // either way.
    const QString scheme = streamUrl->scheme().toLower();
    if (scheme != u"https" && !(scheme == u"http" && allowCleartext))
        return std::nullopt;
    if (lenientInteger(record, "hls"_L1) == 1)
        return std::nullopt;
    // Catches playlists that the "hls" flag does not mark. Only the path is tested, in lower case,
    // so /live.M3U8?x=1 is left out too.
    if (streamUrl->path().toLower().endsWith(u".m3u8"))
        return std::nullopt;

    const QString name = lenientText(record, "name"_L1);
    const QString favicon = lenientText(record, "favicon"_L1);
    // The station address stands in for an empty name, an unparsable favicon just leaves the
    // picture out, and a negative bitrate becomes 0.
    return RadioStation{
        uuid.toLower(),
        name.isEmpty() ? stream : name.trimmed(),
        *streamUrl,
        favicon.isEmpty() ? std::nullopt : parseUrl(favicon),
        lenientText(record, "country"_L1),
        lenientText(record, "countrycode"_L1).toUpper(),
        lenientText(record, "codec"_L1).toUpper(),
        std::max<qint64>(0, lenientInteger(record, "bitrate"_L1)),
        tagsOf(lenientText(record, "tags"_L1)),
        false,
    };
}

// Ordering by votes in reverse puts the most voted first, so the limit keeps the 30 at the top.
QCoro::Task<OnlineResult<RadioClient::Stations>> RadioClient::vietnam()
{
    return fetch({u"stations"_s, u"search"_s}, {{u"countrycode"_s, u"VN"_s},
                                                {u"order"_s, u"votes"_s},
                                                {u"reverse"_s, u"true"_s},
                                                {u"hidebroken"_s, u"true"_s},
                                                {u"limit"_s, u"30"_s}});
}

QCoro::Task<OnlineResult<RadioClient::Stations>> RadioClient::genre(RadioGenre genre)
{
    return fetch({u"stations"_s, u"search"_s}, {{u"tag"_s, id(genre)},
                                                {u"tagExact"_s, u"true"_s},
                                                {u"order"_s, u"votes"_s},
                                                {u"reverse"_s, u"true"_s},
                                                {u"hidebroken"_s, u"true"_s},
                                                {u"limit"_s, u"30"_s}});
}

QCoro::Task<OnlineResult<RadioClient::Stations>> RadioClient::search(QString text)
{
    return fetch({u"stations"_s, u"search"_s}, {{u"name"_s, text},
                                                {u"order"_s, u"votes"_s},
                                                {u"reverse"_s, u"true"_s},
                                                {u"hidebroken"_s, u"true"_s},
                                                {u"limit"_s, u"50"_s}});
}

// Not a coroutine: it encodes the segments at once and hands on the shared choice instead of the
// client, so the task can outlive the client. The path {stations, search} becomes json, stations,
// search; a segment that cannot be encoded fails before a mirror is contacted.
QCoro::Task<OnlineResult<RadioClient::Stations>> RadioClient::fetch(QStringList path, Query query)
{
    QList<QByteArray> segments{"json"};
    for (const QString& part : path) {
        const auto segment = encodePathSegment(part);
        if (!segment)
            return immediately(OnlineHTTPError::invalidResponse());
        segments.append(*segment);
    }
    return attempts(m_choice, std::move(segments), std::move(query));
}

// Static, with its parameters taken by value, so the coroutine frame owns what it needs across
// each await.
QCoro::Task<OnlineResult<RadioClient::Stations>> RadioClient::attempts(std::shared_ptr<Choice> choice,
                                                                       QList<QByteArray> segments, Query query)
{
    OnlineResult<Stations> last = OnlineHTTPError::invalidResponse();
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const QUrl mirror = co_await server(choice);
        const auto reply = co_await OnlineHTTP::get(address(mirror, segments, query), headers());
        // Transport errors and unreadable replies count alike: both end this attempt and give up
        // the mirror.
        last = stationsOf(reply, choice->allowCleartext);
        if (last)
            co_return last;
        // Only while it still names this mirror: a concurrent call may already have moved on.
        if (choice->selected == mirror)
            choice->selected.reset();
    }
    co_return last;
}

QCoro::Task<> RadioClient::click(QString uuid)
{
    const auto segment = encodePathSegment(uuid);
    if (!segment)
        co_return;
    // Copied before the first await, since the client may be gone afterwards; nothing below
    // touches its members.
    const std::shared_ptr<Choice> choice = m_choice;
    const QUrl mirror = co_await server(choice);
    OnlineRequest request;
    request.request.setUrl(address(mirror, {"json", "url", *segment}, {}));
    for (const auto& [name, value] : headers())
        request.request.setRawHeader(name, value);
    co_await OnlineHTTP::data(std::move(request));
}

// Keeps the selected mirror while there is one, then takes the next candidate, and fetches the
// list only when both have run out. With two listed mirrors and three fallbacks, the first call
// selects one and leaves four.
QCoro::Task<QUrl> RadioClient::server(std::shared_ptr<Choice> choice)
{
    if (!choice->selected && choice->candidates.isEmpty()) {
        const auto list = co_await OnlineHTTP::get(choice->directory.serverList, headers());
        choice->candidates = discovered(list, *choice);
    }
    // Tested again because another call may have selected a mirror during the await; taking a
    // second one would waste a candidate.
    if (!choice->selected && !choice->candidates.isEmpty())
        choice->selected = choice->candidates.takeFirst();
    // Empty when neither the list nor the fallbacks offered a mirror.
    co_return choice->selected.value_or(QUrl());
}

QList<QUrl> RadioClient::discovered(const OnlineResult<QJsonDocument>& list, Choice& choice)
{
    QList<QUrl> mirrors;
    if (list && list.value().isArray()) {
        const QJsonArray entries = list.value().array();
        // One entry that is not an object discards the whole list, leaving just the fallbacks.
        const bool allObjects = std::all_of(entries.begin(), entries.end(),
                                            [](const QJsonValue& entry) { return entry.isObject(); });
        for (const QJsonValue& entry : allObjects ? entries : QJsonArray()) {
            // The host is checked after parsing, so the decision rests on the host that would be
            // contacted and not on the raw text.
            const auto mirror = parseUrl(u"https://"_s + lenientText(entry.toObject(), "name"_L1));
            if (mirror && choice.directory.acceptsHost(mirror->host()))
                mirrors.append(*mirror);
        }
        // Shuffled before the fallbacks are added, which therefore stay last and in their given
        // order.
        std::shuffle(mirrors.begin(), mirrors.end(), *choice.random);
    }
    for (const QUrl& fallback : choice.directory.fallbacks) {
        if (fallback.isValid() && !fallback.host().isEmpty())
            mirrors.append(fallback);
    }
    return mirrors;
}

QUrl RadioClient::address(const QUrl& mirror, const QList<QByteArray>& segments, const Query& query)
{
    QUrl url = appendPathSegments(mirror, segments);
    if (!query.isEmpty()) {
        QByteArrayList items;
        // Names and values are encoded one by one before joining, so the separators are added to
        // finished pieces.
        for (const auto& [name, value] : query)
            items.append(encodeQueryValue(name) + '=' + encodeQueryValue(value));
        url.setQuery(QString::fromLatin1(items.join('&')), QUrl::TolerantMode);
    }
    return url;
}

}  // namespace sivaro
